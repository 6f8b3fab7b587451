#include "sales/stock_lookup.h"

#include "common/pump.h"
#include "store/columns.h"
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
    rs.moveFirst();  // anything pending is saved first, as a walk from the top saves it
    const int found = rs.findText(zonghui::code, boxText);
    if (found < 0) {
        rs.setAbsolutePosition(rs.recordCount());  // the look-up ends past the last article
        rs.moveNext();
        return std::nullopt;
    }
    rs.setAbsolutePosition(found + 1);
    return QStringList{rs.text(QStringLiteral("编码")), rs.text(QStringLiteral("名称")),
                       rs.text(QStringLiteral("库存均价")), rs.text(QStringLiteral("库存量")),
                       rs.text(QStringLiteral("车型"))};
}

}  // namespace tarvento
