#include "mainscreen/main_lists.h"

#include <QVariant>
#include <algorithm>
#include <numeric>

#include "common/pump.h"
#include "store/queries.h"
#include "store/store.h"

namespace tarvento {

namespace {

// How the engine orders values of one column: empty first, then numbers by value, then texts by
// code point.
int kindRank(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::UnknownType: return 0;
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double: return 1;
        default: return 2;
    }
}

bool engineLess(const QVariant& a, const QVariant& b) {
    const int ra = kindRank(a), rb = kindRank(b);
    if (ra != rb) return ra < rb;
    if (ra == 1) return a.toDouble() < b.toDouble();
    if (ra == 2) return a.toString().toUtf8() < b.toString().toUtf8();
    return false;
}

ListRows rowsAt(RecordSet& rs, const std::vector<int>& indexes, const QStringList& columns) {
    ListRows rows;
    rows.reserve(indexes.size());
    for (int index : indexes) {
        rs.setAbsolutePosition(index + 1);
        QStringList cells;
        for (const QString& c : columns) cells << rs.text(c);
        rows.push_back(cells);
        pump();
    }
    return rows;
}

}  // namespace

ListRows memoSummaryRows() {
    RecordSet& rs = store().rs_beiwanglu();
    ListRows rows;
    const int count = rs.recordCount();
    rows.reserve(count);
    rs.moveFirst();
    for (int i = 0; i < count && !rs.eof(); ++i) {
        rows.push_back({rs.text(QStringLiteral("关键词")), rs.text(QStringLiteral("提示时间"))});
        rs.moveNext();
    }
    return rows;
}

StockLists mainStockLists() {
    RecordSet& rs = store().rs_zonghui();
    // One load of the whole summary serves both lists: the best sellers are picked from the loaded
    // rows in the order "by 销售量 desc, then record id" would give, which is the order a second
    // re-open would load them in. A load of 50 000 articles is the costly part of a refresh.
    rs.open(queries::zonghuiByStockAsc());
    const int count = rs.recordCount();
    StockLists lists;

    const int soldCol = rs.columnIndex(QStringLiteral("销售量"));
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    const int best = std::min(count, kMainListCap);
    std::partial_sort(order.begin(), order.begin() + best, order.end(), [&](int a, int b) {
        const QVariant va = rs.valueAt(a, soldCol), vb = rs.valueAt(b, soldCol);
        if (engineLess(vb, va)) return true;
        if (engineLess(va, vb)) return false;
        return rs.rowIdAt(a) < rs.rowIdAt(b);
    });
    order.resize(best);
    lists.bestSellers = rowsAt(rs, order, {QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("销售量")});

    // The low-stock list walks the set from its first record, as every pass does.
    const QStringList lowColumns = {QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("库存量"),
                                    QStringLiteral("库存均价")};
    lists.lowStock.reserve(best);
    rs.moveFirst();
    for (int i = 0; i < best && !rs.eof(); ++i) {
        QStringList cells;
        for (const QString& c : lowColumns) cells << rs.text(c);
        lists.lowStock.push_back(cells);
        rs.moveNext();
        pump();
    }
    return lists;
}

}  // namespace tarvento
