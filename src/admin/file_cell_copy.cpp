/*
 * Writes SQLite rows into a PostgreSQL binary COPY. copyRowsToServer steps the statement and
 * starts each row with the row id from column 0. It then passes each table column to copyFileCell,
 * which adds one field for a text column and two for a number column. The refuse callback turns a
 * value that cannot be kept into the caller's error, and the optional cell callback lets the
 * caller count what was written.
 */
#include "admin/file_cell_copy.h"

#include "store/pg_connection.h"
#include "store/server_sql.h"
#include "store/statement.h"

namespace tarvento {

namespace {

// 2^53: every whole number of this size or smaller is exact as a double, so larger integers are
// refused below.
constexpr qint64 kLargestExactWhole = qint64(1) << 53;

QString textAt(sqlite3_stmt* s, int at) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, at)),
                             sqlite3_column_bytes(s, at));
}

}  // namespace

CopiedCell copyFileCell(PgCopyWriter& out, sqlite3_stmt* s, int at, const ColumnDef& column, double* number,
                        const std::function<void(const QString& why)>& refuse) {
    const int type = sqlite3_column_type(s, at);
    if (type == SQLITE_BLOB) refuse(QStringLiteral("是二进制数据"));
    const bool numberColumn = column.kind == ColumnKind::Number;
    // A null fills both fields of a number column, so the row keeps the field count that beginRow
    // announced.
    if (type == SQLITE_NULL) {
        out.addNull();
        if (numberColumn) out.addNull();
        return CopiedCell::Null;
    }
    if (!numberColumn) {
        out.addText(textAt(s, at));
        return CopiedCell::Text;
    }
    // Text in a number column, for example "abc", becomes NULL for the number field and "abc" in
    // the aside field.
    if (type == SQLITE_TEXT) {
        out.addNull();
        out.addText(textAt(s, at));
        return CopiedCell::AsideText;
    }
    const qint64 whole = sqlite3_column_int64(s, at);
    if (type == SQLITE_INTEGER && (whole > kLargestExactWhole || whole < -kLargestExactWhole))
        refuse(QStringLiteral("是超过 2^53 的整数"));
    const double value = sqlite3_column_double(s, at);
    out.addFloat8(value);
    out.addNull();
    if (number) *number = value;
    return CopiedCell::Number;
}

qint64 copyRowsToServer(PgConnection& server, const TableDef& def, Statement& read,
                        const std::function<void(const ColumnDef&, qint64 rowid, const QString& why)>& refuse,
                        const std::function<void(size_t column, CopiedCell, double number)>& cell) {
    qint64 rows = 0;
    sqlite3_stmt* s = read.raw();
    // The number of fields per row in the server table's layout; beginRow announces this count
    // before the cells are added.
    const int fields = serverRowFieldCount(def);
    server.copyIn(QStringLiteral("copy ") + quoted(def.tableName) + u'(' + serverRowFields(def) +
                      QStringLiteral(") from stdin (format binary)"),
                  [&](PgCopyWriter& out) {
                      while (read.step()) {
                          const qint64 rowid = sqlite3_column_int64(s, 0);
                          out.beginRow(fields);
                          out.addInt8(rowid);
                          for (size_t i = 0; i < def.columns.size(); ++i) {
                              const ColumnDef& c = def.columns[i];
                              double number = 0;
                              const CopiedCell copied =
                                  copyFileCell(out, s, static_cast<int>(i) + 1, c, &number,
                                               [&](const QString& why) { refuse(c, rowid, why); });
                              if (cell) cell(i, copied, number);
                          }
                          ++rows;
                      }
                  });
    return rows;
}

}  // namespace tarvento

