// The automatic daily backup over the full-size shop (87 MB of data files): how long the event loop
// is held up by it at the longest (the goal is under 50 ms), and how long the whole backup takes from
// its start to its verified folder. The floor beside them: the same copy by SQLite alone, every file
// in one step of the backup API from a connection of its own, then `pragma integrity_check` of each
// copy, with nothing else running.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include "admin/auto_backup.h"
#include "common/seams.h"
#include "large_shop.h"
#include "shell/password.h"
#include "store/schema.h"
#include "store/store.h"

namespace {

using namespace tarvento;

void BM_AutomaticBackupFullSize(benchmark::State& state) {
    bench::LargeShop shop;
    setSettingsFolder(store().programFolder());
    double worstBlocked = 0, worstTotal = 0;
    int day = 0;
    for (auto _ : state) {
        setNow(QDateTime(QDate(2026, 12, 13).addDays(day++), QTime(8, 0)));
        // A probe that wants to run every millisecond: the gaps between its runs are the time the
        // event loop was held up.
        QElapsedTimer sinceProbe, total;
        qint64 blocked = 0;
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            blocked = std::max(blocked, sinceProbe.elapsed());
            sinceProbe.restart();
        });
        total.start();
        if (!startAutomaticBackupIfDue({})) state.SkipWithError("no automatic backup started");
        sinceProbe.start();
        probe.start(1);
        while (automaticBackupRunning()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double totalMs = total.nsecsElapsed() / 1e6;
        state.SetIterationTime(totalMs / 1000.0);
        worstBlocked = std::max(worstBlocked, double(blocked));
        worstTotal = std::max(worstTotal, totalMs);
        if (!QDir(QDir(store().programFolder()).filePath("beifen/" + automaticBackupName(today()))).exists())
            state.SkipWithError("the backup was not made");
    }
    state.counters["longest_blocked_ms"] = worstBlocked;
    state.counters["worst_total_ms"] = worstTotal;
    setNow(QDateTime());
}
BENCHMARK(BM_AutomaticBackupFullSize)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Floor: SQLite alone copies the seven files in one step each and checks each copy.
void BM_BackupFloorSqliteAlone(benchmark::State& state) {
    bench::LargeShop shop;
    const QString data = store().dataFolder();
    for (auto _ : state) {
        QTemporaryDir out;
        for (Table t : backupTables()) {
            const QByteArray from = QDir(data).filePath(tableDef(t).fileName).toUtf8();
            const QByteArray to = QDir(out.path()).filePath(tableDef(t).fileName).toUtf8();
            sqlite3 *src = nullptr, *dst = nullptr;
            sqlite3_open_v2(from.constData(), &src, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_open(to.constData(), &dst);
            sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
            sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            sqlite3_exec(dst, "pragma integrity_check", nullptr, nullptr, nullptr);
            sqlite3_close(dst);
            sqlite3_close(src);
        }
    }
}
BENCHMARK(BM_BackupFloorSqliteAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
