#include "sales/sale_commit.h"

#include "common/numbers.h"
#include "common/pump.h"
#include "common/seams.h"
#include "common/store_failure.h"
#include "inventory/ledger.h"
#include "oplog/operation_entries.h"
#include "sales/basket.h"
#include "sales/stock_check.h"
#include "store/book_locks.h"
#include "store/columns.h"
#include "store/store.h"

namespace tarvento {

namespace {

void call(const std::function<void()>& f) {
    if (f) f();
}

void sellLine(RecordSet& basket) {
    const QString code = basket.text(QStringLiteral("编码"));
    const QString quantityText = basket.text(QStringLiteral("销售数量"));
    // The whole basket was checked before the first write, in this same unit of work; a line that
    // fails here anyway must not leave the others half sold.
    if (bijiao_kucun(code, quantityText) != kStockTaken)
        throw StoreError(QStringLiteral("库存已变：") + code);

    // bijiao_kucun left the summary on the article: its average cost is the cost of this sale.
    const QVariant averageCost = store().rs_zonghui().value(QStringLiteral("库存均价"));
    RecordSet& sold = store().rs_chuku();
    sold.addNew();
    sold.setValue(QStringLiteral("编码"), basket.value(QStringLiteral("编码")));
    sold.setValue(QStringLiteral("名称"), basket.value(QStringLiteral("名称")));
    sold.setValue(QStringLiteral("库存均价"), averageCost);
    sold.setValue(QStringLiteral("销售价"), basket.value(QStringLiteral("销售价")));
    sold.setValue(QStringLiteral("数量"), basket.value(QStringLiteral("销售数量")));
    sold.setValue(QStringLiteral("销售日期"), todayText());
    sold.setValue(QStringLiteral("销售商"), basket.value(QStringLiteral("销售商")));
    sold.setValue(QStringLiteral("货款"), basket.value(QStringLiteral("货款")));
    sold.update();

    const double quantity = basket.number(QStringLiteral("销售数量"));
    const double price = basket.number(QStringLiteral("销售价"));
    xss_leiji(basket.text(QStringLiteral("销售商")), quantity,
              quantity * (price - leadingNumber(averageCost)), quantity * price,
              basket.text(QStringLiteral("货款")));
    logSaleLine();
}

// The articles and dealers of the basket's lines.
void lockBasketRows() {
    RecordSet& basket = store().rs_lanzi();
    QStringList codes, dealers;
    for (int i = 0; i < basket.recordCount(); ++i) {
        const QString code = basket.textAt(i, lanzi::code.index);
        if (isFreeBasketCode(code)) continue;
        codes << code.trimmed();
        dealers << basket.textAt(i, lanzi::dealer.index);
    }
    lockArticlesAndDealers(codes, dealers);
}

// The basket's lines were checked as they were added; the basket is a table, so the commit checks
// them again before it writes anything.
bool basketNumbersBookable() {
    RecordSet& basket = store().rs_lanzi();
    for (basket.moveFirst(); !basket.eof(); basket.moveNext()) {
        if (isFreeBasketCode(basket.text(QStringLiteral("编码")))) continue;
        if (!bookableNumber(basket.number(QStringLiteral("销售价"))) ||
            !bookableNumber(basket.number(QStringLiteral("销售数量"))))
            return false;
    }
    return true;
}

}  // namespace

QStringList writeSale(const QString& freightText, const std::function<void()>& lineWritten) {
    WritingScope writing;
    QStringList refusals;
    retryingConflicts([&] {
        Transaction tx(store());
        // The stock check runs on the locked rows: two seats selling the last piece wait for each
        // other here, and the second sees what the first left.
        lockBasketRows();
        refusals = basketStockRefusals();
        if (!refusals.isEmpty()) return;
        if (leadingNumber(freightText) != 0) {
            RecordSet& freight = store().rs_yunfei();
            freight.addNew();
            freight.setValue(QStringLiteral("运费"), freightText.trimmed());
            freight.setValue(QStringLiteral("日期"), todayText());
            freight.update();
            logSaleFreight();
        }
        RecordSet& basket = store().rs_lanzi();
        for (basket.moveFirst(); !basket.eof(); basket.moveNext()) {
            if (!isFreeBasketCode(basket.text(QStringLiteral("编码")))) {
                sellLine(basket);
                call(lineWritten);
            }
            pump();
        }
        lanzi_qingkong();
        tx.commit();
    });
    return refusals;
}

SaleOutcome maichu_queren(const QString& freightBox, const SaleScreenSteps& screen) {
    if (!bookableNumber(freightBox, MinusSign::Allowed) || !basketNumbersBookable()) {
        prompts().message(QStringLiteral("数据未写完整！"), QString());
        return SaleOutcome::Refused;
    }
    QString freight = freightBox;
    if (freight.trimmed().isEmpty() || leadingNumber(freight) == 0) {
        if (!prompts().question(QStringLiteral("本次运费为0，确认吗？"), QString()))
            return SaleOutcome::Declined;
        if (freight.isEmpty()) {
            freight = QStringLiteral("0");
            if (screen.setFreightBox) screen.setFreightBox(freight);
        }
    }
    call(screen.busyLockOn);
    QStringList refusals;
    try {
        refusals = writeSale(freight, screen.lineWritten);
    } catch (const StoreError& e) {
        call(screen.busyLockOff);
        tellStoreFailure(e);
        return SaleOutcome::Failed;
    }
    if (!refusals.isEmpty()) {
        call(screen.busyLockOff);
        prompts().message(refusals.join(u'\n'), QString());
        return SaleOutcome::Short;
    }
    if (screen.setFreightBox) screen.setFreightBox(QStringLiteral("0"));
    call(screen.busyLockOff);
    call(screen.closeScreen);
    prompts().message(QStringLiteral("信息录入成功！"), QString());
    call(screen.refreshMainScreen);
    return SaleOutcome::Committed;
}

}  // namespace tarvento
