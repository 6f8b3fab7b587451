// What the operations log costs an operation: one expense entered as its own unit of work, with its
// log entry (as the program does it) and without (the floor: the same write by the store alone).
// The difference is the log's row and the log file's share of the commit (its journal and syncs).

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "common/seams.h"
#include "oplog/operation_entries.h"
#include "store/datafiles.h"
#include "store/store.h"

namespace {

using namespace tarvento;

void addOneExpense(bool logged) {
    Transaction tx(store());
    RecordSet& rs = store().rs_kaizhi();
    rs.addNew();
    rs.setValue(QStringLiteral("日期"), QStringLiteral("2026-10-01"));
    rs.setValue(QStringLiteral("用处"), QStringLiteral("茶叶"));
    rs.setValue(QStringLiteral("价钱"), 5);
    rs.setValue(QStringLiteral("备注"), QStringLiteral("*"));
    rs.update();
    if (logged) logExpenseAdded();
    tx.commit();
}

void expenseCommit(benchmark::State& state, bool logged) {
    QTemporaryDir dir;
    QString error;
    if (!createDataFiles(dir.path(), &error)) qFatal("%s", qPrintable(error));
    setStore(Store::open(dir.path()));
    for (auto _ : state) addOneExpense(logged);
    setStore(nullptr);
}

void BM_ExpenseCommitWithLogEntry(benchmark::State& state) {
    expenseCommit(state, true);
}
void BM_ExpenseCommitFloorWithoutLog(benchmark::State& state) {
    expenseCommit(state, false);
}
BENCHMARK(BM_ExpenseCommitFloorWithoutLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpenseCommitWithLogEntry)->Unit(benchmark::kMillisecond);

}  // namespace
