/*
 * Reads a program folder's books through SQLite alone: the main file is opened and every other
 * data file is attached under its schema name, so one handle sees all tables. Each read goes
 * through each(), which prepares the SQL, binds text parameters, steps every row and adds up a
 * number that a per-row callback derives from the values. That sum keeps the reads from being
 * optimised away and is what the callers return.
 */
#include "sqlite_floor.h"

#include <sqlite3.h>

#include <QDir>
#include <cstdio>

namespace tarvento::bench {

SqliteFloor::SqliteFloor(const QString& programFolder) {
    const QString data = QDir(programFolder).filePath(QStringLiteral("data"));
    const QByteArray main = QDir(data).filePath(QStringLiteral("beiwanglu.mdb")).toUtf8();
    // Without SQLITE_OPEN_CREATE a missing main file is not made anew.
    sqlite3_open_v2(main.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    for (const TableDef& d : tableDefs()) {
        // This table's file is already open as the main schema.
        if (d.id == Table::Beiwanglu) continue;
        // The attach name is the schema the selects qualify tables with, as schema."table".
        const QByteArray sql = QStringLiteral("attach database '%1' as %2")
                                   .arg(QDir(data).filePath(d.fileName), d.schemaName)
                                   .toUtf8();
        sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr);
    }
}

SqliteFloor::~SqliteFloor() {
    sqlite3_close_v2(db_);
}

qint64 SqliteFloor::readTyped(const TableDef& d, const char* order) {
    return each(select(d, order), [](sqlite3_stmt* st, int columns) {
        qint64 sum = 0;
        for (int c = 0; c < columns; ++c) {
            // Each value counts by its stored type: integers as they are, floats truncated, nulls
            // as nothing, text and blobs as their byte length plus their first byte, so "abc" adds
            // 3 + 97 = 100.
            switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    sum += sqlite3_column_int64(st, c);
                    break;
                case SQLITE_FLOAT:
                    sum += qint64(sqlite3_column_double(st, c));
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    sum += sqlite3_column_bytes(st, c) + *sqlite3_column_text(st, c);
            }
        }
        return sum;
    });
}

qint64 SqliteFloor::readText(const QString& sql, const QVariantList& params) {
    return each(
        sql,
        [](sqlite3_stmt* st, int columns) {
            qint64 sum = 0;
            for (int c = 0; c < columns; ++c) {
                // Every value is converted to text; a null yields a null pointer and counts only
                // its length, 0. The integer 42 becomes "42" and adds 2 + 52 = 54.
                const unsigned char* t = sqlite3_column_text(st, c);
                sum += sqlite3_column_bytes(st, c) + (t ? *t : 0);
            }
            return sum;
        },
        params);
}

QString SqliteFloor::select(const TableDef& d, const char* order) const {
    QString sql = QStringLiteral("select rowid");
    for (const ColumnDef& c : d.columns) sql += QStringLiteral(",\"%1\"").arg(c.name);
    // The order is inserted as raw SQL, by default "rowid".
    return sql + QStringLiteral(" from %1.\"%2\" order by %3")
                     .arg(d.schemaName, d.tableName, QString::fromUtf8(order));
}

double SqliteFloor::mainScreen() {
    double sum = double(readTyped(tableDef(Table::Beiwanglu)));
    // rowid after the stock column breaks ties, so equal stock keeps a fixed order.
    sum += double(readTyped(tableDef(Table::Zonghui), "\"库存量\" asc, rowid"));
    // The one date parameter is bound to both per-day aggregates below.
    const QVariantList since{QStringLiteral("2026-11-12")};
    const auto sums = [](sqlite3_stmt* st, int columns) {
        double day = 0;
        // Column 0 is the group's date and counts by its byte length; every later column is a sum.
        // Sums 120.5 and 30.25 with a 10-byte date give 150 + 10 = 160.
        for (int c = 1; c < columns; ++c) day += sqlite3_column_double(st, c);
        return qint64(day) + sqlite3_column_bytes(st, 0);
    };
    sum += each(QStringLiteral("select \"销售日期\", sum(\"数量\" * \"销售价\"), "
                               "sum(\"数量\" * (\"销售价\" - \"库存均价\")) from chuku.\"货品出库\" "
                               "where \"销售日期\" >= ? group by \"销售日期\""),
                sums, since);
    sum += each(QStringLiteral("select \"日期\", sum(\"运费\") from yunfei.\"运费\" where \"日期\" >= ? "
                               "group by \"日期\""),
                sums, since);
    return sum;
}

qint64 SqliteFloor::dataVersion() {
    return each(QStringLiteral("pragma chuku.data_version"),
                [](sqlite3_stmt* st, int) { return sqlite3_column_int64(st, 0); });
}

double SqliteFloor::startup() {
    double sum = 0;
    for (const TableDef& d : tableDefs()) sum += double(readTyped(d));
    return sum;
}

template <class Row>
qint64 SqliteFloor::each(const QString& sql, Row row, const QVariantList& params) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    // A statement that fails to prepare is reported on stderr and sums to 0 instead of stopping
    // the run.
    if (sqlite3_prepare_v2(db_, utf8.constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(db_));
        return 0;
    }
    for (int i = 0; i < params.size(); ++i) {
        const QByteArray p = params[i].toString().toUtf8();
        // Parameters are bound as text from position 1; SQLITE_TRANSIENT makes SQLite copy the
        // bytes, since p goes away at the end of each iteration.
        sqlite3_bind_text(st, i + 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
    }
    const int columns = sqlite3_column_count(st);
    qint64 sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) sum += row(st, columns);
    // Stepping ends at the first result other than a row, whether done or an error.
    sqlite3_finalize(st);
    return sum;
}

}  // namespace tarvento::bench
