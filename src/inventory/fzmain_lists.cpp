/*
 * Reads the goods-intake screen's data from the shared record sets: list rows through the walk
 * helpers over rs_ruku, one picked receipt's fields, and the drop-down entries from rs_zonghui and
 * rs_danwei. pickReceipt also stores the picked price and quantity in jiu_danjia and jiu_shuliang,
 * which huopin_xiugai takes as the old values it removes from stock.
 */
#include "inventory/fzmain_lists.h"

#include "common/numbers.h"
#include "store/queries.h"
#include "store/store.h"

namespace tarvento {

namespace {

// Walks from the first row to the end, so the record set is left past its last row; an empty set
// gives an empty list.
QStringList columnOfEveryRecord(RecordSet& rs, const QString& column) {
    QStringList entries;
    entries.reserve(rs.recordCount());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) entries.append(rs.text(column));
    return entries;
}

}  // namespace

const QStringList& receiptListColumns() {
    static const QStringList columns = {
        QStringLiteral("编码"),     QStringLiteral("名称"), QStringLiteral("进货价"), QStringLiteral("数量"),
        QStringLiteral("进货日期"), QStringLiteral("车型"), QStringLiteral("单位"),   QStringLiteral("货款")};
    return columns;
}

std::optional<ListRows> receiptRowsAll(const Superseded& superseded) {
    return walkAllRows(store().rs_ruku(), receiptListColumns(), superseded);
}

std::optional<ListRows> receiptRowsContaining(const QString& column, const QString& boxText,
                                              const Superseded& superseded) {
    // The name box also finds by pinyin; the code and number boxes match their text only.
    const BoxMatch match = column == QStringLiteral("名称") ? BoxMatch::NameOrPinyin : BoxMatch::Exact;
    return walkRowsContaining(store().rs_ruku(), receiptListColumns(), kReceiptFilterColumns, column, boxText,
                              superseded, match);
}

ReceiptEntry pickReceipt(int position) {
    RecordSet& rs = store().rs_ruku();
    rs.setAbsolutePosition(position);
    ReceiptEntry entry;
    entry.code = rs.text(QStringLiteral("编码"));
    entry.name = rs.text(QStringLiteral("名称"));
    entry.unitPrice = rs.text(QStringLiteral("进货价"));
    entry.quantity = rs.text(QStringLiteral("数量"));
    entry.supplier = rs.text(QStringLiteral("单位"));
    entry.applicability = rs.text(QStringLiteral("车型"));
    // Any text other than the paid text, a blank one included, counts as unpaid.
    entry.paid = rs.text(QStringLiteral("货款")) == paymentStateText(true);
    // Taken as numbers from the stored columns, not as the box texts, so the modify's old values
    // are what the book holds.
    jiu_danjia = rs.number(QStringLiteral("进货价"));
    jiu_shuliang = rs.number(QStringLiteral("数量"));
    return entry;
}

QStringList articleCodesByCode() {
    RecordSet& rs = store().rs_zonghui();
    rs.open(queries::zonghuiByCode());
    return columnOfEveryRecord(rs, QStringLiteral("编码"));
}

QStringList articleNamesByName() {
    RecordSet& rs = store().rs_zonghui();
    rs.open(queries::zonghuiByName());
    return columnOfEveryRecord(rs, QStringLiteral("名称"));
}

QStringList supplierNamesForDropDown() {
    RecordSet& rs = store().rs_danwei();
    rs.open(queries::danweiByUnit());
    // The walk-in seller always comes first, even when rs_danwei has no rows.
    QStringList entries{kWalkInSeller};
    entries.append(columnOfEveryRecord(rs, QStringLiteral("单位")));
    return entries;
}

}  // namespace tarvento
