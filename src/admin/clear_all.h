#pragma once
// Emptying the trading books from the back office (module 后台数据库管理). Logic only.

#include "store/recordset.h"

namespace tarvento {

// houtai_qingkong: mode 0 deletes every record of the set's table; mode 1 sets the four totals of
// every dealer record to 0. Runs inside the caller's transaction.
void houtai_qingkong(RecordSet& rs, int mode);

// The two gates of clear-all: the question "确认要删除此行吗？" and then the password prompt (masked,
// compared with the password setting; "密码错误，请确认！" on a mismatch). True to go ahead.
bool clearAllConfirmed();

// With the books held by this PC alone ("还有其他电脑在使用账本：…" while other PCs are connected to
// the books' server, and nothing cleared), makes a safety copy of the live books (beifen/...-清空前) and then empties the goods-received,
// sold-goods, stock and freight books and zeroes the dealers' four totals, in one unit of work; without
// the safety copy nothing is cleared and the user is told why: a failure is told to the user and leaves every
// book as it was. True when the books were cleared; the success message is the caller's, once its views are
// refilled.
bool clearAllBooks();

}  // namespace tarvento
