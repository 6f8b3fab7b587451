#include "mainscreen/main_lists.h"

#include "common/pump.h"
#include "store/queries.h"
#include "store/store.h"

namespace tarvento {

namespace {

// The first rows of a record set from its first record, the event loop run after each.
ListRows firstRows(RecordSet& rs, const QStringList& columns, int cap) {
    ListRows rows;
    const int n = std::min(rs.recordCount(), cap);
    rows.reserve(n);
    rs.moveFirst();
    for (int i = 0; i < n && !rs.eof(); ++i) {
        QStringList cells;
        for (const QString& c : columns) cells << rs.text(c);
        rows.push_back(cells);
        rs.moveNext();
        pump();
    }
    return rows;
}

}  // namespace

ListRows memoSummaryRows() {
    RecordSet& rs = store().rs_beiwanglu();
    return firstRows(rs, {QStringLiteral("关键词"), QStringLiteral("提示时间")}, rs.recordCount());
}

ListRows bestSellerRows() {
    RecordSet& rs = store().rs_zonghui();
    rs.open(queries::zonghuiBySoldDesc());
    return firstRows(rs, {QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("销售量")}, kMainListCap);
}

ListRows lowStockRows() {
    RecordSet& rs = store().rs_zonghui();
    rs.open(queries::zonghuiByStockAsc());
    return firstRows(rs, {QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("库存量"), QStringLiteral("库存均价")},
                     kMainListCap);
}

}  // namespace tarvento
