#pragma once
// The rows of the main screen's three lists (module 主界面LV初始化), read from the shared record sets.

#include <QStringList>
#include <vector>

#include "common/text_rows.h"

namespace tarvento {

using ListRows = TextRows;

constexpr int kMainListCap = 50;

// Every memo in the memo record set's order: 关键词, 提示时间.
ListRows memoSummaryRows();

struct StockLists {
    ListRows bestSellers;  // by 销售量, highest first: 编码, 名称, 销售量
    ListRows lowStock;     // by 库存量, lowest first: 编码, 名称, 库存量, 库存均价
};

// The first 50 articles of each order. Leaves the stock summary re-opened by ascending 库存量, so
// every later pass over it visits the articles in that order.
StockLists mainStockLists();

}  // namespace tarvento
