#include "sales/basket.h"

#include "common/numbers.h"
#include "common/pump.h"
#include "common/seams.h"
#include "common/store_failure.h"
#include "inventory/ledger.h"
#include "store/store.h"

namespace tarvento {

bool isFreeBasketCode(const QString& code) {
    return code == kFreeBasketText;
}

void lanzi_qingkong() {
    RecordSet& rs = store().rs_lanzi();
    if (rs.recordCount() == 0) return;
    const auto& columns = rs.def().columns;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        for (const auto& c : columns)
            rs.setValue(c.name, c.kind == ColumnKind::Number ? QVariant(kFreeBasketValue)
                                                             : QVariant(kFreeBasketText));
        rs.update();
        pump();
    }
}

std::optional<QStringList> addBasketLine(const BasketEntry& entry, const ShownArticle& shown,
                                         int& lanzi_weizhi) {
    const QString code = entry.code.trimmed();
    const QString price = entry.price.trimmed();
    const QString quantity = entry.quantity.trimmed();
    const QString dealer = entry.dealer.trimmed();
    if (code.isEmpty() || price.isEmpty() || quantity.isEmpty() || dealer.isEmpty()) {
        prompts().message(QStringLiteral("数据未写完整！"), QString());
        return std::nullopt;
    }
    // A price or quantity the boxes could not have typed counts as not written.
    if (!bookableNumber(price) || !bookableNumber(quantity)) {
        prompts().message(QStringLiteral("数据未写完整！"), QString());
        return std::nullopt;
    }
    if (shown.code.isEmpty()) {
        prompts().message(QStringLiteral("库存中无货品！"), QString());
        return std::nullopt;
    }
    if (lanzi_weizhi > kBasketRows) {
        prompts().message(QStringLiteral("购物篮子中不能超过10项目！"), QString());
        return std::nullopt;
    }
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
        return std::nullopt;
    }
    ++lanzi_weizhi;
    return QStringList{shown.code, shown.name, price, quantity, dealer};
}

}  // namespace tarvento
