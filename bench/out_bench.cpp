// Numbers out over the full-size shop: the reports screen's sales list (500 000 sold lines, 9
// columns) exported to xlsx and to CSV as the list's context menu does it, and the sales-trend
// chart opened as the menu opens it. Each beside its floor: the same rows read by SQLite alone.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <memory>

#include "common/seams.h"
#include "export/csv_export.h"
#include "export/xlsx_export.h"
#include "large_shop.h"
#include "reports/report_columns.h"
#include "reports/stock_sales_queries.h"
#include "shell/frame.h"
#include "shell/list_model.h"
#include "shell/list_output.h"
#include "store/statement.h"
#include "store/store.h"
#include "trend/fqushi.h"
#include "trend/sales_trend.h"

namespace {

using namespace tarvento;

// The reports screen's list after "查询全部货品" of the sales frame.
struct SalesList {
    SalesList() {
        model = new ListModel(reports::xiaoshouColumns().headers, true, &screen);
        view = makeListView(&screen, QStringLiteral("baobiao_lv"), model,
                            reports::xiaoshouColumns().widthsTwips);
        model->fill(reports::xiaoshou_all());
        screen.setWindowTitle(QStringLiteral("TarventoV1.3---报表管理"));
    }
    bench::LargeShop shop;
    QWidget screen;
    ListModel* model = nullptr;
    QTreeView* view = nullptr;
};

void exportBench(benchmark::State& state, bool xlsx) {
    SalesList list;
    QTemporaryDir dir;
    const QString path = dir.filePath(xlsx ? QStringLiteral("out.xlsx") : QStringLiteral("out.csv"));
    qint64 bytes = 0;
    for (auto _ : state) {
        const ExportTable table = listTable(list.view);
        const ExportResult r = xlsx ? writeXlsx(table, path) : writeCsv(table, path);
        if (r.outcome != ExportResult::Written) state.SkipWithError(r.error.toUtf8().constData());
        bytes = QFileInfo(path).size();
    }
    state.counters["rows"] = list.model->rowCount();
    state.counters["MB"] = bytes / 1e6;
}

void BM_ExportSalesListXlsx(benchmark::State& state) {
    exportBench(state, true);
}
BENCHMARK(BM_ExportSalesListXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportSalesListCsv(benchmark::State& state) {
    exportBench(state, false);
}
BENCHMARK(BM_ExportSalesListCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

// Floor of both: the sold-goods book's rows and columns read by SQLite alone.
void BM_ExportFloorSqliteRead(benchmark::State& state) {
    bench::LargeShop shop;
    for (auto _ : state) {
        Statement q(store().handle(), QStringLiteral("select * from chuku.\"货品出库\""));
        qint64 cells = 0;
        while (q.step())
            for (int c = 0; c < 8; ++c) cells += q.column(c).isValid();
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_ExportFloorSqliteRead)->Unit(benchmark::kMillisecond);

// The chart as the menu item opens it: built, shown, its first event handled, then closed.
void BM_TrendChartOpens(benchmark::State& state) {
    bench::LargeShop shop;
    setNow(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));  // the generator's newest day
    registerTrendScreen();
    QWidget opener;
    for (auto _ : state) {
        QElapsedTimer t;
        qint64 shownAfter = 0;
        QTimer::singleShot(0, [&] {
            shownAfter = t.nsecsElapsed();
            if (QWidget* dlg = QApplication::activeModalWidget()) dlg->close();
        });
        t.start();
        runDialog(QStringLiteral("Fqushi"), &opener);
        state.SetIterationTime(shownAfter / 1e9);
    }
    setNow(QDateTime());
}
BENCHMARK(BM_TrendChartOpens)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_TrendFigures(benchmark::State& state) {
    bench::LargeShop shop;
    setNow(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    const TrendSpan span = state.range(0) == 0 ? TrendSpan::Days30 : TrendSpan::Months12;
    for (auto _ : state) benchmark::DoNotOptimize(salesTrend(span));
    setNow(QDateTime());
}
BENCHMARK(BM_TrendFigures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Floor of the chart: one bare SQLite pass summing the sold-goods book.
void BM_TrendFloorSqliteSum(benchmark::State& state) {
    bench::LargeShop shop;
    for (auto _ : state) {
        Statement q(
            store().handle(),
            QStringLiteral(
                "select sum(数量 * 销售价), sum(数量 * (销售价 - 库存均价)) from chuku.\"货品出库\""));
        q.step();
        benchmark::DoNotOptimize(q.column(0));
    }
}
BENCHMARK(BM_TrendFloorSqliteSum)->Unit(benchmark::kMillisecond);

}  // namespace
