#include "sales/basket.h"

#include <cstdlib>

#include "common/numbers.h"
#include "common/pump.h"
#include "common/seams.h"
#include "common/store_failure.h"
#include "inventory/ledger.h"
#include "sales/stock_check.h"
#include "store/columns.h"
#include "store/store.h"

namespace tarvento {

bool isFreeBasketCode(const QString& code) {
    return code == kFreeBasketText;
}

namespace {

void writeFreeRow(RecordSet& rs) {
    for (const auto& c : rs.def().columns)
        rs.setValue(c.name,
                    c.kind == ColumnKind::Number ? QVariant(kFreeBasketValue) : QVariant(kFreeBasketText));
}

// A dealer the shop knows: in the dealer table, or already taken on an earlier line of this basket.
bool knownDealer(const QString& dealer, int lanzi_weizhi) {
    if (store().rs_xss().findText(xss::dealer, dealer) >= 0) return true;
    RecordSet& basket = store().rs_lanzi();
    for (int i = 0; i < lanzi_weizhi - 1 && i < basket.recordCount(); ++i)
        if (basket.textAt(i, lanzi::dealer.index) == dealer) return true;
    return false;
}

BasketAdd refuse(LineRefusal why, const QString& text = QString()) {
    if (!text.isEmpty()) prompts().message(text, QString());
    return {{}, why};
}

}  // namespace

void lanzi_qingkong() {
    RecordSet& rs = store().rs_lanzi();
    if (rs.recordCount() == 0) return;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        writeFreeRow(rs);
        rs.update();
        pump();
    }
}

BasketAdd addBasketLine(const BasketEntry& entry, const ShownArticle& shown, int& lanzi_weizhi) {
    const QString code = entry.code.trimmed();
    const QString price = entry.price.trimmed();
    const QString quantity = entry.quantity.trimmed();
    const QString dealer = entry.dealer.trimmed();
    if (code.isEmpty() || price.isEmpty() || quantity.isEmpty() || dealer.isEmpty())
        return refuse(LineRefusal::Incomplete, QStringLiteral("数据未写完整！"));
    // A price or quantity the boxes could not have typed counts as not written.
    if (!bookableNumber(price) || !bookableNumber(quantity))
        return refuse(LineRefusal::Incomplete, QStringLiteral("数据未写完整！"));
    if (shown.code.isEmpty()) return refuse(LineRefusal::NoArticle, QStringLiteral("库存中无货品！"));
    if (lanzi_weizhi > kBasketRows)
        return refuse(LineRefusal::BasketFull, QStringLiteral("购物篮子中不能超过10项目！"));
    const QString short_ = lineStockRefusal(shown.code, quantity, basketQuantityOf(shown.code, lanzi_weizhi));
    if (!short_.isEmpty()) return refuse(LineRefusal::ShortOfStock, short_);
    // A typo must not become a dealer of its own with the real dealer's debts split across two names.
    if (!knownDealer(dealer, lanzi_weizhi) &&
        !prompts().question(
            QStringLiteral("销售商“") + dealer + QStringLiteral("”尚未登记，作为新销售商添加吗？"),
            QString()))
        return refuse(LineRefusal::NewDealerDeclined);
    // The name comes from the stock line on screen: the summary's cursor may have moved since
    // (the fuzzy search re-opens it when it closes), and a line must never carry another article's name.
    try {
        WritingScope writing;
        Transaction tx(store());
        RecordSet& rs = store().rs_lanzi();
        rs.setAbsolutePosition(lanzi_weizhi);
        rs.setValue(QStringLiteral("编码"), code);
        rs.setValue(QStringLiteral("名称"), shown.name);
        rs.setValue(QStringLiteral("销售价"), price);
        rs.setValue(QStringLiteral("销售数量"), quantity);
        rs.setValue(QStringLiteral("销售商"), dealer);
        rs.setValue(QStringLiteral("货款"), entry.paid ? QStringLiteral("已付款") : QStringLiteral("未付款"));
        rs.update();
        tx.commit();
    } catch (const StoreError& e) {
        tellStoreFailure(e);
        return {{}, LineRefusal::StoreFailed};
    }
    ++lanzi_weizhi;
    return {QStringList{shown.code, shown.name, price, quantity, dealer}, LineRefusal::None};
}

bool removeBasketLine(int position, int& lanzi_weizhi) {
    if (position < 1 || position >= lanzi_weizhi) return false;
    try {
        WritingScope writing;
        Transaction tx(store());
        RecordSet& rs = store().rs_lanzi();
        const auto& columns = rs.def().columns;
        for (int p = position; p < lanzi_weizhi - 1; ++p) {
            rs.setAbsolutePosition(p);
            for (int c = 0; c < int(columns.size()); ++c) rs.setValue(columns[c].name, rs.valueAt(p, c));
            rs.update();
        }
        rs.setAbsolutePosition(lanzi_weizhi - 1);
        writeFreeRow(rs);
        rs.update();
        tx.commit();
    } catch (const StoreError& e) {
        tellStoreFailure(e);
        return false;
    }
    --lanzi_weizhi;
    return true;
}

QString basketTotalText() {
    RecordSet& basket = store().rs_lanzi();
    double pieces = 0;
    qint64 cents = 0;
    for (int i = 0; i < basket.recordCount(); ++i) {
        if (isFreeBasketCode(basket.textAt(i, lanzi::code.index))) continue;
        const double quantity = basket.numberAt(i, lanzi::quantity.index);
        pieces += quantity;
        // Each line to the cent as it is written on paper, then whole cents added exactly.
        cents += twoDecimalText(quantity * basket.numberAt(i, lanzi::price.index)).remove(u'.').toLongLong();
    }
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const qint64 whole = std::abs(cents);
    return QStringLiteral("合计：%1件  %2%3.%4元")
        .arg(numberText(pieces), sign, QString::number(whole / 100))
        .arg(whole % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace tarvento
