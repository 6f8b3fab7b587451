/*
 * Reads a table's rows either from a SQLite data file or through a server connection and writes
 * each row as one string in the format the header gives, so the two sides can be compared with a
 * plain equality. readFileRows runs the select built by selectRowsSql and turns each cell by its
 * storage type. serverRows also reads, for each number column, the text column named by
 * serverTextColumn. Numbers on both sides are written as the bits of their double, so a value like
 * 1.0/3 compares exactly rather than through a rounded decimal.
 */
#include "server_rows.h"

#include <sqlite3.h>

#include <bit>

#include "store/server_schema.h"

namespace tarvento::testing {

namespace {

// The exact bit pattern makes a difference in the last bit show; for example, 1.0 gives
// 4607182418800017408.
QString bitsOf(double value) {
    return QString::number(std::bit_cast<quint64>(value));
}

// Column 0 of the select is the row id and columns 1 to n follow def.columns. Without types, an
// integer cell is read as a double and written with "n", so the integer 3 and the real 3.0 give
// the same cell. A NULL cell adds nothing after its '|' unless types asks for "-".
QStringList readFileRows(const QString& path, const TableDef& def, bool types) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, selectRowsSql(def, "main", "", "").toUtf8().constData(), -1, &s, nullptr);
    QStringList rows;
    while (sqlite3_step(s) == SQLITE_ROW) {
        QString row = QString::number(sqlite3_column_int64(s, 0));
        for (int i = 1; i <= int(def.columns.size()); ++i) {
            const int type = sqlite3_column_type(s, i);
            row += '|';
            if (type == SQLITE_INTEGER)
                row += types ? "i" + QString::number(sqlite3_column_int64(s, i))
                             : "n" + bitsOf(sqlite3_column_double(s, i));
            else if (type == SQLITE_FLOAT)
                row += (types ? "r" : "n") + bitsOf(sqlite3_column_double(s, i));
            else if (type == SQLITE_TEXT)
                row += "t" + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
            else if (types)
                row += "-";
        }
        rows << row;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

}  // namespace

QStringList fileRows(const QString& path, const TableDef& def) {
    return readFileRows(path, def, false);
}

QStringList fileRowsWithTypes(const QString& path, const TableDef& def) {
    return readFileRows(path, def, true);
}

QStringList serverRows(PgConnection& connection, const TableDef& def) {
    QString columns = "rowid";
    for (const ColumnDef& col : def.columns) {
        columns += ",\"" + col.name + "\"";
        // A number column adds a second selected column, its text column, so the result has more
        // columns than def.columns.
        if (col.kind == ColumnKind::Number) columns += ",\"" + serverTextColumn(col.name) + "\"";
    }
    const PgResult r = connection.run("select " + columns + " from \"" + def.tableName + "\" order by rowid");
    QStringList rows;
    for (int i = 0; i < r.rowCount(); ++i) {
        QString row = QString::number(r.value(i, 0).toLongLong());
        int at = 1;
        for (const ColumnDef& col : def.columns) {
            row += '|';
            // at walks the result columns. It steps twice for a number column (number, then text)
            // and once for any other, so both cells land behind one '|': a number column holding
            // 'abc' gives "tabc", as the file side does.
            if (col.kind == ColumnKind::Number) {
                if (!r.isNull(i, at)) row += "n" + bitsOf(r.value(i, at).toDouble());
                ++at;
            }
            if (!r.isNull(i, at)) row += "t" + r.value(i, at).toString();
            ++at;
        }
        rows << row;
    }
    return rows;
}

}  // namespace tarvento::testing
