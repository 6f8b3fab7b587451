#pragma once
// Module 卖出货品比较库存: the stock check of a sold line and the dealer totals. Logic over the shared
// record sets; callers wrap the writes in their own Transaction.

#include <QString>
#include <QStringList>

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

// The refusal text of a line of `quantity` of `code` (trimmed) when the stock on hand, less
// `takenBefore` that earlier lines of the same basket take, does not cover it: "库存中无此货品：" +
// code + "请检查改正！" when no article has the code, code + "此货品库存中还有数量为：" + the stock
// left + "====库存数量比卖出的少，交易不成功！" when too few are left. Empty when the line can be sold.
// Reads only: the summary's cursor stays where it is.
QString lineStockRefusal(const QString& code, const QString& quantity, double takenBefore);

// What the used basket rows before `beforePosition` (1-based) take of the article `code` (trimmed).
double basketQuantityOf(const QString& code, int beforePosition);

// The refusal texts of every basket line the stock cannot cover, each line checked against the
// stock left by the lines above it, in basket order. Empty when the whole basket can be sold.
QStringList basketStockRefusals();

// Adds one sold line to its dealer's totals: quantity and profit always, the amount to the paid or
// the unpaid column by the payment state. A dealer not yet in the table gets a row of its own with
// the particulars "未登记".
void xss_leiji(const QString& dealer, double quantity, double profit, double amount,
               const QString& paymentState);

}  // namespace tarvento
