#include <sqlite3.h>

#include <QDir>
#include <memory>

#include "admin/backup_copy.h"
#include "admin/file_cell_copy.h"
#include "admin/server_backup.h"
#include "store/change_feed.h"
#include "store/pg_connection.h"
#include "store/server_schema.h"
#include "store/server_sql.h"
#include "store/statement.h"

namespace tarvento {

namespace {

// Whole numbers beyond this lose their last digits as doubles (the server's number type).

struct CloseFile {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

QString notRestored(const QString& why) {
    return QStringLiteral("这份备份不能恢复到服务器上：%1。服务器上的账本没有动。").arg(why);
}

[[noreturn]] void unrestorable(const TableDef& def, const ColumnDef& column, qint64 rowid,
                               const QString& why) {
    throw StoreError(
        QStringLiteral("备份里表“%1”第 %2 行（row id）的“%3”%4，恢复不到服务器上。服务器上的账本没有动。")
            .arg(def.tableName)
            .arg(rowid)
            .arg(column.name, why));
}

// Copies every row of one backup file, row ids kept, into the emptied table on the server: a number
// into the number column, a text that is no number into the text column beside it. Returns the rows.
qint64 copyTableIn(PgConnection& server, const TableDef& def, const QString& path) {
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open_v2(sqliteFileUri(path, "ro").toUtf8().constData(), &opened,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    const std::unique_ptr<sqlite3, CloseFile> file(opened);
    if (rc != SQLITE_OK) throw StoreError(notRestored(sqliteError(opened)));
    Statement read(opened, selectRowsSql(def, QStringLiteral("main"), QString(), QString()));
    return copyRowsToServer(server, def, read, [&](const ColumnDef& c, qint64 rowid, const QString& why) {
        unrestorable(def, c, rowid, why);
    });
}

}  // namespace

void restoreServerFromBackup(PgConnection& server, const QString& folder) {
    // Emptying a table and filling it again are one change only inside one transaction.
    if (!server.inTransaction()) throw StoreError(notRestored(QStringLiteral("恢复没有在一个事务里进行")));
    const auto& tables = backupTables();
    RowCounts expected{};
    for (size_t i = 0; i < tables.size(); ++i) {
        const QString why =
            checkDataFile(QDir(folder).filePath(tableDef(tables[i]).fileName), tables[i], true, &expected[i]);
        if (!why.isEmpty()) throw StoreError(notRestored(why));
    }
    // Other seats may go on reading the old books, but none writes a row that the restore would then
    // mix into the backup's. The tables are taken in one fixed order.
    for (Table t : tables)
        server.exec(QStringLiteral("lock table ") + quoted(tableDef(t).tableName) +
                    QStringLiteral(" in exclusive mode"));
    // The other seats are away: the whole books are not noted row by row for them.
    server.exec(kQuietWritesSql);
    for (size_t i = 0; i < tables.size(); ++i) {
        const TableDef& def = tableDef(tables[i]);
        // delete, not truncate: a backup another seat is reading from its snapshot meanwhile still sees
        // the old rows (truncate would show it an empty table).
        server.exec(QStringLiteral("delete from ") + quoted(def.tableName));
        const qint64 copied = copyTableIn(server, def, QDir(folder).filePath(def.fileName));
        const qint64 held = server.run(QStringLiteral("select count(*) from ") + quoted(def.tableName))
                                .value(0, 0)
                                .toLongLong();
        if (copied != expected[i] || held != expected[i])
            throw StoreError(notRestored(QStringLiteral("%1 恢复后服务器上有 %2 条记录，备份里有 %3 条")
                                             .arg(def.fileName)
                                             .arg(held)
                                             .arg(expected[i])));
        continueServerRowIds(server, def);
    }
}

}  // namespace tarvento
