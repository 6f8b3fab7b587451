#pragma once
// The operations log: one row for each operation that wrote the books, and for each login, backup
// and restore. It lives in its own file, rizhi.db in the program's folder (not in data/ and in no
// backup, so neither a restore nor a clear-all touches it). The store attaches it to its one handle
// as "rizhi", so an entry is written inside the operation's own Transaction: it commits with the
// operation or rolls back with it, and an entry that cannot be written fails the operation like any
// other store error. The log therefore never misses a write that landed. Every entry carries the
// name of the seat that wrote it (the [server] seat= setting of the program folder, by default the
// PC's host name), so the entries of several PCs on one set of books tell apart.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "store/schema.h"

namespace tarvento {

class Store;

inline const QString kOperationsLogFile = QStringLiteral("rizhi.db");
inline const QString kOperationsLogSchema = QStringLiteral("rizhi");

// One entry. Numbers left empty (an invalid QVariant) mean "does not apply".
struct LogEntry {
    QString action;                    // 操作: "入库登记", "销售出库", "还款", ...
    QString code;                      // 货品编码
    QString name;                      // 货品名称
    QString party;                     // the supplier or the dealer
    QVariant quantity;                 // 数量
    QVariant amount;                   // 金额
    QVariant stockBefore, stockAfter;  // the article's 库存量 around the operation
    QVariant owedBefore, owedAfter;    // the dealer's 货款未付金额 around the operation
    QString note;                      // 说明: whatever else tells the operation apart
};

// The log's table as the store's engine writes and reads it (its row id is the entry's number 序号).
const TableDef& operationsLogTable();

// Sets up a freshly attached log file: journal and sync as the data files, the table and its index,
// and the columns a log begun by an earlier version lacks (their old entries read empty). Reads the
// seat's name from the settings. Throws StoreError. Called by the store when it attaches the file.
void prepareOperationsLog(Store& s);

// Appends an entry inside the running Transaction (time from the clock). Throws StoreError when the
// log cannot take it: the caller's operation then rolls back as on any store failure.
void logOperation(const LogEntry& entry);
// The same for what is no write of the books itself (a login, a backup): its own unit of work.
void logOperationAlone(const LogEntry& entry);

// The cells of the log screen's rows, newest first: 时间, 操作, 货品编码, 货品名称, 单位/销售商, 数量,
// 金额, 变动前, 变动后, 说明, 电脑. `from` and `to` are "yyyy-MM-dd" days, both included (empty: no bound);
// `keyword` must occur in one of the texts (empty: every entry). Throws StoreError.
std::vector<QStringList> operationsLogRows(const QString& from, const QString& to, const QString& keyword);

// The log as a table of the books' database on a server (store/server_schema.h tells how its types
// keep the file's values): the file's columns under the same names, text collate "C", each number
// as double precision beside its "<column>_text", a row id "rowid" and 序号 always equal to it, and
// the index on 时间. The statements create only what is missing, so a log that outlived its books
// on the server is kept.
QStringList serverOperationsLogCreateSql();

}  // namespace tarvento
