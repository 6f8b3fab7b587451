#pragma once
// The memo book: every memo in record order, adding one, deleting ticked ones.

#include <QString>
#include <QStringList>
#include <vector>

namespace tarvento {

// Every memo from the first record: 关键词, 提示时间, 详细内容 (row N is record N).
std::vector<QStringList> memoRows();

enum class MemoAddResult { Added, BoxEmpty };
// Appends a memo exactly as typed; refuses when any of the three texts is empty. StoreError on a
// failed write (nothing is stored then).
MemoAddResult addMemo(const QString& keyword, const QString& reminder, const QString& detail);

// Deletes the memos at these record positions (1-based), from the last to the first, as one
// operation. StoreError when a write fails (nothing is deleted then).
void deleteMemos(std::vector<int> positions);

}  // namespace tarvento
