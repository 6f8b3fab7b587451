#include "admin/server_backup.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <memory>

#include "admin/backup_copy.h"
#include "admin/safety_texts.h"
#include "store/datafiles.h"
#include "store/pg_connection.h"
#include "store/server_sql.h"
#include "store/statement.h"


namespace tarvento {

namespace {

// The files keep a whole number as an integer; beyond 2^53 a double is no longer a count of units.
constexpr double kLargestExactWhole = 9007199254740992.0;

struct CloseFile {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

// Binds straight through SQLite's API: this runs for every cell of the books. A failed bind would
// leave the previous row's value in place, so every one is checked.
void bound(sqlite3_stmt* insert, int rc) {
    if (rc != SQLITE_OK) throw StoreError(sqliteError(sqlite3_db_handle(insert)));
}

// A number as a file written by the program holds it: a whole number as an integer, else a real.
void bindNumber(sqlite3_stmt* insert, int at, double value) {
    if (std::trunc(value) == value && std::fabs(value) <= kLargestExactWhole)
        bound(insert, sqlite3_bind_int64(insert, at, static_cast<sqlite3_int64>(value)));
    else
        bound(insert, sqlite3_bind_double(insert, at, value));
}

void bindText(sqlite3_stmt* insert, int at, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    bound(insert,
          sqlite3_bind_text(insert, at, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT));
}

// Copies one table of the snapshot into a fresh data file at `path`; returns the rows read. The file
// is written without a journal: a failure removes the whole backup, and the finished backup is checked
// and forced onto the disk as a whole.
qint64 writeTable(PgConnection& server, const TableDef& def, const QString& path) {
    QString error;
    if (!createDataFile(path, def.id, &error))
        throw StoreError(safety_texts::copyFailed(def.fileName, error));
    qint64 rows = 0;
    try {
        sqlite3* opened = nullptr;
        const int rc = sqlite3_open_v2(sqliteFileUri(path, "rw").toUtf8().constData(), &opened,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
        const std::unique_ptr<sqlite3, CloseFile> file(opened);
        if (rc != SQLITE_OK) throw StoreError(sqliteError(opened));
        Statement(opened, QStringLiteral("pragma journal_mode=off")).step();
        Statement(opened, QStringLiteral("pragma synchronous=off")).step();
        // Room for the index pages the rows are sorted into (32 MB instead of 2).
        Statement(opened, QStringLiteral("pragma cache_size=-32768")).step();
        Statement(opened, QStringLiteral("begin")).step();
        QString columns = QStringLiteral("rowid"), marks = QStringLiteral("?");
        for (const ColumnDef& c : def.columns) {
            columns += u',' + quoted(c.name);
            marks += QStringLiteral(",?");
        }
        Statement insert(opened, QStringLiteral("insert into ") + quoted(def.tableName) + u'(' + columns +
                                     QStringLiteral(") values(") + marks + u')');
        sqlite3_stmt* s = insert.raw();
        server.copyOut(QStringLiteral("copy (select ") + serverRowFields(def) + QStringLiteral(" from ") +
                           quoted(def.tableName) +
                           QStringLiteral(" order by rowid) to stdout (format binary)"),
                       [&](const PgCopyRow& row) {
                           sqlite3_reset(s);
                           bound(s, sqlite3_bind_int64(s, 1, row.int8(0)));
                           int field = 1;
                           for (size_t i = 0; i < def.columns.size(); ++i) {
                               const int at = static_cast<int>(i) + 2;
                               if (def.columns[i].kind == ColumnKind::Number) {
                                   // A value that is no number is kept beside its column.
                                   if (!row.isNull(field))
                                       bindNumber(s, at, row.float8(field));
                                   else if (!row.isNull(field + 1))
                                       bindText(s, at, row.text(field + 1));
                                   else
                                       bound(s, sqlite3_bind_null(s, at));
                                   field += 2;
                               } else {
                                   if (row.isNull(field))
                                       bound(s, sqlite3_bind_null(s, at));
                                   else
                                       bindText(s, at, row.text(field));
                                   ++field;
                               }
                           }
                           insert.step();
                           ++rows;
                       });
        Statement(opened, QStringLiteral("commit")).step();
    } catch (const ServerError&) {
        throw;
    } catch (const StoreError& e) {
        throw StoreError(safety_texts::copyFailed(def.fileName, e.text()));
    }
    return rows;
}

// Forces a folder's entries onto the disk, so that a finished backup keeps its name after a power cut.
}  // namespace

void writeServerBackup(PgConnection& server, const QString& folder) {
    // The snapshot must be the backup's own, begun here: inside another transaction it would show
    // that transaction's unfinished writes.
    if (server.inTransaction()) throw StoreError(safety_texts::backupDuringWrite());
    stageCheckAndName(folder, [&](const QString& staging) {
        RowCounts rows{};
        PgTransaction snapshot(server);
        // One picture of the books for all seven tables: a sale is never half in a backup.
        server.exec(QStringLiteral("set transaction isolation level repeatable read, read only"));
        const auto& tables = backupTables();
        for (size_t i = 0; i < tables.size(); ++i) {
            const TableDef& def = tableDef(tables[i]);
            rows[i] = writeTable(server, def, QDir(staging).filePath(def.fileName));
        }
        snapshot.commit();
        return rows;
    });
}

}  // namespace tarvento
