// Backups of books on a server at full size (the full-size shop moved onto the test server): how long
// a backup takes to its verified folder, and how long a restore of it takes inside one server
// transaction (rolled back after each run, so every run starts from the same books). The floors beside
// them, in the same run:
// - backup: psql running the same seven binary COPYs out of one snapshot to /dev/null (the reading
//   alone), plus SQLite alone copying the same rows into fresh files and checking them (the writing);
// - restore: psql emptying the tables and copying the same rows back in from binary COPY files in one
//   transaction.
// They need a server: TARVENTO_TEST_SERVER names one (scripts/test_server.sh starts one); without it
// they skip.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "admin/move_to_server.h"
#include "admin/server_backup.h"
#include "admin/server_copy_columns.h"
#include "bench_database.h"
#include "large_shop.h"
#include "store/datafiles.h"
#include "store/pg_connection.h"
#include "store/statement.h"

namespace {

using namespace tarvento;

// The full-size shop moved once into a database of its own, dropped again at exit.
class ServerShop {
public:
    static ServerShop* get() {
        if (!bench::BenchDatabase::serverNamed()) return nullptr;
        static ServerShop shop;
        return shop.error_.isEmpty() ? &shop : nullptr;
    }
    QString address() const { return database_ ? database_->address() : QString(); }
    QString error() const { return error_; }

private:
    ServerShop() {
        try {
            database_ = std::make_unique<bench::BenchDatabase>(QStringLiteral("tarvento_bench_"));
            error_ = moveBooksToServer(bench::largeProgramCopy(), address(), QStringLiteral("bench")).error;
        } catch (const StoreError& e) {
            error_ = e.text();
        }
    }
    std::unique_ptr<bench::BenchDatabase> database_;
    QString error_;
};

QString copyOutSql(const TableDef& def) {
    return QStringLiteral("copy (select ") + serverCopyColumns(def) + QStringLiteral(" from ") +
           quoted(def.tableName) + QStringLiteral(" order by rowid) to stdout (format binary)");
}

// psql running `commands` in one session; its output goes to `output`.
bool runPsql(const QString& address, const QStringList& commands, const QString& output) {
    QStringList args{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                     QStringLiteral("ON_ERROR_STOP=1"), address};
    for (const QString& c : commands) args << QStringLiteral("-c") << c;
    QProcess psql;
    psql.setStandardOutputFile(output);
    psql.start(QStringLiteral("psql"), args);
    return psql.waitForFinished(-1) && psql.exitStatus() == QProcess::NormalExit && psql.exitCode() == 0;
}

void BM_ServerBackupFullSize(benchmark::State& state) {
    ServerShop* shop = ServerShop::get();
    if (!shop) return state.SkipWithError("no server (TARVENTO_TEST_SERVER) or the books did not move");
    const auto server = PgConnection::open(shop->address(), QStringLiteral("bench"));
    for (auto _ : state) {
        QTemporaryDir out;
        QElapsedTimer clock;
        clock.start();
        writeServerBackup(*server, out.filePath(QStringLiteral("2026-12-13")));
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_ServerBackupFullSize)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Floor: psql reads the same seven tables from one snapshot and throws them away.
void BM_ServerBackupFloorPsqlCopyOut(benchmark::State& state) {
    ServerShop* shop = ServerShop::get();
    if (!shop) return state.SkipWithError("no server (TARVENTO_TEST_SERVER) or the books did not move");
    QStringList commands{QStringLiteral("begin transaction isolation level repeatable read, read only")};
    for (Table t : backupTables()) commands << copyOutSql(tableDef(t));
    commands << QStringLiteral("commit");
    for (auto _ : state)
        if (!runPsql(shop->address(), commands, QStringLiteral("/dev/null")))
            state.SkipWithError("psql failed");
}
BENCHMARK(BM_ServerBackupFloorPsqlCopyOut)->Unit(benchmark::kMillisecond)->Iterations(3);

// Floor of the writing: SQLite alone copies the same rows from the shop's files into fresh files laid
// out as a backup's, and checks each copy.
void BM_ServerBackupFloorSqliteWrite(benchmark::State& state) {
    const QString data = QDir(bench::largeProgramCopy()).filePath(QStringLiteral("data"));
    for (auto _ : state) {
        QTemporaryDir out;
        for (Table t : backupTables()) {
            const TableDef& def = tableDef(t);
            const QString path = out.filePath(def.fileName);
            if (!createDataFile(path, t, nullptr)) return state.SkipWithError("cannot make a data file");
            sqlite3* db = nullptr;
            sqlite3_open(path.toUtf8().constData(), &db);
            QString columns = QStringLiteral("rowid");
            for (const ColumnDef& c : def.columns) columns += u',' + quoted(c.name);
            const QString sql =
                QStringLiteral(
                    "pragma journal_mode=off; pragma synchronous=off; "
                    "pragma cache_size=-32768; attach database '") +
                QDir(data).filePath(def.fileName) + QStringLiteral("' as live; begin; insert into ") +
                quoted(def.tableName) + u'(' + columns + QStringLiteral(") select ") + columns +
                QStringLiteral(" from live.") + quoted(def.tableName) +
                QStringLiteral(" order by rowid; commit; detach database live; pragma integrity_check");
            if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                state.SkipWithError("SQLite failed");
            sqlite3_close(db);
        }
    }
}
BENCHMARK(BM_ServerBackupFloorSqliteWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ServerRestoreFullSize(benchmark::State& state) {
    ServerShop* shop = ServerShop::get();
    if (!shop) return state.SkipWithError("no server (TARVENTO_TEST_SERVER) or the books did not move");
    const auto server = PgConnection::open(shop->address(), QStringLiteral("bench"));
    QTemporaryDir out;
    const QString backup = out.filePath(QStringLiteral("2026-12-13"));
    writeServerBackup(*server, backup);
    for (auto _ : state) {
        PgTransaction tx(*server);  // rolled back: the next run restores onto the same books
        QElapsedTimer clock;
        clock.start();
        restoreServerFromBackup(*server, backup);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_ServerRestoreFullSize)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Floor: psql empties the seven tables and copies the same rows back in from binary COPY files.
void BM_ServerRestoreFloorPsqlCopyIn(benchmark::State& state) {
    ServerShop* shop = ServerShop::get();
    if (!shop) return state.SkipWithError("no server (TARVENTO_TEST_SERVER) or the books did not move");
    QTemporaryDir out;
    QStringList commands{QStringLiteral("begin")};
    for (Table t : backupTables()) {
        const TableDef& def = tableDef(t);
        const QString file = out.filePath(def.fileName + QStringLiteral(".copy"));
        if (!runPsql(shop->address(), {copyOutSql(def)}, file)) return state.SkipWithError("psql failed");
        commands << QStringLiteral("delete from ") + quoted(def.tableName)
                 << QStringLiteral("\\copy ") + quoted(def.tableName) + u'(' + serverCopyColumns(def) +
                        QStringLiteral(") from '") + file + QStringLiteral("' with (format binary)");
    }
    commands << QStringLiteral("rollback");
    for (auto _ : state)
        if (!runPsql(shop->address(), commands, QStringLiteral("/dev/null")))
            state.SkipWithError("psql failed");
}
BENCHMARK(BM_ServerRestoreFloorPsqlCopyIn)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
