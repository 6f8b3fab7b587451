// tarvento-bench: every benchmark of the program, with a QApplication on the offscreen platform so
// benchmarks of screens and of the event pump run as they do in the program. With --scenario it runs
// the one-process scenario of scenario.h instead of the benchmarks; with --server the comparison of
// the two engines of server_comparison.h; with --main-screen-seat a second seat of the program for
// the benchmark of main_screen_seat_bench.cpp.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstring>

#include "main_screen_seat.h"
#include "scenario.h"
#include "server_comparison.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--scenario") == 0)
        return tarvento::bench::runScenario(argc > 2 && std::strcmp(argv[2], "--cpu") == 0);
    if (argc > 1 && std::strcmp(argv[1], "--server") == 0) return tarvento::bench::runServerComparison();
    if (argc > 2 && std::strcmp(argv[1], "--main-screen-seat") == 0)
        return tarvento::bench::runMainScreenSeat(QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && std::strcmp(argv[1], "--opening-peak") == 0)
        return tarvento::bench::reportOpeningPeak(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
