/*
 * Runs the stock-summary lookups behind the fuzzy goods search on the one shared record set
 * rs_zonghui and turns its records into six-text rows. Taking an article by position reads the
 * same record set, so it only finds what the last search or full listing left open there.
 */
#include "shell/fuzzy_search.h"

#include "common/pinyin.h"
#include "common/pump.h"
#include "store/queries.h"
#include "store/store.h"

namespace tarvento {

namespace {

FuzzyRows rowsOf(RecordSet& rs) {
    FuzzyRows rows;
    if (rs.recordCount() == 0) return rows;
    rows.reserve(static_cast<size_t>(rs.recordCount()));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // The first cell is the record's 1-based absolute position, which lv_chaxun_dianji later
        // takes back to move to that record.
        rows.push_back({QString::number(rs.absolutePosition()), rs.text(QStringLiteral("编码")),
                        rs.text(QStringLiteral("名称")), rs.text(QStringLiteral("库存量")),
                        rs.text(QStringLiteral("库存均价")), rs.text(QStringLiteral("车型"))});
        pump();
    }
    return rows;
}

}  // namespace

std::optional<FuzzyRows> mohuchaxun(const QString& keyword) {
    const QString wanted = keyword.trimmed();
    if (wanted.isEmpty()) return std::nullopt;
    RecordSet& rs = store().rs_zonghui();
    // isPinyinTyping picks the query that also matches the keyword against the pinyin keys of 车型.
    rs.open(isPinyinTyping(wanted) ? queries::zonghuiModelLikeOrPinyin(wanted)
                                   : queries::zonghuiModelLike(wanted));
    // With no match the caller still gets one row, whose position cell is empty and whose other
    // cells read 无记录.
    if (rs.recordCount() == 0) {
        const QString none = QStringLiteral("无记录");
        return FuzzyRows{{QString(), none, none, none, none, none}};
    }
    return rowsOf(rs);
}

FuzzyRows mohuchaxun_all() {
    RecordSet& rs = store().rs_zonghui();
    rs.openStartup();
    return rowsOf(rs);
}

std::optional<TakenArticle> lv_chaxun_dianji(int position) {
    RecordSet& rs = store().rs_zonghui();
    // Positions run from 1 to recordCount. For 5 records, 0 and 6 both give nullopt, as does any
    // position on an empty set.
    if (rs.recordCount() == 0 || position < 1 || position > rs.recordCount()) return std::nullopt;
    rs.setAbsolutePosition(position);
    return TakenArticle{rs.text(QStringLiteral("编码")), rs.text(QStringLiteral("名称"))};
}

QString takenArticleText(const TakenArticle& article) {
    return QStringLiteral("你选择的货品编码：") + article.code + QStringLiteral("----") +
           QStringLiteral("名称：") + article.name;
}

void restoreStockSummary() {
    store().rs_zonghui().openStartup();
}

}  // namespace tarvento
