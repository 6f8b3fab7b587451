// The sales screen over the full-size shop (50 000 articles, 400 dealers, 500 000 sold lines): a
// keystroke in the article-code box (suggestions and stock line), a scanned code's Enter to the
// filled stock line beside the same look-up by SQLite alone, the fuzzy search by vehicle model, and
// the commit of a full basket of ten lines (one transaction) beside the same writes by SQLite alone.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <utility>
#include <vector>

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
// the same handle (so the same journal and sync settings): the freight and its log entry, then for
// each of ten lines the article's stock, the sold line, the dealer's totals and the log entry, and
// the ten basket rows emptied. Rows are found by their row ids before the clock runs.
void BM_SaleCommitFloorSqlite(benchmark::State& state) {
    SalesShop shop;
    sqlite3* db = store().handle();
    const auto rowIdOf = [&](const QString& sql, const QString& key) {
        Statement q(db, sql);
        q.bind(1, key);
        return q.step() ? q.columnInt(0) : -1;
    };
    const qint64 dealer = rowIdOf(QStringLiteral("select rowid from xss.\"销售商\" where 销售商 = ?"),
                                  QStringLiteral("老王汽修"));
    std::vector<qint64> basketRows;
    for (Statement q(db, QStringLiteral("select rowid from lanzi.\"篮子\" order by rowid")); q.step();)
        basketRows.push_back(q.columnInt(0));
    const auto run = [&](const char* sql) { Statement(db, QString::fromUtf8(sql)).step(); };
    const auto log = [&](const QString& action, const QString& code) {
        Statement q(db, QStringLiteral("insert into rizhi.\"操作日志\"(时间,操作,编码,名称,往来,数量,金额,库存前,"
                                       "库存后,欠款前,欠款后,说明) values(?,?,?,?,?,?,?,?,?,?,?,?)"));
        const QVariantList values = {QStringLiteral("2026-12-13 10:00:00"), action, code, bench::articleName(0),
                                     QStringLiteral("老王汽修"), 1, 25, 10, 9, 0, 25, QStringLiteral("销售价 25")};
        for (int k = 0; k < values.size(); ++k) q.bind(k + 1, values[k]);
        q.step();
    };
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::pair<QString, qint64>> lines;
        for (int line = 0; line < kBasketRows; ++line) {
            const QString code = bench::articleCode((next++ * 104729) % 50000);
            lines.emplace_back(
                code, rowIdOf(QStringLiteral("select rowid from zonghui.\"货品总汇\" where 编码 = ?"), code));
        }
        state.ResumeTiming();
        run("begin immediate");  // as the program begins a unit of work
        {
            Statement q(db, QStringLiteral("insert into yunfei.\"运费\"(运费, 日期) values(?, ?)"));
            q.bind(1, QStringLiteral("15"));
            q.bind(2, QStringLiteral("2026-12-13"));
            q.step();
            log(QStringLiteral("销售运费"), QString());
        }
        for (const auto& [code, rowId] : lines) {
            Statement stock(db, QStringLiteral("update zonghui.\"货品总汇\" set 库存量 = 库存量 - 1, "
                                               "销售量 = 销售量 + 1 where rowid = ?"));
            stock.bind(1, rowId);
            stock.step();
            Statement sold(db, QStringLiteral("insert into chuku.\"货品出库\"(编码,名称,销售价,数量,库存均价,销售商,"
                                              "货款,销售日期) values(?,?,?,?,?,?,?,?)"));
            const QVariantList values = {code, bench::articleName(0), 25, 1, 12.5, QStringLiteral("老王汽修"),
                                         QStringLiteral("已付款"), QStringLiteral("2026-12-13")};
            for (int k = 0; k < values.size(); ++k) sold.bind(k + 1, values[k]);
            sold.step();
            Statement owed(db, QStringLiteral("update xss.\"销售商\" set 销售数量 = 销售数量 + 1, "
                                              "销售利润 = 销售利润 + 12.5, 货款已付金额 = 货款已付金额 + 25 "
                                              "where rowid = ?"));
            owed.bind(1, dealer);
            owed.step();
            log(QStringLiteral("销售出库"), code);
        }
        for (qint64 rowId : basketRows) {
            Statement free(db, QStringLiteral("update lanzi.\"篮子\" set 编码 = ?1, 名称 = ?1, 销售价 = ?2, "
                                              "销售数量 = ?2, 销售商 = ?1, 货款 = ?1 where rowid = ?3"));
            free.bind(1, kFreeBasketText);
            free.bind(2, kFreeBasketValue);
            free.bind(3, rowId);
            free.step();
        }
        run("commit");
    }
}
BENCHMARK(BM_SaleCommitFloorSqlite)->Unit(benchmark::kMillisecond);

}  // namespace
