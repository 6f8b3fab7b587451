/*
 * Finds where a named column lies in an engine row, and turns one cell of an engine row into a
 * QVariant, choosing the conversion by the cell's type.
 */
#include "store/engine.h"

#include "store/store_error.h"

namespace tarvento {

// The position is i + 1 because column 0 holds the row id: the TableDef's third column (i = 2) is
// at 3.
int rowColumnOf(const TableDef& def, const QString& column) {
    for (size_t i = 0; i < def.columns.size(); ++i)
        if (def.columns[i].name == column) return static_cast<int>(i) + 1;
    throw StoreError(QStringLiteral("no column %1 in %2").arg(column, def.tableName));
}

QVariant EngineRow::value(int column) const {
    switch (type(column)) {
        case CellType::Null:
            return QVariant();
        case CellType::Integer:
            return QVariant(static_cast<qlonglong>(integer(column)));
        case CellType::Real:
            return QVariant(real(column));
        case CellType::Text: {
            const std::string_view bytes = utf8(column);
            return QVariant(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
        }
    }
    return QVariant();
}

}  // namespace tarvento
