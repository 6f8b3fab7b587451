#include "admin/file_cell_copy.h"

namespace tarvento {

namespace {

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
    if (type == SQLITE_NULL) {
        out.addNull();
        if (numberColumn) out.addNull();
        return CopiedCell::Null;
    }
    if (!numberColumn) {
        out.addText(textAt(s, at));
        return CopiedCell::Text;
    }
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

}  // namespace tarvento
