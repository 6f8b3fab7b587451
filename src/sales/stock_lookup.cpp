#include "sales/stock_lookup.h"

#include "common/pump.h"
#include "store/store.h"

namespace tarvento {

QStringList codeSuggestions(const QString& trimmedText) {
    QStringList codes;
    RecordSet& rs = store().rs_zonghui();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString code = rs.text(QStringLiteral("编码"));
        if (code.contains(trimmedText, Qt::CaseSensitive)) codes << code;
        pump();
    }
    return codes;
}

std::optional<QStringList> stockLineOf(const QString& boxText) {
    RecordSet& rs = store().rs_zonghui();
    if (rs.recordCount() == 0) return std::nullopt;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (rs.text(QStringLiteral("编码")) == boxText)
            return QStringList{rs.text(QStringLiteral("编码")), rs.text(QStringLiteral("名称")),
                               rs.text(QStringLiteral("库存均价")), rs.text(QStringLiteral("库存量")),
                               rs.text(QStringLiteral("车型"))};
        pump();
    }
    return std::nullopt;
}

}  // namespace tarvento
