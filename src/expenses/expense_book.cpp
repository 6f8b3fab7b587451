/*
 * Keeps the expense entries in rs_kaizhi. It adds one entry dated today, walks all entries or a
 * date range into a row sink, and deletes by record position or by range. Each walk starts at the
 * first record and calls pump after every record. Each write runs inside a WritingScope and a
 * Transaction whose commit is reached only after every step succeeded; a StoreError thrown before
 * that is shown with the step's message and becomes a false result.
 */
#include "expenses/expense_book.h"

#include <algorithm>

#include "common/numbers.h"
#include "common/pump.h"
#include "common/seams.h"
#include "oplog/operation_entries.h"
#include "store/store.h"

namespace tarvento {
namespace {

const QString kDate = QStringLiteral("日期");
const QString kPurpose = QStringLiteral("用处");
const QString kAmount = QStringLiteral("价钱");
const QString kRemark = QStringLiteral("备注");

// The first cell is the record's absolute position, which deleteExpensesAt later moves back to;
// the other cells follow the list's column order.
QStringList currentRow(const RecordSet& rs) {
    return {QString::number(rs.absolutePosition()), rs.text(kAmount), rs.text(kPurpose), rs.text(kDate),
            rs.text(kRemark)};
}

void tellStoreFailure(const QString& what, const StoreError& e) {
    prompts().message(what + QStringLiteral("\n") + e.text(), QString());
}

}  // namespace

bool addExpense(const QString& amount, const QString& purpose, const QString& remark) {
    if (amount.isEmpty() || purpose.isEmpty()) {
        prompts().message(QStringLiteral("请填写完整"), QStringLiteral("提示"));
        return false;
    }
    // An amount the box could not have typed counts as not filled in.
    if (!bookableNumber(amount)) {
        prompts().message(QStringLiteral("请填写完整"), QStringLiteral("提示"));
        return false;
    }
    const QString trimmedRemark = remark.trimmed();
    RecordSet& rs = store().rs_kaizhi();
    try {
        WritingScope writing;
        Transaction tx(store());
        rs.addNew();
        rs.setValue(kAmount, amount);
        rs.setValue(kPurpose, purpose.trimmed());
        rs.setValue(kDate, todayText());
        // A remark of only spaces trims to empty and is stored as "*", so this path never stores
        // an empty remark.
        rs.setValue(kRemark, trimmedRemark.isEmpty() ? QStringLiteral("*") : trimmedRemark);
        rs.update();
        // The log entry is written before the commit, inside the same transaction as the new
        // record.
        logExpenseAdded();
        tx.commit();
    } catch (const StoreError& e) {
        tellStoreFailure(QStringLiteral("数据录入失败！"), e);
        return false;
    }
    pump();
    prompts().message(QStringLiteral("数据录入成功"), QString());
    return true;
}

void walkAllExpenses(const ExpenseRowSink& row) {
    RecordSet& rs = store().rs_kaizhi();
    // Returns on an empty set before moveFirst is ever called.
    if (rs.recordCount() == 0) return;
    rs.moveFirst();
    while (!rs.eof()) {
        row(currentRow(rs));
        rs.moveNext();
        pump();
    }
}

bool inDateRange(const QString& date, const QString& from, const QString& to) {
    if (from.isEmpty() || to.isEmpty()) return false;
    // This is a plain text comparison, so it orders dates only when every text has the same
    // zero-padded layout; "9" sorts after "10" as text.
    return date >= from && date <= to;
}

QString walkExpensesInRange(const QString& from, const QString& to, const ExpenseRowSink& row) {
    RecordSet& rs = store().rs_kaizhi();
    bool any = false;
    double total = 0;
    if (rs.recordCount() > 0) {
        rs.moveFirst();
        while (!rs.eof()) {
            if (inDateRange(rs.text(kDate), from, to)) {
                row(currentRow(rs));
                total += rs.number(kAmount);
                any = true;
            }
            rs.moveNext();
            pump();
        }
    }
    const QString text = QStringLiteral("本次查询，总金额为：");
    // The sum is appended only when some entry matched, so an empty range shows the caption alone
    // rather than a zero.
    return any ? text + numberText(total) : text;
}

bool deleteExpensesAt(std::vector<int> positions) {
    if (positions.empty()) return false;
    // Highest first, so the positions still to be visited stay valid.
    std::sort(positions.begin(), positions.end(), std::greater<int>());
    RecordSet& rs = store().rs_kaizhi();
    try {
        WritingScope writing;
        Transaction tx(store());
        for (int position : positions) {
            // Example: ticked positions 2 and 5 are visited as 5, then 2.
            rs.setAbsolutePosition(position);
            logExpenseDeleted();
            rs.deleteCurrent();
            rs.update();
        }
        tx.commit();
    } catch (const StoreError& e) {
        tellStoreFailure(QStringLiteral("删除失败！开支记录保持原样。"), e);
        return false;
    }
    return true;
}

bool deleteExpenseRange(const QString& from, const QString& to) {
    if (from.isEmpty() || to.isEmpty()) return false;
    if (!prompts().question(QStringLiteral("确认要删除查询的数据吗？") + from + QStringLiteral("--") + to,
                            QString()))
        return false;
    RecordSet& rs = store().rs_kaizhi();
    // This is checked after the question, so an empty book still asks before returning false.
    if (rs.recordCount() == 0) return false;
    try {
        WritingScope writing;
        Transaction tx(store());
        rs.moveFirst();
        while (!rs.eof()) {
            if (inDateRange(rs.text(kDate), from, to)) {
                logExpenseDeleted();
                rs.deleteCurrent();
                rs.update();
            }
            rs.moveNext();
            pump();
        }
        tx.commit();
    } catch (const StoreError& e) {
        tellStoreFailure(QStringLiteral("删除失败！开支记录保持原样。"), e);
        return false;
    }
    return true;
}

}  // namespace tarvento
