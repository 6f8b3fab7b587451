#pragma once
// Emptying the trading books from the back office (module 后台数据库管理). Logic only.

#include "store/recordset.h"

namespace tarvento {

enum class ClearAllResult {
    Declined,       // "no" at the question: nothing happens
    WrongPassword,  // "密码错误，请确认！" was shown; nothing is deleted
    Failed,         // a store error was told to the user; every book is as it was
    Cleared,        // the goods and freight books are empty, the dealers' totals are 0
};

// houtai_qingkong: mode 0 deletes every record of the set's table; mode 1 sets the four totals of
// every dealer record to 0. Runs inside the caller's transaction.
void houtai_qingkong(RecordSet& rs, int mode);

// Asks "确认要删除此行吗？", then the password (masked, compared with the password setting), and
// then empties the goods-received, sold-goods, stock and freight books and zeroes the dealers'
// totals, all in one unit of work. The success message is the caller's, once its views are refilled.
ClearAllResult confirmAndClearAll();

}  // namespace tarvento
