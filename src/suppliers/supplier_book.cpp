/*
 * Turns the supplier screen's requests into reads and writes on the danwei record set. Each
 * writing operation runs in a WritingScope and a Transaction and writes its operations-log entry
 * inside it, so the row change and its entry commit together or roll back together on a
 * StoreError. It then reports the outcome with a message and relists through the SupplierScreen it
 * was given.
 */
#include "suppliers/supplier_book.h"

#include <algorithm>

#include "common/pump.h"
#include "common/seams.h"
#include "common/store_failure.h"
#include "inventory/ledger.h"
#include "oplog/operation_entries.h"
#include "store/store.h"

namespace tarvento {

namespace {

// These are the danwei table's column names, used for writing the rows as well as for the list's
// columns and filters.
const QString kCode = QStringLiteral("编码");
const QString kUnit = QStringLiteral("单位");
const QString kAddress = QStringLiteral("地址");
const QString kPhone = QStringLiteral("联系电话");

// Sets all four fields of the current row and saves them with update(). This serves after addNew
// for a new supplier and after a move to an existing one.
void writeEntry(RecordSet& rs, const SupplierEntry& entry) {
    rs.setValue(kCode, entry.code);
    rs.setValue(kUnit, entry.unit);
    rs.setValue(kAddress, entry.address);
    rs.setValue(kPhone, entry.phone);
    rs.update();
}

}  // namespace

// The order here matches the screen's headers that follow 序号.
const QStringList& supplierListColumns() {
    static const QStringList columns = {kCode, kUnit, kAddress, kPhone};
    return columns;
}

std::optional<ListRows> supplierRowsAll(const Superseded& superseded) {
    return walkAllRows(store().rs_danwei(), supplierListColumns(), superseded);
}

std::optional<ListRows> supplierRowsContaining(const QString& column, const QString& boxText,
                                               const Superseded& superseded) {
    // The name box also finds by pinyin; code, address and phone match their text only.
    return walkRowsContaining(store().rs_danwei(), supplierListColumns(),
                              static_cast<int>(supplierListColumns().size()), column, boxText, superseded,
                              column == kUnit ? BoxMatch::NameOrPinyin : BoxMatch::Exact);
}

// This commits nothing on its own: the caller's transaction commits the new row and its log entry
// together.
void appendSupplier(const SupplierEntry& entry) {
    RecordSet& rs = store().rs_danwei();
    rs.addNew();
    writeEntry(rs, entry);
    logSupplierAdded();
}

SupplierResult danwei_tianjia(const SupplierEntry& entry, SupplierScreen& screen) {
    SupplierResult result = SupplierResult::Done;
    // Any empty box refuses the add with a message and leaves the books untouched.
    if (entry.code.isEmpty() || entry.unit.isEmpty() || entry.address.isEmpty() || entry.phone.isEmpty()) {
        prompts().message(QStringLiteral("输入信息不完整！"), QString());
        result = SupplierResult::Refused;
    } else {
        screen.busyLockOn();
        try {
            WritingScope writing;
            Transaction tx(store());
            appendSupplier(entry);
            tx.commit();
        } catch (const StoreError& e) {
            tellStoreFailure(e);
            result = SupplierResult::StoreFailed;
        }
        if (result == SupplierResult::Done) {
            screen.emptyBoxes();
            prompts().message(QStringLiteral("信息录入成功！"), QString());
        }
    }
    // Every path, the refused one included, ends by unlocking and relisting every supplier.
    screen.busyLockOff();
    screen.listAll();
    return result;
}

SupplierResult danwei_xiugai(const QString& pickedPosition, const SupplierEntry& entry,
                             SupplierScreen& screen) {
    // With no pick, nothing is written, no message is shown and the list is not reloaded.
    if (pickedPosition.isEmpty()) return SupplierResult::Ignored;
    try {
        WritingScope writing;
        Transaction tx(store());
        RecordSet& rs = store().rs_danwei();
        rs.setAbsolutePosition(pickedPosition.toInt());
        // The row is described before it is overwritten, so the log entry can record what it held.
        const QString before = describeCurrentRow(rs);
        writeEntry(rs, entry);
        logSupplierModified(before);
        tx.commit();
    } catch (const StoreError& e) {
        tellStoreFailure(e);
        screen.listAll();
        return SupplierResult::StoreFailed;
    }
    prompts().message(QStringLiteral("信息修改成功！"), QString());
    screen.listAll();
    return SupplierResult::Done;
}

SupplierResult danwei_shanchu(const QList<int>& tickedPositions, SupplierScreen& screen) {
    // Highest positions first, so the positions still to be visited stay valid.
    QList<int> positions = tickedPositions;
    // For example, ticks at positions 2, 5 and 3 are deleted in the order 5, 3, 2.
    std::sort(positions.begin(), positions.end(), std::greater<int>());
    try {
        WritingScope writing;
        Transaction tx(store());
        RecordSet& rs = store().rs_danwei();
        for (int position : positions) {
            rs.setAbsolutePosition(position);
            // The deletion is logged while the row is still current, before deleteCurrent removes
            // it.
            logSupplierDeleted();
            rs.deleteCurrent();
        }
        // All deletions commit together, and a failure partway rolls back every one. An empty tick
        // list commits nothing and still shows the success message.
        tx.commit();
    } catch (const StoreError& e) {
        tellStoreFailure(e);
        screen.listAll();
        return SupplierResult::StoreFailed;
    }
    prompts().message(QStringLiteral("删除信息成功！"), QString());
    screen.listAll();
    return SupplierResult::Done;
}

// Leaves the record set on the given row. A failure to move or read throws StoreError to the
// caller.
SupplierEntry supplierAt(int position) {
    RecordSet& rs = store().rs_danwei();
    rs.setAbsolutePosition(position);
    return {rs.text(kCode), rs.text(kUnit), rs.text(kAddress), rs.text(kPhone)};
}

}  // namespace tarvento
