/*
 * Maps a picker purpose number to a column of a store record set and walks that set to build name
 * lists. Purpose 1 reads 单位 of rs_danwei, 2 to 4 read 销售商 of rs_xss, and other numbers have no
 * source. The walk moves the shared record set's own cursor, so after a call the cursor sits where
 * eof() holds. pump() runs once per row, so events are handled during a long walk.
 */
#include "shell/picker_logic.h"

#include "common/pinyin.h"
#include "common/pump.h"
#include "store/store.h"

namespace tarvento {

namespace {

struct Source {
    RecordSet* records;
    QString column;
};

std::optional<Source> sourceOf(int purpose) {
    if (purpose == 1) return Source{&store().rs_danwei(), QStringLiteral("单位")};
    if (purpose >= 2 && purpose <= 4) return Source{&store().rs_xss(), QStringLiteral("销售商")};
    return std::nullopt;
}

template <typename Keep>
QStringList walkNames(const Source& s, Keep keep) {
    QStringList names;
    RecordSet& rs = *s.records;
    // Returns before moveFirst, so an empty set is never moved.
    if (rs.recordCount() == 0) return names;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString name = rs.text(s.column);
        if (keep(name)) names << name;
        pump();
    }
    return names;
}

}  // namespace

int& xuanzhe_leixing() {
    // Starts at 0, which no purpose uses: until an opener sets it, the caption is the fallback and
    // the target box is empty.
    static int purpose = 0;
    return purpose;
}

QString pickerCaption(int purpose) {
    if (purpose == 1) return QStringLiteral("供应商--选择");
    if (purpose >= 2 && purpose <= 4) return QStringLiteral("销售商--选择");
    return QStringLiteral("选择销售商");
}

QString pickerTargetBox(int purpose) {
    switch (purpose) {
        case 1:
        case 2:
            return QStringLiteral("t_baobiao_huokuan_danwei");
        case 3:
            return QStringLiteral("T_baobiao_xss_mingzi");
        case 4:
            return QStringLiteral("t_chuku_danwei");
        default:
            return QString();
    }
}

std::optional<QStringList> pickerAllNames(int purpose) {
    const auto s = sourceOf(purpose);
    // nullopt rather than an empty list, so the caller can keep what it shows;
    // pickerNamesContaining instead returns an empty list for an unknown purpose.
    if (!s || s->records->recordCount() == 0) return std::nullopt;
    return walkNames(*s, [](const QString&) { return true; });
}

QStringList pickerNamesContaining(int purpose, const QString& trimmedText) {
    const auto s = sourceOf(purpose);
    if (!s) return {};
    const NameSearch search(trimmedText);
    return walkNames(*s, [&](const QString& name) { return search.matches(name); });
}

}  // namespace tarvento
