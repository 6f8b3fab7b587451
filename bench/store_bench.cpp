// The store over the full-size shop: opening, a pass over the sold-goods book, re-opening in order.

#include <benchmark/benchmark.h>

#include <QFile>

#include "common/pump.h"
#include "generator.h"
#include "store/queries.h"
#include "store/store.h"

namespace {

using namespace tarvento;

// Resident memory of the process, from /proc (Linux).
double residentBytes() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * 4096.0 : 0;
}

QString sharedFolder() {
    static const QString folder = bench::largeProgramCopy();
    return folder;
}

// Start-up: nine files attached and nine whole-table record sets loaded.
void BM_OpenStore(benchmark::State& state) {
    const QString folder = sharedFolder();
    std::unique_ptr<Store> s;
    // Grown by the first opening (later ones reuse the memory freed before them); true only when this
    // benchmark runs alone (--benchmark_filter=BM_OpenStore), before others have freed memory.
    double grown = -1;
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();  // the program never closes its store; only the opening is timed
        const double before = residentBytes();
        state.ResumeTiming();
        s = Store::open(folder);
        benchmark::DoNotOptimize(s->rs_chuku().recordCount());
        if (grown < 0) grown = residentBytes() - before;
    }
    qint64 fields = 0;
    for (int t = 0; t < kTableCount; ++t) {
        RecordSet& rs = s->recordSet(static_cast<Table>(t));
        fields += qint64(rs.recordCount()) * qint64(rs.def().columns.size());
    }
    state.counters["fields"] = double(fields);
    state.counters["bytes_per_field"] = grown / double(fields);
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMillisecond)->Iterations(5);

Store& sharedStore() {
    if (!hasStore()) setStore(Store::open(sharedFolder()));
    return store();
}

// A walk as the reports do it: every row, a number and a text read, the pump after each row.
void BM_WalkChuku(benchmark::State& state) {
    RecordSet& rs = sharedStore().rs_chuku();
    for (auto _ : state) {
        double total = 0;
        qint64 unpaid = 0;
        rs.moveFirst();
        while (!rs.eof()) {
            total += rs.number(QStringLiteral("数量")) * rs.number(QStringLiteral("销售价"));
            if (rs.text(QStringLiteral("货款")) == QStringLiteral("未付款")) ++unpaid;
            rs.moveNext();
            pump();
        }
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(unpaid);
    }
    state.counters["rows"] = rs.recordCount();
}
BENCHMARK(BM_WalkChuku)->Unit(benchmark::kMillisecond);

// The same pass reading nothing: what moving and pumping cost by themselves.
void BM_WalkChukuBare(benchmark::State& state) {
    RecordSet& rs = sharedStore().rs_chuku();
    for (auto _ : state) {
        rs.moveFirst();
        while (!rs.eof()) {
            rs.moveNext();
            pump();
        }
    }
}
BENCHMARK(BM_WalkChukuBare)->Unit(benchmark::kMillisecond);

// The returns list's order and back to the whole table, as the returns screen does.
void BM_ReopenChukuByDate(benchmark::State& state) {
    RecordSet& rs = sharedStore().rs_chuku();
    for (auto _ : state) {
        rs.open(queries::chukuBySaleDate());
        rs.openStartup();
    }
}
BENCHMARK(BM_ReopenChukuByDate)->Unit(benchmark::kMillisecond)->Iterations(3);

// The main screen's lowest-stock order over the stock summary.
void BM_ReopenZonghuiByStock(benchmark::State& state) {
    RecordSet& rs = sharedStore().rs_zonghui();
    for (auto _ : state) rs.open(queries::zonghuiByStockAsc());
    rs.openStartup();
}
BENCHMARK(BM_ReopenZonghuiByStock)->Unit(benchmark::kMillisecond)->Iterations(5);

// The check a re-open makes before it re-orders or re-uses the rows it holds (the file's version,
// which other connections' commits move).
void BM_RowsCurrentCheck(benchmark::State& state) {
    RecordSet& rs = sharedStore().rs_chuku();
    for (auto _ : state) benchmark::DoNotOptimize(rs.rowsCurrent());
}
BENCHMARK(BM_RowsCurrentCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
