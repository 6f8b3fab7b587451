#pragma once
// The expense book 开支 through rs_kaizhi: entries added today, walks for the lists, the date range
// with its total, and the two deletes. Logic only; every write is one unit of work.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace tarvento {

// The cells of one list row: record position, 价钱, 用处, 日期, 备注.
using ExpenseRowSink = std::function<void(const QStringList&)>;

// 增加记录: "请填写完整" (titled "提示") when the amount or the purpose is empty; otherwise the entry
// is stored dated today, with the purpose and remark trimmed and "*" for an empty remark, and
// "数据录入成功" is shown. True when the entry was stored.
bool addExpense(const QString& amount, const QString& purpose, const QString& remark);

// 显示全部: every entry in record order.
void walkAllExpenses(const ExpenseRowSink& row);

// An entry is in the range when its date text lies between the two texts, both ends included;
// an empty end matches nothing.
bool inDateRange(const QString& date, const QString& from, const QString& to);

// 查询记录: the entries of the range in record order; returns the text of the total box,
// "本次查询，总金额为：" followed by the sum of their amounts (nothing after it when none matched).
QString walkExpensesInRange(const QString& from, const QString& to, const ExpenseRowSink& row);

// 删除打勾: deletes the entries at these record positions, highest first. No question, no message
// unless the store fails. True when they were deleted.
bool deleteExpensesAt(std::vector<int> positions);

// 删除查询: when both dates are given, asks "确认要删除查询的数据吗？<from>--<to>" and on Yes deletes
// every entry of the range, whatever the list shows. True when entries were deleted.
bool deleteExpenseRange(const QString& from, const QString& to);

}  // namespace tarvento
