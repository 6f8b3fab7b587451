// The report queries over the full-size shop (500 000 sold lines, 200 000 receipts, 50 000
// articles, 40 000 freight rows, 400 dealers): each one a full pass, as the reports screen runs it.

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

#include "common/seams.h"
#include "generator.h"
#include "large_shop.h"
#include "reports/dealer_ranking.h"
#include "reports/fbaobiao.h"
#include "reports/payment_freight_queries.h"
#include "reports/report_columns.h"
#include "reports/stock_sales_queries.h"
#include "shell/list_model.h"
#include "store/store.h"

namespace {

using namespace tarvento;
using namespace tarvento::reports;

using ReportShop = bench::LargeShop;

// Stores the given count as the benchmark's "rows" counter; it is called once after the loop, so
// the figure is the row count of the last pass, not a sum over iterations.
void countRows(benchmark::State& state, size_t rows) {
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_ReportStockAll(benchmark::State& state) {
    // Built before the timing loop, so the shop's setup stays out of every measured iteration and
    // lives until the benchmark returns.
    ReportShop shop;
    size_t rows = 0;
    for (auto _ : state) rows = kucun_all().size();
    countRows(state, rows);
}
BENCHMARK(BM_ReportStockAll)->Unit(benchmark::kMillisecond);

void BM_ReportStockByCodeAndName(benchmark::State& state) {
    ReportShop shop;
    size_t rows = 0;
    for (auto _ : state) rows = kucun_chaxun(QStringLiteral("1"), QStringLiteral("刹车")).size();
    countRows(state, rows);
}
BENCHMARK(BM_ReportStockByCodeAndName)->Unit(benchmark::kMillisecond);

void BM_ReportSalesAll(benchmark::State& state) {
    ReportShop shop;
    size_t rows = 0;
    for (auto _ : state) rows = xiaoshou_all().size();
    countRows(state, rows);
}
BENCHMARK(BM_ReportSalesAll)->Unit(benchmark::kMillisecond);

// The whole way to the screen: the query, then the list model filled with every row.
void BM_ReportSalesAllIntoList(benchmark::State& state) {
    ReportShop shop;
    // The model is made once, outside the loop; each round then times the query and the fill of
    // this same model together.
    ListModel model(xiaoshouColumns().headers, true);
    for (auto _ : state) {
        const ReportRows rows = xiaoshou_all();
        model.beginFill();
        for (const QStringList& row : rows) model.appendRow(row);
        model.endFill();
    }
    // Read after the last round, so it shows the model's row count as the last fill left it.
    countRows(state, static_cast<size_t>(model.rowCount()));
}
BENCHMARK(BM_ReportSalesAllIntoList)->Unit(benchmark::kMillisecond);

// Both boxes filled: two passes over the sold-goods book.
void BM_ReportSalesByCodeAndDealer(benchmark::State& state) {
    ReportShop shop;
    size_t rows = 0;
    for (auto _ : state) rows = xiaoshou_chaxun(QStringLiteral("1"), QStringLiteral("汽配")).size();
    countRows(state, rows);
}
BENCHMARK(BM_ReportSalesByCodeAndDealer)->Unit(benchmark::kMillisecond);

// Every day of the book in range: every line is read as a date and listed.
void BM_ReportSalesByDateRange(benchmark::State& state) {
    ReportShop shop;
    size_t rows = 0;
    for (auto _ : state)
        rows = xiaoshou_riqi_chaxun(QStringLiteral("2000-01-01"), QStringLiteral("2099-12-31")).size();
    countRows(state, rows);
}
BENCHMARK(BM_ReportSalesByDateRange)->Unit(benchmark::kMillisecond);

void BM_ReportUnpaidPurchasesAll(benchmark::State& state) {
    ReportShop shop;
    size_t rows = 0;
    // std::nullopt leaves the dealer open, so the query covers every dealer; only the rows of the
    // result are counted.
    for (auto _ : state) rows = huokuan_chaxun(Huokuan::UnpaidPurchases, std::nullopt).rows.size();
    countRows(state, rows);
}
BENCHMARK(BM_ReportUnpaidPurchasesAll)->Unit(benchmark::kMillisecond);

void BM_ReportUnpaidSalesAll(benchmark::State& state) {
    ReportShop shop;
    size_t rows = 0;
    for (auto _ : state) rows = huokuan_chaxun(Huokuan::UnpaidSales, std::nullopt).rows.size();
    countRows(state, rows);
}
BENCHMARK(BM_ReportUnpaidSalesAll)->Unit(benchmark::kMillisecond);

void BM_ReportUnpaidSalesOneDealer(benchmark::State& state) {
    ReportShop shop;
    // The first dealer record's name is looked up before the loop, so the timed passes contain
    // only the filtered query.
    store().rs_xss().moveFirst();
    const QString dealer = store().rs_xss().text(QStringLiteral("销售商"));
    size_t rows = 0;
    for (auto _ : state) rows = huokuan_chaxun(Huokuan::UnpaidSales, dealer).rows.size();
    countRows(state, rows);
}
BENCHMARK(BM_ReportUnpaidSalesOneDealer)->Unit(benchmark::kMillisecond);

void BM_ReportFreightWholeBook(benchmark::State& state) {
    ReportShop shop;
    size_t rows = 0;
    for (auto _ : state)
        rows = yunfei_chaxun(QStringLiteral("2000-01-01"), QStringLiteral("2099-12-31")).rows.size();
    countRows(state, rows);
}
BENCHMARK(BM_ReportFreightWholeBook)->Unit(benchmark::kMillisecond);

void BM_ReportDealerRanking(benchmark::State& state) {
    ReportShop shop;
    size_t rows = 0;
    for (auto _ : state) {
        // Both rankings run each round and their sizes are added: if each lists 400 dealers, the
        // counter shows 800.
        rows = xss_paiming(Ranking::ByQuantity).size();
        rows += xss_paiming(Ranking::ByProfit).size();
    }
    countRows(state, rows);
}
BENCHMARK(BM_ReportDealerRanking)->Unit(benchmark::kMillisecond);

void BM_ReportDealerNameSearch(benchmark::State& state) {
    ReportShop shop;
    size_t rows = 0;
    for (auto _ : state) rows = xss_mingzi_chaxun(QStringLiteral("汽配"), true).size();
    countRows(state, rows);
}
BENCHMARK(BM_ReportDealerNameSearch)->Unit(benchmark::kMillisecond);

// The screen's own buttons, from the click to the filled list and its totals.
void screenQuery(benchmark::State& state, const char* option, const char* button, bool datesFilled = false) {
    ReportShop shop;
    // The screen is set up once; the option, dates and button lookup all happen before the loop,
    // so only the clicks are timed.
    Fbaobiao screen;
    screen.show();
    if (option) screen.findChild<QRadioButton*>(option)->setChecked(true);
    if (datesFilled) {
        screen.findChild<QLineEdit*>(QStringLiteral("T_cha_data_ks"))->setText(QStringLiteral("2000-01-01"));
        screen.findChild<QLineEdit*>(QStringLiteral("T_cha_data_js"))->setText(QStringLiteral("2099-12-31"));
    }
    auto* pressed = screen.findChild<QPushButton*>(button);
    // QAbstractButton::click() emits clicked synchronously, so each iteration measures the whole
    // handler run by that one click.
    for (auto _ : state) pressed->click();
    // Read from the screen's list view after the last click, so it counts what the screen actually
    // listed.
    state.counters["rows"] = screen.findChild<QTreeView*>(QStringLiteral("baobiao_lv"))->model()->rowCount();
}

void BM_ReportScreenStockAll(benchmark::State& state) {
    screenQuery(state, nullptr, "C_chengben_enter");
}
BENCHMARK(BM_ReportScreenStockAll)->Unit(benchmark::kMillisecond);

void BM_ReportScreenSalesAll(benchmark::State& state) {
    screenQuery(state, nullptr, "C_xiaoshou_enter");
}
BENCHMARK(BM_ReportScreenSalesAll)->Unit(benchmark::kMillisecond);

void BM_ReportScreenSalesByDate(benchmark::State& state) {
    // true fills both date boxes with the full range before its button is timed.
    screenQuery(state, nullptr, "C_xiaoshou_enter2", true);
}
BENCHMARK(BM_ReportScreenSalesByDate)->Unit(benchmark::kMillisecond);

void BM_ReportScreenUnpaidSalesAll(benchmark::State& state) {
    // The radio option baobiao_huokuan_weishou is checked before the loop; every timed click of
    // baobiao_huokuan_danwei_suoyou runs with it set.
    screenQuery(state, "baobiao_huokuan_weishou", "baobiao_huokuan_danwei_suoyou");
}
BENCHMARK(BM_ReportScreenUnpaidSalesAll)->Unit(benchmark::kMillisecond);

}  // namespace
