/*
 * Reads, appends and deletes memos in the shared memo record set. Both writes run inside a
 * WritingScope and one Transaction, and each log entry is written inside that same transaction
 * before the commit.
 */
#include "memos/memo_book.h"

#include <algorithm>

#include "common/pump.h"
#include "oplog/operation_entries.h"
#include "store/store.h"

namespace tarvento {

std::vector<QStringList> memoRows() {
    RecordSet& rs = store().rs_beiwanglu();
    std::vector<QStringList> rows;
    const int count = rs.recordCount();
    rows.reserve(count);
    rs.moveFirst();
    // The walk stops at count or at end of file, whichever comes first.
    for (int n = 0; n < count && !rs.eof(); ++n) {
        rows.push_back({rs.text(QStringLiteral("关键词")), rs.text(QStringLiteral("提示时间")),
                        rs.text(QStringLiteral("详细内容"))});
        rs.moveNext();
    }
    return rows;
}

MemoAddResult addMemo(const QString& keyword, const QString& reminder, const QString& detail) {
    // The check runs before any store access, so refused input opens no transaction.
    if (keyword.isEmpty() || reminder.isEmpty() || detail.isEmpty()) return MemoAddResult::BoxEmpty;
    Store& s = store();
    WritingScope writing;
    Transaction tx(s);
    RecordSet& rs = s.rs_beiwanglu();
    rs.addNew();
    rs.setValue(QStringLiteral("关键词"), keyword);
    rs.setValue(QStringLiteral("提示时间"), reminder);
    rs.setValue(QStringLiteral("详细内容"), detail);
    rs.update();
    // Logged after update, so the description reads the saved new record, and before commit, so
    // the memo and its log entry commit together.
    logMemoAdded();
    tx.commit();
    pump();
    return MemoAddResult::Added;
}

void deleteMemos(std::vector<int> positions) {
    if (positions.empty()) return;
    // From the last to the first, so the positions still to come keep addressing their memos.
    std::sort(positions.begin(), positions.end(), std::greater<int>());
    Store& s = store();
    WritingScope writing;
    Transaction tx(s);
    RecordSet& rs = s.rs_beiwanglu();
    // Positions 1 and 3 are visited as 3 and then 1.
    for (int position : positions) {
        rs.setAbsolutePosition(position);
        // Logged before deleteCurrent, while the record being described is still the current one.
        logMemoDeleted();
        rs.deleteCurrent();
    }
    tx.commit();
}

}  // namespace tarvento
