#include "sales/stock_lookup.h"

#include "common/pump.h"
#include "store/columns.h"
#include "store/store.h"

namespace tarvento {

QStringList codeSuggestions(const QString& trimmedText) {
    QStringList codes;
    // By index rather than the cursor: keys typed while the walk hands control to the event loop may
    // look an article up, which moves the cursor, and the walk must still see every row.
    RecordSet& rs = store().rs_zonghui();
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString code = rs.textAt(i, zonghui::code.index);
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
