// tarvento-bench: every benchmark of the program, with a QApplication on the offscreen platform so
// benchmarks of screens and of the event pump run as they do in the program. With --scenario it runs
// the one-process scenario of scenario.h instead of the benchmarks.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstring>

#include "scenario.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--scenario") == 0)
        return tarvento::bench::runScenario(argc > 2 && std::strcmp(argv[2], "--cpu") == 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
