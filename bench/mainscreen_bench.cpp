// The main screen's refresh over the full-size shop (500 000 sold lines, 50 000 articles, 40 000
// freight rows): the whole sequence as Timer_luru runs it, and its two costly parts alone.

#include <benchmark/benchmark.h>

#include <QTimer>
#include <memory>

#include "common/seams.h"
#include "generator.h"
#include "large_shop.h"
#include "mainscreen/dashboard_stats.h"
#include "mainscreen/fzhujiemian.h"
#include "mainscreen/main_lists.h"
#include "store/store.h"

namespace {

using namespace tarvento;

struct MainScreenShop {
    MainScreenShop() { setNow(QDateTime(QDate(2026, 12, 12), QTime(10, 0))); }  // the generator's newest day
    ~MainScreenShop() { setNow(QDateTime()); }
    bench::LargeShop data;
};

void BM_MainScreenRefresh(benchmark::State& state) {
    MainScreenShop shop;
    auto screen = std::make_unique<Fzhujiemian>();
    screen->findChild<QTimer*>(QStringLiteral("Timer_luru"))->stop();  // timed by hand below
    for (auto _ : state) screen->refresh();
}
BENCHMARK(BM_MainScreenRefresh)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MainScreenSalesFigures(benchmark::State& state) {
    MainScreenShop shop;
    for (auto _ : state) benchmark::DoNotOptimize(xiaoshou_tongji());
}
BENCHMARK(BM_MainScreenSalesFigures)->Unit(benchmark::kMillisecond);

void BM_MainScreenStockLists(benchmark::State& state) {
    MainScreenShop shop;
    for (auto _ : state) benchmark::DoNotOptimize(mainStockLists());
}
BENCHMARK(BM_MainScreenStockLists)->Unit(benchmark::kMillisecond);

}  // namespace
