#pragma once
// What the goods-intake screen reads from the books: the goods-in list (all receipts or a box's
// filter), the receipt picked for modification, and the entries of its three drop-downs.
// Plain logic over the shared record sets rs_ruku, rs_zonghui and rs_danwei.

#include <QString>
#include <QStringList>
#include <optional>

#include "inventory/ledger.h"
#include "inventory/list_walk.h"

namespace tarvento {

// The columns of hpruk_lv after the position, in order.
const QStringList& receiptListColumns();
// How many of them a box's filter fills (编码, 名称, 进货价, 数量, 进货日期).
inline constexpr int kReceiptFilterColumns = 5;

// "显示全部记录": every receipt of rs_ruku, all eight columns.
std::optional<ListRows> receiptRowsAll(const Superseded& superseded);
// A box's filter: receipts whose `column` contains the box text, trimmed, or, for the name box (名称),
// has it in its pinyin keys when it is typed as pinyin; five columns filled.
std::optional<ListRows> receiptRowsContaining(const QString& column, const QString& boxText,
                                              const Superseded& superseded);

// The pick: the receipt at that position as box texts (pickedPosition left empty); sets jiu_danjia
// and jiu_shuliang from it. rs_ruku is left on the receipt.
ReceiptEntry pickReceipt(int position);

// Drop-down entries. The code and name lists re-open rs_zonghui in that order and leave it so; the
// supplier list re-opens rs_danwei by 单位 and starts with "散户买卖".
QStringList articleCodesByCode();
QStringList articleNamesByName();
QStringList supplierNamesForDropDown();
inline const QString kWalkInSeller = QStringLiteral("散户买卖");

}  // namespace tarvento
