/*
 * Builds the dealer ranking and the dealer name search from the shared dealer record set. Each
 * dealer becomes a row of seven cells: rank, name, quantity sold, profit, paid and unpaid amounts,
 * and the dealer's basic details.
 */
#include "reports/dealer_ranking.h"

#include "common/pinyin.h"
#include "reports/record_walk.h"
#include "store/queries.h"
#include "store/store.h"

namespace tarvento::reports {
namespace {

// Reads the cells of the record the walk currently stands on, by column caption, so it must be
// called from inside a walk. The rank cell is whatever text the caller passes: the walk position
// for the ranking, an empty text for the search.
QStringList dealerRow(const RecordSet& rs, const QString& rank) {
    return {rank,
            rs.text(QStringLiteral("销售商")),
            rs.text(QStringLiteral("销售数量")),
            rs.text(QStringLiteral("销售利润")),
            rs.text(QStringLiteral("货款已付金额")),
            rs.text(QStringLiteral("货款未付金额")),
            rs.text(QStringLiteral("销售商基本资料"))};
}

}  // namespace

ReportRows xss_paiming(Ranking by) {
    RecordSet& rs = store().rs_xss();
    rs.open(by == Ranking::ByQuantity ? queries::xssBySoldDesc() : queries::xssByProfitDesc());
    ReportRows rows;
    walkRecords(rs, [&](int position) { rows.push_back(dealerRow(rs, QString::number(position))); });
    return rows;
}

ReportRows xss_mingzi_chaxun(const QString& name, bool byNameChosen) {
    RecordSet& rs = store().rs_xss();
    const QString wanted = name.trimmed();
    ReportRows rows;
    if (wanted.isEmpty() || !byNameChosen || rs.recordCount() == 0) return rows;
    const NameSearch search(wanted);
    walkRecords(rs, [&](int) {
        if (search.matches(rs.text(QStringLiteral("销售商")))) rows.push_back(dealerRow(rs, QString()));
    });
    return rows;
}

}  // namespace tarvento::reports
