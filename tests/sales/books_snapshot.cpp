/*
 * Reads every table listed by tableDefs() from its own data file on a fresh read-write connection
 * and turns each row, in rowid order, into one text: the table name followed by each column's
 * storage type and text value. A file that will not open, or a table that cannot be read, adds one
 * marker text instead, and the loop moves on to the next table.
 */
#include "books_snapshot.h"

#include <sqlite3.h>

#include <QDir>

#include "store/schema.h"

namespace tarvento::testing {

QStringList snapshotBooks(const QString& programFolder) {
    QStringList rows;
    for (const TableDef& def : tableDefs()) {
        const QByteArray path = QDir(programFolder).filePath(QStringLiteral("data/") + def.fileName).toUtf8();
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            rows << QStringLiteral("cannot open ") + def.fileName;
            sqlite3_close_v2(db);
            continue;
        }
        const QByteArray sql =
            (QStringLiteral("select rowid, * from \"") + def.tableName + QStringLiteral("\" order by rowid"))
                .toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            rows << QStringLiteral("cannot read ") + def.tableName;
        } else {
            while (sqlite3_step(st) == SQLITE_ROW) {
                QString row = def.tableName;
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    // The type number keeps a NULL apart from an empty text, since both come out
                    // here as an empty value.
                    row += u'|' + QString::number(sqlite3_column_type(st, c)) + u':' +
                           QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
                }
                rows << row;
            }
        }
        sqlite3_finalize(st);
        sqlite3_close_v2(db);
    }
    return rows;
}

}  // namespace tarvento::testing
