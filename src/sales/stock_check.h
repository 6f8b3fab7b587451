#pragma once
// Module 卖出货品比较库存: the stock check of a sold line and the dealer totals. Logic over the shared
// record sets; callers wrap the writes in their own Transaction.

#include <QString>

namespace tarvento {

// Results of bijiao_kucun.
inline const QString kStockNoArticle = QStringLiteral("0-0-0");  // no summary row has the code
inline const QString kStockShort = QStringLiteral("1-1-0");      // the row has less than the quantity
inline const QString kStockTaken = QStringLiteral("1-1-1");      // quantity taken out of stock

// Walks the stock summary from its first row for the trimmed code (exact, case counts). On a match
// with enough stock, lowers 库存量 and raises 销售量 by the quantity (read by its leading number),
// leaves rs_zonghui on that row and returns kStockTaken; with too little stock it tells
// code + "此货品库存中还有数量为：" + stock + "====库存数量比卖出的少，交易不成功！" and returns
// kStockShort. Without a match: "库存中无此货品：" + code + "请检查改正！" (silent on an empty
// summary) and kStockNoArticle.
QString bijiao_kucun(const QString& code, const QString& quantity);

// Adds one sold line to its dealer's totals: quantity and profit always, the amount to the paid or
// the unpaid column by the payment state. A dealer not yet in the table gets a row of its own with
// the particulars "未登记".
void xss_leiji(const QString& dealer, double quantity, double profit, double amount,
               const QString& paymentState);

}  // namespace tarvento
