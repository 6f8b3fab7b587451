// The sales screen over the full-size shop (50 000 articles, 400 dealers, 500 000 sold lines): a
// keystroke in the article-code box (suggestions and stock line), the fuzzy search by vehicle model,
// and the commit of a full basket of ten lines (one transaction).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include "common/seams.h"
#include "generator.h"
#include "large_shop.h"
#include "sales/basket.h"
#include "sales/fmaichu.h"
#include "sales/sale_commit.h"
#include "shell/fuzzy_search.h"
#include "store/store.h"

namespace {

using namespace tarvento;

using SalesShop = bench::LargeShop;

void BM_SalesCodeKeystroke(benchmark::State& state) {
    SalesShop shop;
    auto* screen = new Fmaichu(nullptr);
    screen->show();
    auto* box = screen->findChild<QLineEdit*>(QStringLiteral("Tmaichu_bianhao"));
    int i = 0;
    for (auto _ : state) box->setText(bench::articleCode((i++ * 7919) % 50000));
    delete screen;
}
BENCHMARK(BM_SalesCodeKeystroke)->Unit(benchmark::kMillisecond);

void BM_FuzzySearchByModel(benchmark::State& state) {
    SalesShop shop;
    size_t rows = 0;
    for (auto _ : state) rows = mohuchaxun(QStringLiteral("解放"))->size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FuzzySearchByModel)->Unit(benchmark::kMillisecond);

void BM_SaleCommitTenLines(benchmark::State& state) {
    SalesShop shop;
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        int position = 1;
        for (int line = 0; line < kBasketRows; ++line) {
            const QString code = bench::articleCode((next++ * 104729) % 50000);
            addBasketLine({code, QStringLiteral("25"), QStringLiteral("1"), QStringLiteral("老王汽修"), line % 2 == 0},
                          {code, bench::articleName(0)}, position);
        }
        state.ResumeTiming();
        writeSale(QStringLiteral("15"));
    }
}
BENCHMARK(BM_SaleCommitTenLines)->Unit(benchmark::kMillisecond);

}  // namespace
