// The sales screen over the full-size shop (50 000 articles, 400 dealers, 500 000 sold lines): a
// keystroke in the article-code box (suggestions and stock line), a scanned code's Enter to the
// filled stock line beside the same look-up by SQLite alone, the fuzzy search by vehicle model, and
// the commit of a full basket of ten lines (one transaction) beside the same writes by SQLite alone.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include "bare_engine.h"
#include "common/seams.h"
#include "generator.h"
#include "large_shop.h"
#include "sales/basket.h"
#include "sales/fmaichu.h"
#include "sales/sale_commit.h"
#include "shell/fuzzy_search.h"
#include "store/statement.h"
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

// What the clerk waits for at the counter: the scanner has typed the code (those keys are not
// timed) and sends Enter; the screen looks the exact code up and fills the stock line.
void BM_ScannedCodeEnterToStockLine(benchmark::State& state) {
    SalesShop shop;
    auto* screen = new Fmaichu(nullptr);
    screen->show();
    auto* box = screen->findChild<QLineEdit*>(QStringLiteral("Tmaichu_bianhao"));
    auto* stockLine = screen->findChild<QTreeWidget*>(QStringLiteral("lv_maichu_xinxi1"));
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString code = bench::articleCode((i++ * 7919) % 50000);
        box->setFocus();
        box->setText(code);
        stockLine->clear();
        state.ResumeTiming();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &enter);
        if (stockLine->topLevelItemCount() != 1 || stockLine->topLevelItem(0)->text(0) != code)
            state.SkipWithError("the stock line was not filled");
    }
    delete screen;
}
BENCHMARK(BM_ScannedCodeEnterToStockLine)->Unit(benchmark::kMillisecond);

// Floor: the same article's stock line read by SQLite alone.
void BM_ScannedCodeFloorSqlite(benchmark::State& state) {
    SalesShop shop;
    int i = 0;
    for (auto _ : state) {
        Statement q(
            store().handle(),
            QStringLiteral(
                "select 编码, 名称, 库存均价, 库存量, 车型 from zonghui.\"货品总汇\" where 编码 = ?"));
        q.bind(1, bench::articleCode((i++ * 7919) % 50000));
        if (!q.step()) state.SkipWithError("no such article");
        benchmark::DoNotOptimize(q.column(4));
    }
}
BENCHMARK(BM_ScannedCodeFloorSqlite)->Unit(benchmark::kMillisecond);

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
            addBasketLine(
                {code, QStringLiteral("25"), QStringLiteral("1"), QStringLiteral("老王汽修"), line % 2 == 0},
                {code, bench::articleName(0)}, position);
        }
        state.ResumeTiming();
        writeSale(QStringLiteral("15"));
    }
}
BENCHMARK(BM_SaleCommitTenLines)->Unit(benchmark::kMillisecond);

// Floor: the writes of the same commit by SQLite alone, in one transaction over the same files and
// the same handle (so the same journal and sync settings).
void BM_SaleCommitFloorSqlite(benchmark::State& state) {
    SalesShop shop;
    const auto sqlite = bench::bareSqlite(store().handle());
    bench::SaleWrites sale(*sqlite);
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QStringList codes;
        for (int line = 0; line < kBasketRows; ++line) codes << bench::articleCode((next++ * 104729) % 50000);
        const auto lines = sale.find(codes);
        state.ResumeTiming();
        sale.write(lines);
    }
}
BENCHMARK(BM_SaleCommitFloorSqlite)->Unit(benchmark::kMillisecond);

}  // namespace
