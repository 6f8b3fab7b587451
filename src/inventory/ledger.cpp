#include "inventory/ledger.h"

#include <QScopeGuard>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "common/pump.h"
#include "common/seams.h"
#include "common/store_failure.h"
#include "inventory/article_index.h"
#include "oplog/operation_entries.h"
#include "store/book_locks.h"
#include "store/picked_rows.h"
#include "store/columns.h"
#include "store/store.h"

namespace tarvento {

double jiu_danjia = 0;
double jiu_shuliang = 0;

namespace {

const QString kCode = QStringLiteral("编码");
const QString kName = QStringLiteral("名称");
const QString kStock = QStringLiteral("库存量");
const QString kAverage = QStringLiteral("库存均价");
const QString kSold = QStringLiteral("销售量");
const QString kModel = QStringLiteral("车型");
const QString kPrice = QStringLiteral("进货价");
const QString kQuantity = QStringLiteral("数量");
const QString kSupplier = QStringLiteral("单位");
const QString kPayment = QStringLiteral("货款");
const QString kReceived = QStringLiteral("进货日期");

// One ledger operation at a time: a confirm pressed again while one is still walking the books
// (the modify holds no busy lock) must not run it a second time.
bool operationRunning = false;

// A whole number typed into a digits-only box (or read from a column); absurd lengths are capped
// rather than overflowing.
qint64 wholeNumber(double value) {
    if (!std::isfinite(value)) return 0;
    return std::llround(std::clamp(value, -9.0e15, 9.0e15));
}

// Numbers the ledger computes are stored as whole numbers when they are whole.
QVariant storedNumber(double value) {
    if (value == std::floor(value) && std::fabs(value) < 9.0e15) return QVariant(static_cast<qint64>(value));
    return QVariant(value);
}

// 库存均价 after a recomputation: two decimals, or the number 0 when nothing is left.
QVariant averageCost(double value, double quantity) {
    if (quantity == 0) return QVariant(0);
    return QVariant(twoDecimalText(value / quantity));
}

bool anyBlank(std::initializer_list<const QString*> texts) {
    return std::any_of(texts.begin(), texts.end(), [](const QString* t) { return t->trimmed().isEmpty(); });
}

void addReceiptRow(const ReceiptEntry& entry, const QString& receivedDate) {
    RecordSet& rs = store().rs_ruku();
    rs.addNew();
    rs.setValue(kCode, entry.code);
    rs.setValue(kName, entry.name);
    rs.setValue(kPrice, entry.unitPrice);
    rs.setValue(kQuantity, entry.quantity);
    rs.setValue(kSupplier, entry.supplier);
    rs.setValue(kModel, entry.applicability);
    rs.setValue(kPayment, paymentStateText(entry.paid));
    rs.setValue(kReceived, receivedDate);
    rs.update();
}

void addSummaryRow(const ReceiptEntry& entry) {
    RecordSet& rs = store().rs_zonghui();
    rs.addNew();
    rs.setValue(kCode, entry.code);
    rs.setValue(kName, entry.name);
    rs.setValue(kStock, entry.quantity);
    rs.setValue(kAverage, entry.unitPrice);
    rs.setValue(kSold, 0);
    rs.setValue(kModel, entry.applicability);
    rs.update();
}

// Moves rs_zonghui, from its first row in its current order, to the first row that `matches`.
template <typename Match>
bool findSummaryRow(Match matches) {
    RecordSet& rs = store().rs_zonghui();
    if (rs.recordCount() < 1) return false;
    rs.moveFirst();
    while (!rs.eof()) {
        if (matches(rs)) return true;
        rs.moveNext();
        pump();
    }
    return false;
}

// Moves rs_zonghui to the row holding both the trimmed code and name: through the index when the
// caller keeps one, else by the walk.
bool findKnownRow(const ReceiptEntry& entry, const ArticleIndex* index) {
    const QString code = entry.code.trimmed();
    const QString name = entry.name.trimmed();
    if (index) {
        const int position = index->knownRow(code, name);
        if (position == 0) return false;
        store().rs_zonghui().setAbsolutePosition(position);
        return true;
    }
    return findSummaryRow([&](const RecordSet& r) { return r.text(kCode) == code && r.text(kName) == name; });
}

// The known article's summary row takes the receipt in: more on hand, a new moving average cost,
// the receipt's applicability. False when no row has both the code and the name.
bool takeIntoKnownRow(const ReceiptEntry& entry, const ArticleIndex* index) {
    if (!findKnownRow(entry, index)) return false;
    RecordSet& rs = store().rs_zonghui();
    const double q = rs.number(kStock);
    const double u = rs.number(kAverage);
    const double n = leadingNumber(entry.quantity);
    const double p = leadingNumber(entry.unitPrice);
    const double total = q + n;
    rs.setValue(kStock, storedNumber(total));
    rs.setValue(kAverage, averageCost(q * u + n * p, total));
    rs.setValue(kModel, entry.applicability);
    rs.update();
    return true;
}

// The summary rows of the ticked receipts, then the receipts themselves: a receipt another seat
// deleted meanwhile is not taken out of the stock a second time. Returns the receipts' positions now,
// in the order ticked (a position that held no receipt as it was: the walk tells of it).
QList<int> lockReceipts(const std::vector<qint64>& tickedRowIds, const QList<int>& tickedPositions) {
    RecordSet& receipts = store().rs_ruku();
    QList<int> positions;
    QStringList codes;
    std::vector<qint64> rowIds;
    for (int i = 0; i < tickedPositions.size(); ++i) {
        const qint64 rowId = tickedRowIds[size_t(i)];
        const int position = positionNowOrRefuse(receipts, tickedPositions[i], rowId);
        positions << position;
        if (rowId == 0) continue;
        codes << receipts.textAt(position - 1, ruku::code.index).trimmed();
        rowIds.push_back(rowId);
    }
    lockArticlesAndDealers(codes, {});
    std::sort(rowIds.begin(), rowIds.end());
    rowIds.erase(std::unique(rowIds.begin(), rowIds.end()), rowIds.end());
    receipts.lockRows(rowIds);
    return positions;
}

// What a modify goes on from: the picked receipt's old price and quantity are taken out of the stock.
// When another seat has changed the receipt since, they are no longer what the book holds, and the
// modify must not go on.
const std::vector<int> kModifyGoesOnFrom{ruku::price.index, ruku::quantity.index};

}  // namespace

QString paymentStateText(bool paid) {
    return paid ? QStringLiteral("已付款") : QStringLiteral("未付款");
}

QString articleStatus(const QString& code, const QString& name) {
    const QString trimmedCode = code.trimmed();
    const QString trimmedName = name.trimmed();
    QString status = kArticleNew;
    findSummaryRow([&](const RecordSet& rs) {
        const bool sameCode = rs.text(kCode) == trimmedCode;
        const bool sameName = rs.text(kName) == trimmedName;
        if (sameCode && sameName)
            status = kArticleKnown;
        else if (sameCode || sameName)
            status = kArticleClash;
        return sameCode || sameName;
    });
    return status;
}

QString huopin_jiancha(const QString& code, const QString& name) {
    const QString status = articleStatus(code, name);
    if (status == kArticleKnown)
        prompts().message(QStringLiteral("此货品库存中已经存在，将会更新进去！"), QString());
    else if (status == kArticleClash)
        prompts().message(QStringLiteral("编码或者名称已经存在，请检查改正！"), QString());
    return status;
}

namespace {

// The writes of an add once the existence check has given its status.
ReceiptAdd writeCheckedReceipt(const ReceiptEntry& entry, const QString& status, const QString& receivedDate,
                               ArticleIndex* index) {
    if (status == kArticleNew) {
        addReceiptRow(entry, receivedDate);
        addSummaryRow(entry);
        if (index) index->noteAppended(entry.code, entry.name, store().rs_zonghui().recordCount());
        logReceiptAdded();
        return ReceiptAdd::Added;
    }
    if (status == kArticleKnown) {
        addReceiptRow(entry, receivedDate);
        if (!takeIntoKnownRow(entry, index)) return ReceiptAdd::RowMissing;
        logReceiptAdded();
        return ReceiptAdd::Added;
    }
    return ReceiptAdd::Clash;
}

}  // namespace

ReceiptAdd addReceiptQuietly(const ReceiptEntry& entry, const QString& receivedDate, ArticleIndex* index) {
    const QString status =
        index ? index->status(entry.code, entry.name) : articleStatus(entry.code, entry.name);
    return writeCheckedReceipt(entry, status, receivedDate, index);
}

LedgerResult huopin_tianjia(const ReceiptEntry& entry, LedgerScreen& screen) {
    if (operationRunning) return LedgerResult::Ignored;
    operationRunning = true;
    screen.busyLockOn();
    auto release = qScopeGuard([&] {
        screen.busyLockOff();
        operationRunning = false;
    });

    if (anyBlank({&entry.code, &entry.name, &entry.unitPrice, &entry.quantity, &entry.supplier,
                  &entry.applicability})) {
        prompts().message(QStringLiteral("输入信息不完整！"), QString());
        return LedgerResult::Refused;
    }
    // The boxes' keys type no sign and the quantity box no point: what they could not have typed
    // (however it arrived) is as good as missing.
    if (!bookableNumber(entry.unitPrice) || !wholeAboveZero(entry.quantity)) {
        prompts().message(QStringLiteral("输入信息不完整！"), QString());
        return LedgerResult::Refused;
    }

    ReceiptAdd outcome = ReceiptAdd::Clash;
    try {
        WritingScope writing;
        retryingConflicts([&] {
            Transaction tx(store());
            lockArticlesAndDealers({entry.code.trimmed()}, {});
            outcome = writeCheckedReceipt(entry, huopin_jiancha(entry.code, entry.name), todayText(), nullptr);
            // A receipt whose summary row went missing is taken back with the rest: a receipt without
            // its summary row would leave the stock short of what the book says came in.
            if (outcome == ReceiptAdd::Added) tx.commit();
        });
    } catch (const StoreError& e) {
        tellStoreFailure(e);
        screen.refreshList();
        return LedgerResult::StoreFailed;
    }

    switch (outcome) {
        case ReceiptAdd::Clash:
            return LedgerResult::Refused;
        case ReceiptAdd::RowMissing:
            prompts().message(QStringLiteral("失败！数据没有记录进去，请修正后尝试！"), QString());
            screen.refreshList();
            return LedgerResult::Refused;
        case ReceiptAdd::Added:
            break;
    }
    screen.emptyFourBoxes();
    prompts().message(QStringLiteral("信息录入成功！"), QString());
    screen.refreshList();
    return LedgerResult::Done;
}

LedgerResult huopin_xiugai(const ReceiptEntry& entry, const QString& code, LedgerScreen& screen) {
    if (operationRunning) return LedgerResult::Ignored;
    if (entry.pickedPosition.trimmed().isEmpty()) return LedgerResult::Ignored;
    if (anyBlank({&entry.name, &entry.unitPrice, &entry.quantity, &entry.supplier, &entry.applicability})) {
        prompts().message(QStringLiteral("数据不完整！"), QString());
        return LedgerResult::Refused;
    }
    if (!bookableNumber(entry.unitPrice)) {
        prompts().message(QStringLiteral("数据不完整！"), QString());
        return LedgerResult::Refused;
    }
    if (!wholeAboveZero(entry.quantity)) {
        prompts().message(QStringLiteral("数量填写错误，或者此货品已经售出！"), QString());
        return LedgerResult::Refused;
    }
    operationRunning = true;
    auto release = qScopeGuard([] { operationRunning = false; });

    const double newPrice = leadingNumber(entry.unitPrice);
    const qint64 newQuantity = wholeNumber(leadingNumber(entry.quantity));
    const double oldPrice = jiu_danjia;
    const double oldQuantity = jiu_shuliang;

    const PickedRow picked = pickRow(store().rs_ruku(), int(wholeNumber(leadingNumber(entry.pickedPosition))),
                                     kModifyGoesOnFrom);
    enum { NoRow, TooFew, Saved } outcome = NoRow;
    try {
        WritingScope writing;
        retryingConflicts([&] {
            outcome = NoRow;
            Transaction tx(store());
            lockArticlesAndDealers({code}, {});
            if (findSummaryRow([&](const RecordSet& r) { return r.text(kCode) == code; })) {
                const int pickedNow = lockPickedRow(store().rs_ruku(), picked, kModifyGoesOnFrom);
                RecordSet& zonghui = store().rs_zonghui();
                const double q = zonghui.number(kStock);
                const double u = zonghui.number(kAverage);
                if (newQuantity < oldQuantity && q + double(newQuantity - oldQuantity) < 0) {
                    outcome = TooFew;
                } else {
                    const double value = q * u - oldPrice * double(oldQuantity) + newPrice * double(newQuantity);
                    const double total = double(newQuantity) + (q - double(oldQuantity));
                    zonghui.setValue(kStock, storedNumber(total));
                    zonghui.setValue(kAverage, averageCost(value, total));
                    zonghui.setValue(kName, entry.name.trimmed());
                    zonghui.setValue(kModel, entry.applicability.trimmed());
                    zonghui.update();

                    RecordSet& ruku = store().rs_ruku();
                    ruku.setAbsolutePosition(pickedNow);
                    ruku.setValue(kName, entry.name.trimmed());
                    ruku.setValue(kPrice, entry.unitPrice.trimmed());
                    ruku.setValue(kQuantity, entry.quantity.trimmed());
                    ruku.setValue(kSupplier, entry.supplier.trimmed());
                    ruku.setValue(kModel, entry.applicability.trimmed());
                    ruku.setValue(kPayment, paymentStateText(entry.paid));
                    ruku.update();
                    logReceiptModified(oldPrice, oldQuantity, q);
                    tx.commit();
                    outcome = Saved;
                }
            }
        });
    } catch (const StoreError& e) {
        tellStoreFailure(e);
        screen.refreshList();
        return LedgerResult::StoreFailed;
    }

    switch (outcome) {
        case NoRow:
            return LedgerResult::Ignored;
        case TooFew:
            prompts().message(QStringLiteral("数量填写错误，或者此货品已经售出！"), QString());
            return LedgerResult::Refused;
        case Saved:
            break;
    }
    jiu_danjia = newPrice;
    jiu_shuliang = newQuantity;
    prompts().message(QStringLiteral("修改完毕！"), QString());
    screen.refreshList();
    return LedgerResult::Done;
}

LedgerResult huopin_shanchu(const QList<int>& tickedPositions, LedgerScreen& screen) {
    if (operationRunning) return LedgerResult::Ignored;
    operationRunning = true;
    screen.busyLockOn();
    // The lock is released before the list is refilled (the fill takes it itself).
    bool locked = true;
    auto unlock = [&] {
        if (!locked) return;
        locked = false;
        screen.busyLockOff();
        operationRunning = false;
    };
    auto release = qScopeGuard(unlock);

    // The receipts as the list showed them: a try the server rolled back loads the book again, with
    // the other seats' work in it.
    std::vector<qint64> tickedRowIds;
    for (int position : tickedPositions) tickedRowIds.push_back(rowIdAtPosition(store().rs_ruku(), position));
    try {
        WritingScope writing;
        retryingConflicts([&] {
            Transaction tx(store());
            RecordSet& ruku = store().rs_ruku();
            const QList<int> positions = lockReceipts(tickedRowIds, tickedPositions);
            for (auto it = positions.crbegin(); it != positions.crend(); ++it) {
                ruku.setAbsolutePosition(*it);
                const QString code = ruku.text(kCode);
                const QString name = ruku.text(kName);
                const QString price = ruku.text(kPrice);
                const qint64 quantity = wholeNumber(ruku.number(kQuantity));
                if (shanchu_panduan(code, name, price, quantity) == kDeleteDone) {
                    logReceiptDeleted();
                    ruku.deleteCurrent();
                    ruku.update();
                }
                pump();
            }
            tx.commit();
        });
    } catch (const StoreError& e) {
        tellStoreFailure(e);
        unlock();
        screen.refreshList();
        return LedgerResult::StoreFailed;
    }

    prompts().message(QStringLiteral("要求处理完毕！"), QString());
    unlock();
    screen.refreshList();
    return LedgerResult::Done;
}

QString shanchu_panduan(const QString& code, const QString& name, const QString& price, qint64 quantity) {
    RecordSet& rs = store().rs_zonghui();
    if (rs.recordCount() < 1) return kDeleteRefused;
    const QString trimmedCode = code.trimmed();
    const QString trimmedName = name.trimmed();
    if (!findSummaryRow([&](const RecordSet& r) {
            return r.text(kCode) == trimmedCode && r.text(kName) == trimmedName;
        })) {
        prompts().message(QStringLiteral("库存中无此货品，请检查改正！"), QString());
        return kDeleteRefused;
    }
    const double q = rs.number(kStock);
    const double u = rs.number(kAverage);
    const double n = double(quantity);
    const double p = leadingNumber(price);
    if (q - n < 0) {
        prompts().message(QStringLiteral("此货品已经卖出，不能删除！"), QString());
        return kDeleteRefused;
    }
    const double remaining = q - n;
    rs.setValue(kAverage, averageCost(q * u - n * p, remaining));
    rs.setValue(kStock, storedNumber(remaining));
    rs.update();
    return kDeleteDone;
}

}  // namespace tarvento
