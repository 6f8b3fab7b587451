/*
 * Reads books for test assertions. queryRows opens a file read-only on its own SQLite connection
 * and turns each result row into "value|value..." text. fileRows builds a rowid-ordered select
 * over a table's defined columns. tradingBooks joins those rows for every backup table of a
 * folder, each under a "== file" header line. BookFixture::dataFolder gives the folder these
 * readers take, writing a fresh snapshot first when the program runs on a database. recordSetRows
 * flattens the in-memory record set the same way, so a test can compare memory against disk.
 */
#include "book_fixture.h"

#include <sqlite3.h>

#include "admin/server_backup.h"
#include "support/test_server.h"

namespace tarvento::testing {

QStringList queryRows(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    QStringList rows;
    // On a failed open the handle may still be allocated, so it is closed; the single marker row
    // makes any comparison fail with the path shown rather than throw.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return {QStringLiteral("<cannot open %1>").arg(path)};
    }
    sqlite3_stmt* st = nullptr;
    // A failed prepare, such as a missing table, gives a marker row; finalize below still runs and
    // does nothing on a null statement.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        rows << QStringLiteral("<no table in %1>").arg(path);
    } else {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cells;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            rows << cells.join(u'|');
        }
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return rows;
}

QStringList fileRows(const QString& path, Table t) {
    const TableDef& d = tableDef(t);
    QString sql = QStringLiteral("select rowid");
    // Names are double-quoted because the columns are Chinese identifiers; rowid comes first so a
    // gap left by a deleted row shows in the first cell.
    for (const auto& c : d.columns) sql += QStringLiteral(",\"") + c.name + u'"';
    return queryRows(path,
                     sql + QStringLiteral(" from \"") + d.tableName + QStringLiteral("\" order by rowid"));
}

QStringList tradingBooks(const QString& folder) {
    QStringList all;
    for (Table t : backupTables()) {
        // The header keeps a row that moved to another file from matching by accident.
        all << QStringLiteral("== ") + tableDef(t).fileName;
        all << fileRows(QDir(folder).filePath(tableDef(t).fileName), t);
    }
    return all;
}

QString BookFixture::dataFolder() const {
    // Without a database the live files are read where they lie.
    if (!program.database()) return program.folder() + "/data";
    // Always the same path, so that texts naming a file compare equal from one snapshot to the next.
    if (!snapshots_) snapshots_ = std::make_unique<QTemporaryDir>();
    const QString folder = snapshots_->filePath("live");
    // The previous snapshot is removed first so rows deleted since then do not linger in it.
    QDir(folder).removeRecursively();
    writeServerBackup(program.database()->connection(), folder);
    return folder;
}

QStringList recordSetRows(Table t) {
    RecordSet& rs = store().recordSet(t);
    QStringList rows;
    for (int i = 0; i < rs.recordCount(); ++i) {
        QStringList cells;
        for (size_t c = 0; c < rs.def().columns.size(); ++c)
            cells << rs.valueAt(i, static_cast<int>(c)).toString();
        rows << cells.join(u'|');
    }
    return rows;
}

}  // namespace tarvento::testing
