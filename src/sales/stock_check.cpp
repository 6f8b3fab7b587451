/*
 * Checks sold lines against the stock summary rs_zonghui and books sales into it and into the
 * dealer table rs_xss. lineStockRefusal, basketQuantityOf and basketStockRefusals only read, by
 * row index, so a whole basket can be judged before anything is written. bijiao_kucun moves the
 * summary's cursor and writes the taken quantity there, and xss_leiji adds the line to its
 * dealer's row or appends a new one. Quantities are read everywhere by their leading number.
 */
#include "sales/stock_check.h"

#include <QHash>

#include "common/numbers.h"
#include "common/pump.h"
#include "common/seams.h"
#include "sales/basket.h"
#include "store/columns.h"
#include "store/store.h"

namespace tarvento {

namespace {
// The payment state is compared exactly with these two texts; any other state adds the amount to
// neither the paid nor the unpaid column.
const QString kPaid = QStringLiteral("已付款");
const QString kUnpaid = QStringLiteral("未付款");
}  // namespace

QString lineStockRefusal(const QString& code, const QString& quantity, double takenBefore) {
    const QString wanted = code.trimmed();
    RecordSet& rs = store().rs_zonghui();
    // An empty summary counts as not found, without calling findText.
    const int found = rs.recordCount() == 0 ? -1 : rs.findText(zonghui::code, wanted);
    if (found < 0) return QStringLiteral("库存中无此货品：") + code + QStringLiteral("请检查改正！");
    // Example: 10 on hand with 4 taken by earlier lines leaves 6; a line of 6 passes (6 - 6 >= 0),
    // while a line of 7 is refused and its text reports 6.
    const double left = rs.numberAt(found, zonghui::stock.index) - takenBefore;
    if (left - leadingNumber(quantity.trimmed()) >= 0) return QString();
    return wanted + QStringLiteral("此货品库存中还有数量为：") + numberText(left) +
           QStringLiteral("====库存数量比卖出的少，交易不成功！");
}

double basketQuantityOf(const QString& code, int beforePosition) {
    RecordSet& basket = store().rs_lanzi();
    const QString wanted = code.trimmed();
    double taken = 0;
    // beforePosition is 1-based, so only rows 0 to beforePosition - 2 are summed: position 3
    // counts rows 0 and 1.
    for (int i = 0; i < beforePosition - 1 && i < basket.recordCount(); ++i) {
        const QString rowCode = basket.textAt(i, lanzi::code.index);
        if (!isFreeBasketCode(rowCode) && rowCode.trimmed() == wanted)
            taken += leadingNumber(basket.textAt(i, lanzi::quantity.index).trimmed());
    }
    return taken;
}

QStringList basketStockRefusals() {
    RecordSet& basket = store().rs_lanzi();
    QHash<QString, double> taken;  // by code: what the lines above have taken
    QStringList refusals;
    for (int i = 0; i < basket.recordCount(); ++i) {
        const QString code = basket.textAt(i, lanzi::code.index);
        if (isFreeBasketCode(code)) continue;
        const QString quantity = basket.textAt(i, lanzi::quantity.index);
        // Keyed by the trimmed code, so " A1" and "A1" share one running total. The total also
        // grows after a refused line, so later lines of that code are checked against the stock
        // left once it is counted.
        const QString refusal = lineStockRefusal(code, quantity, taken.value(code.trimmed()));
        if (!refusal.isEmpty()) refusals << refusal;
        taken[code.trimmed()] += leadingNumber(quantity.trimmed());
    }
    return refusals;
}

QString bijiao_kucun(const QString& code, const QString& quantity) {
    RecordSet& rs = store().rs_zonghui();
    if (rs.recordCount() == 0) return kStockNoArticle;
    const QString wanted = code.trimmed();
    rs.moveFirst();  // anything pending is saved first, as a walk from the top saves it
    const int found = rs.findText(zonghui::code, wanted);
    if (found >= 0) {
        // Positions here are 1-based while found is a 0-based index, hence found + 1; this puts
        // the writes below on the matched row.
        rs.setAbsolutePosition(found + 1);
        const double onHand = rs.number(QStringLiteral("库存量"));
        const double sold = leadingNumber(quantity.trimmed());
        // Example: with 5 on hand, quantity "5" leaves 0 and is taken, but "5.5" would leave -0.5
        // and is reported short.
        if (onHand - sold >= 0) {
            rs.setValue(QStringLiteral("库存量"), onHand - sold);
            rs.setValue(QStringLiteral("销售量"), rs.number(QStringLiteral("销售量")) + sold);
            rs.update();
            return kStockTaken;
        }
        prompts().message(wanted + QStringLiteral("此货品库存中还有数量为：") +
                              rs.text(QStringLiteral("库存量")) +
                              QStringLiteral("====库存数量比卖出的少，交易不成功！"),
                          QString());
        return kStockShort;
    }
    rs.setAbsolutePosition(rs.recordCount());  // the look-up ends past the last article
    rs.moveNext();
    prompts().message(QStringLiteral("库存中无此货品：") + code + QStringLiteral("请检查改正！"), QString());
    return kStockNoArticle;
}

void xss_leiji(const QString& dealer, double quantity, double profit, double amount,
               const QString& paymentState) {
    RecordSet& rs = store().rs_xss();
    if (rs.recordCount() > 0) {
        // Only the first row whose dealer matches exactly is updated. pump() lets events run while
        // non-matching rows are skipped.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (rs.text(xss::dealer) != dealer) {
                pump();
                continue;
            }
            rs.setValue(QStringLiteral("销售数量"), rs.number(QStringLiteral("销售数量")) + quantity);
            rs.setValue(QStringLiteral("销售利润"), rs.number(QStringLiteral("销售利润")) + profit);
            if (paymentState == kPaid)
                rs.setValue(QStringLiteral("货款已付金额"),
                            rs.number(QStringLiteral("货款已付金额")) + amount);
            if (paymentState == kUnpaid)
                rs.setValue(QStringLiteral("货款未付金额"),
                            rs.number(QStringLiteral("货款未付金额")) + amount);
            rs.update();
            return;
        }
    }
    // Reached when the table is empty or no row matches. The new row takes the amount in only the
    // column named by the payment state.
    rs.addNew();
    rs.setValue(QStringLiteral("销售商"), dealer);
    rs.setValue(QStringLiteral("销售数量"), quantity);
    rs.setValue(QStringLiteral("销售利润"), profit);
    rs.setValue(QStringLiteral("货款已付金额"), paymentState == kPaid ? amount : 0.0);
    rs.setValue(QStringLiteral("货款未付金额"), paymentState == kUnpaid ? amount : 0.0);
    rs.setValue(QStringLiteral("销售商基本资料"), QStringLiteral("未登记"));
    rs.update();
}

}  // namespace tarvento
