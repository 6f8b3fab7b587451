/*
 * Builds operation-log entries from the current records of the shared record sets. Most entries go
 * to logOperation; backup, login, refused login and password reset go to logOperationAlone
 * instead. Each function reads whatever record its record set is positioned on, so the affected
 * record must be current at the call. The memo book, for example, calls after update and before
 * deleteCurrent. Goods entries take the stock after the change from the summary set's current 库存量
 * and work out the stock before from it. Dealer figures are kept as DealerFigures snapshots so
 * that repayments and corrections can log before→after pairs.
 */
#include "oplog/operation_entries.h"

#include <QDir>

#include "common/numbers.h"
#include "common/seams.h"
#include "common/store_failure.h"
#include "oplog/operations_log.h"
#include "store/store.h"

namespace tarvento {

namespace {

const QString kCode = QStringLiteral("编码");
const QString kName = QStringLiteral("名称");
const QString kStock = QStringLiteral("库存量");
const QString kQuantity = QStringLiteral("数量");
const QString kPayment = QStringLiteral("货款");
const QString kDealer = QStringLiteral("销售商");
const QString kPaid = QStringLiteral("货款已付金额");
const QString kOwed = QStringLiteral("货款未付金额");
const QString kBalance = QStringLiteral("余额");
const QString kUnpaid = QStringLiteral("未付款");

// Parts are joined by a full-width comma, as the log's note text.
QString joined(const QStringList& parts) {
    return parts.join(QStringLiteral("，"));
}

// Gives the column label, a space, and the two numberText values joined by an arrow, e.g. 进货价, old
// 5, new 6 gives 进货价 5→6 in numberText's format.
QString change(const QString& what, double before, double after) {
    return what + u' ' + numberText(before) + QStringLiteral("→") + numberText(after);
}

// The stock entry of a goods operation: code and name from `row`, figures from the summary row.
LogEntry goodsEntry(const QString& action, const RecordSet& row, double stockChange) {
    // The summary set's current record is taken to be this article, so the caller must have it
    // positioned there.
    const RecordSet& zonghui = store().rs_zonghui();
    const double after = zonghui.number(kStock);
    LogEntry e;
    e.action = action;
    e.code = row.text(kCode);
    e.name = row.text(kName);
    // The stock before is worked back from after and the change. A receipt of 10 that leaves 30 in
    // stock gives 20 before. A receipt deletion passes −10 as the change, so 20 left gives 30
    // before.
    e.stockBefore = after - stockChange;
    e.stockAfter = after;
    return e;
}

// Reads by 0-based row index through valueAt, so the record set's position is not moved. Only this
// path sets known; the early returns below give a default-constructed snapshot.
DealerFigures figuresOf(const RecordSet& xss, int index) {
    auto at = [&](const QString& column) { return xss.valueAt(index, xss.columnIndex(column)); };
    DealerFigures f;
    f.known = true;
    f.name = at(kDealer).toString();
    f.paid = leadingNumber(at(kPaid));
    f.owed = leadingNumber(at(kOwed));
    f.balance = leadingNumber(at(kBalance));
    return f;
}

void logRow(const QString& action, const RecordSet& rs, const QString& party, const QVariant& amount) {
    LogEntry e;
    e.action = action;
    e.party = party;
    e.amount = amount;
    // The note lists every column of the current row.
    e.note = describeCurrentRow(rs);
    logOperation(e);
}

}  // namespace

// Each column becomes "name value", in the order of the set's definition, joined by full-width
// commas.
QString describeCurrentRow(const RecordSet& rs) {
    QStringList parts;
    for (const ColumnDef& c : rs.def().columns) parts << c.name + u' ' + rs.text(c.name);
    return joined(parts);
}

void logReceiptAdded() {
    const RecordSet& ruku = store().rs_ruku();
    const double quantity = ruku.number(kQuantity);
    const double price = ruku.number(QStringLiteral("进货价"));
    LogEntry e = goodsEntry(QStringLiteral("入库登记"), ruku, quantity);
    e.party = ruku.text(QStringLiteral("单位"));
    e.quantity = quantity;
    e.amount = price * quantity;
    e.note = joined({QStringLiteral("进货价 ") + ruku.text(QStringLiteral("进货价")), ruku.text(kPayment)});
    logOperation(e);
}

void logReceiptModified(double oldPrice, qint64 oldQuantity, double stockBefore) {
    const RecordSet& ruku = store().rs_ruku();
    const double quantity = ruku.number(kQuantity);
    const double price = ruku.number(QStringLiteral("进货价"));
    // A change of 0 makes the stock before equal to the stock after, and the caller's stockBefore
    // then replaces it.
    LogEntry e = goodsEntry(QStringLiteral("入库修改"), ruku, 0);
    e.stockBefore = stockBefore;
    e.party = ruku.text(QStringLiteral("单位"));
    e.quantity = quantity;
    e.amount = price * quantity;
    e.note = joined({change(QStringLiteral("进货价"), oldPrice, price),
                     change(QStringLiteral("数量"), double(oldQuantity), quantity), ruku.text(kPayment)});
    logOperation(e);
}

void logReceiptDeleted() {
    const RecordSet& ruku = store().rs_ruku();
    const double quantity = ruku.number(kQuantity);
    LogEntry e = goodsEntry(QStringLiteral("入库删除"), ruku, -quantity);
    e.party = ruku.text(QStringLiteral("单位"));
    e.quantity = quantity;
    e.amount = ruku.number(QStringLiteral("进货价")) * quantity;
    e.note = joined({QStringLiteral("进货价 ") + ruku.text(QStringLiteral("进货价")),
                     QStringLiteral("进货日期 ") + ruku.text(QStringLiteral("进货日期"))});
    logOperation(e);
}

void logSaleFreight() {
    const RecordSet& yunfei = store().rs_yunfei();
    LogEntry e;
    e.action = QStringLiteral("销售运费");
    e.amount = yunfei.number(QStringLiteral("运费"));
    logOperation(e);
}

void logSaleLine() {
    Store& s = store();
    const RecordSet& basket = s.rs_lanzi();
    const RecordSet& sold = s.rs_chuku();
    const RecordSet& xss = s.rs_xss();
    const double quantity = basket.number(QStringLiteral("销售数量"));
    const double price = basket.number(QStringLiteral("销售价"));
    // Only the exact text 未付款 counts as unpaid.
    const bool unpaid = basket.text(kPayment) == kUnpaid;
    LogEntry e = goodsEntry(QStringLiteral("销售出库"), basket, -quantity);
    e.party = basket.text(kDealer);
    e.quantity = quantity;
    e.amount = quantity * price;
    const double owed = xss.number(kOwed);
    e.owedAfter = owed;
    // An unpaid sale raised the amount owed by quantity × price. With 500 owed after selling 10 at
    // 20, the amount owed before is 300. A sale of any other payment status leaves the amount owed
    // unchanged.
    e.owedBefore = unpaid ? owed - quantity * price : owed;
    e.note =
        joined({QStringLiteral("销售价 ") + basket.text(QStringLiteral("销售价")),
                QStringLiteral("库存均价 ") + sold.text(QStringLiteral("库存均价")), basket.text(kPayment)});
    logOperation(e);
}

DealerFigures currentDealerFigures() {
    const RecordSet& xss = store().rs_xss();
    // Positions are 1-based, so a position below 1 means there is no current dealer; otherwise the
    // index is position − 1.
    if (xss.absolutePosition() < 1) return {};
    return figuresOf(xss, xss.absolutePosition() - 1);
}

DealerFigures dealerFiguresAt(int position) {
    const RecordSet& xss = store().rs_xss();
    // Anything outside 1..recordCount gives the default snapshot instead of reading outside the
    // set.
    if (position < 1 || position > xss.recordCount()) return {};
    return figuresOf(xss, position - 1);
}

void logRepayment(const DealerFigures& before, double amount, int settledLines) {
    // The before snapshot is taken by the caller ahead of the repayment; the after snapshot is
    // read here from the current dealer.
    const DealerFigures after = currentDealerFigures();
    LogEntry e;
    e.action = QStringLiteral("还款");
    e.party = after.name;
    e.amount = amount;
    e.owedBefore = before.owed;
    e.owedAfter = after.owed;
    e.note = joined({QStringLiteral("销账 %1 笔").arg(settledLines),
                     change(QStringLiteral("已付"), before.paid, after.paid),
                     change(QStringLiteral("余额"), before.balance, after.balance)});
    logOperation(e);
}

void logDealerCorrected(const DealerFigures& before) {
    const DealerFigures after = currentDealerFigures();
    LogEntry e;
    e.action = QStringLiteral("销售商修改");
    e.party = after.name;
    e.owedBefore = before.owed;
    e.owedAfter = after.owed;
    QStringList notes;
    // The old name goes into the note only when the name has changed.
    if (before.name != after.name) notes << QStringLiteral("原名 ") + before.name;
    notes << change(QStringLiteral("已付"), before.paid, after.paid)
          << change(QStringLiteral("余额"), before.balance, after.balance)
          << QStringLiteral("资料 ") + store().rs_xss().text(QStringLiteral("销售商基本资料"));
    e.note = joined(notes);
    logOperation(e);
}

void logDealerDeleted() {
    const RecordSet& xss = store().rs_xss();
    const DealerFigures before = currentDealerFigures();
    LogEntry e;
    e.action = QStringLiteral("销售商删除");
    e.party = before.name;
    e.owedBefore = before.owed;
    e.note = describeCurrentRow(xss);
    logOperation(e);
}

void logReturn() {
    Store& s = store();
    const RecordSet& chuku = s.rs_chuku();
    const double quantity = chuku.number(kQuantity);
    const double price = chuku.number(QStringLiteral("销售价"));
    LogEntry e = goodsEntry(QStringLiteral("客户退货"), chuku, quantity);
    e.party = chuku.text(kDealer);
    e.quantity = quantity;
    e.amount = quantity * price;
    const double owed = s.rs_xss().number(kOwed);
    e.owedAfter = owed;
    // Here the test is the reverse of a sale's: only 已付款 counts as paid. Returning a line in any
    // other status lowered the amount owed, so the amount before is the amount after plus quantity
    // × price.
    e.owedBefore = chuku.text(kPayment) == QStringLiteral("已付款") ? owed : owed + quantity * price;
    e.note = joined({QStringLiteral("销售价 ") + chuku.text(QStringLiteral("销售价")), chuku.text(kPayment),
                     QStringLiteral("销售日期 ") + chuku.text(QStringLiteral("销售日期"))});
    logOperation(e);
}

void logSoldLineCorrected(const QString& before) {
    const RecordSet& chuku = store().rs_chuku();
    LogEntry e;
    e.action = QStringLiteral("售出记录修改");
    e.code = chuku.text(kCode);
    e.name = chuku.text(kName);
    e.party = chuku.text(kDealer);
    e.quantity = chuku.number(kQuantity);
    // The amount is the corrected line's quantity times its 销售价, read after the correction.
    e.amount = chuku.number(kQuantity) * chuku.number(QStringLiteral("销售价"));
    e.note = QStringLiteral("原记录：") + before;
    logOperation(e);
}

void logSupplierAdded() {
    const RecordSet& rs = store().rs_danwei();
    logRow(QStringLiteral("供应商登记"), rs, rs.text(QStringLiteral("单位")), QVariant());
}

void logSupplierModified(const QString& before) {
    const RecordSet& rs = store().rs_danwei();
    LogEntry e;
    e.action = QStringLiteral("供应商修改");
    e.party = rs.text(QStringLiteral("单位"));
    // The note gives the row as it is now, then the caller's text for the row as it was.
    e.note = describeCurrentRow(rs) + QStringLiteral("；原记录：") + before;
    logOperation(e);
}

void logSupplierDeleted() {
    const RecordSet& rs = store().rs_danwei();
    logRow(QStringLiteral("供应商删除"), rs, rs.text(QStringLiteral("单位")), QVariant());
}

void logExpenseAdded() {
    const RecordSet& rs = store().rs_kaizhi();
    logRow(QStringLiteral("开支登记"), rs, QString(), rs.number(QStringLiteral("价钱")));
}

void logExpenseDeleted() {
    const RecordSet& rs = store().rs_kaizhi();
    logRow(QStringLiteral("开支删除"), rs, QString(), rs.number(QStringLiteral("价钱")));
}

void logMemoAdded() {
    logRow(QStringLiteral("备忘录添加"), store().rs_beiwanglu(), QString(), QVariant());
}

void logMemoDeleted() {
    logRow(QStringLiteral("备忘录删除"), store().rs_beiwanglu(), QString(), QVariant());
}

// Counts the records of the five sets as they stand when called. logClearAll only stores the text
// it is given, so the counts can be taken before the records are cleared.
QString clearAllCounts() {
    Store& s = store();
    return QStringLiteral("清空入库 %1 条，出库 %2 条，总汇 %3 条，运费 %4 条；%5 个销售商的合计归零")
        .arg(s.rs_ruku().recordCount())
        .arg(s.rs_chuku().recordCount())
        .arg(s.rs_zonghui().recordCount())
        .arg(s.rs_yunfei().recordCount())
        .arg(s.rs_xss().recordCount());
}

void logClearAll(const QString& counts) {
    LogEntry e;
    e.action = QStringLiteral("清空所有记录");
    e.note = counts;
    logOperation(e);
}

void logBackup(const QString& folder) {
    LogEntry e;
    e.action = QStringLiteral("数据备份");
    // Separators are shown the platform's way, e.g. C:/data becomes C:\data on Windows.
    e.note = QDir::toNativeSeparators(folder);
    logOperationAlone(e);
}

void logRestore(const QString& folder) {
    LogEntry e;
    e.action = QStringLiteral("数据恢复");
    e.note = QDir::toNativeSeparators(folder);
    logOperation(e);
}

void logLogin(const QString& user) {
    LogEntry e;
    e.action = QStringLiteral("登录");
    e.party = user;
    // A failed write here is caught and told, and the login goes on; the other log functions let
    // StoreError reach their caller.
    try {
        logOperationAlone(e);
    } catch (const StoreError& error) {
        prompts().message(QStringLiteral("操作日志无法写入，修好之前每一项保存都会失败：") + error.text(),
                          kStoreFailureTitle);
    }
}

void logLoginRefused() {
    // Not what was typed: a password typed into the wrong box must not end up in the log.
    LogEntry e;
    // The entry carries no party at all, only the action.
    e.action = QStringLiteral("登录失败");
    try {
        logOperationAlone(e);
    } catch (const StoreError&) {
        // The refusal is told anyway; a broken log is told at the next login that goes through.
    }
}

void logPasswordChanged(const QString& user) {
    LogEntry e;
    e.action = QStringLiteral("修改密码");
    e.party = user;
    logOperation(e);
}

void logPasswordReset(const QString& user) {
    LogEntry e;
    e.action = QStringLiteral("重置密码");
    e.party = user;
    // Marks that the reset came from the command-line option rather than from a screen.
    e.note = QStringLiteral("命令行 --reset-password");
    logOperationAlone(e);
}

}  // namespace tarvento
