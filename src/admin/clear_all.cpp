/*
 * Clears the trading books from the back office in a fixed order. The caller runs
 * clearAllConfirmed first, which asks a yes/no question and then for the password; only when both
 * pass does it call clearAllBooks. clearAllBooks holds the books for this PC alone, makes a safety
 * copy, and then, through houtai_qingkong, empties four record sets and zeroes the dealers' totals
 * inside one transaction.
 */
#include "admin/clear_all.h"

#include "admin/safety_copy.h"
#include "admin/safety_texts.h"
#include "admin/seats.h"
#include "common/pump.h"
#include "common/seams.h"
#include "oplog/operation_entries.h"
#include "shell/password.h"
#include "store/store.h"

namespace tarvento {

void houtai_qingkong(RecordSet& rs, int mode) {
    // An empty set is left alone, so moveFirst is never called on it.
    if (rs.recordCount() == 0) return;
    // Any mode other than 1 deletes the whole table, not only mode 0.
    if (mode != 1) {
        store().deleteAllRows(rs.table());
        return;
    }
    // A dealer keeps its name, its details and its balance; only what it bought and owes starts over.
    static const char* const totals[] = {"销售数量", "销售利润", "货款已付金额", "货款未付金额"};
    rs.moveFirst();
    while (!rs.eof()) {
        for (const char* column : totals) rs.setValue(QString::fromUtf8(column), 0);
        rs.update();
        rs.moveNext();
        pump();
    }
}

bool clearAllConfirmed() {
    if (!prompts().question(QStringLiteral("确认要删除此行吗？"), QString())) return false;
    const QString typed = prompts().input(QStringLiteral("请输入密码，然后才有权限清空数据库"), true);
    if (typed.isEmpty() || !passwordMatches(typed)) {
        prompts().message(QStringLiteral("密码错误，请确认！"), QString());
        return false;
    }
    return true;
}

bool clearAllBooks() {
    Store& s = store();
    // No other PC may write between the safety copy and the clear, nor work on books emptied under it.
    const BooksAlone alone(s);
    if (!alone.held()) {
        prompts().message(alone.refusal(), QString());
        return false;
    }
    QString why;
    if (!makeSafetyCopy(s, safety_texts::beforeClearAllSuffix(), &why)) {
        prompts().message(safety_texts::clearAllStoppedBySafetyCopy(why), QString());
        return false;
    }
    try {
        WritingScope writing;
        Transaction tx(s);
        // Taken before any set is emptied and passed to logClearAll, which runs before commit so
        // the log entry belongs to the same transaction.
        const QString cleared = clearAllCounts();
        houtai_qingkong(s.rs_ruku(), 0);
        houtai_qingkong(s.rs_chuku(), 0);
        houtai_qingkong(s.rs_zonghui(), 0);
        houtai_qingkong(s.rs_yunfei(), 0);
        houtai_qingkong(s.rs_xss(), 1);
        logClearAll(cleared);
        tx.commit();
    } catch (const StoreError& e) {
        prompts().message(QStringLiteral("数据删除失败！所有记录保持原样。\n") + e.text(), QString());
        return false;
    }
    return true;
}

}  // namespace tarvento
