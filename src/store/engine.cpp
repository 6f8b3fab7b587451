#include "store/engine.h"

namespace tarvento {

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
