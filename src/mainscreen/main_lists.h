#pragma once
// The rows of the main screen's three lists (module 主界面LV初始化), read from the shared record sets.

#include <QStringList>
#include <vector>

namespace tarvento {

using ListRows = std::vector<QStringList>;

// Every memo in the memo record set's order: 关键词, 提示时间.
ListRows memoSummaryRows();

// Re-opens the stock summary by quantity sold, highest first; the first 50: 编码, 名称, 销售量.
ListRows bestSellerRows();

// Re-opens the stock summary by stock quantity, lowest first, and leaves it in that order for every
// later pass; the first 50: 编码, 名称, 库存量, 库存均价.
ListRows lowStockRows();

constexpr int kMainListCap = 50;

}  // namespace tarvento
