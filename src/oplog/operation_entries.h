#pragma once
// One call for each kind of operation that the operations log records, made inside the operation's
// own Transaction right after its writes (or, for a deleted row, right before the row goes). Each
// reads what it records from the rows the operation stands on, so the call sites stay one line:
// the figures after are those rows as written, the figures before are the same rows less the change
// the operation made. Every call throws StoreError when the log cannot take the entry.

#include <QString>

namespace tarvento {

class RecordSet;

// "列 值，列 值，...": a whole row of a record set, for entries about suppliers, expenses, memos and
// the state of a row before a correction.
QString describeCurrentRow(const RecordSet& rs);

// Goods receipts. rs_ruku stands on the receipt, rs_zonghui on the article's summary row as written.
void logReceiptAdded();
void logReceiptModified(double oldPrice, qint64 oldQuantity, double stockBefore);
void logReceiptDeleted();  // before the receipt is deleted; rs_zonghui already lowered

// A sale: the freight row (rs_yunfei on it), then each line after it is written (rs_lanzi on the
// basket line, rs_chuku on the sold line, rs_zonghui on the article, rs_xss on the dealer).
void logSaleFreight();
void logSaleLine();

// Dealers: their figures before an operation (rs_xss's current row or the row at a position).
struct DealerFigures {
    bool known = false;
    QString name;
    double paid = 0, owed = 0, balance = 0;
};
DealerFigures currentDealerFigures();
DealerFigures dealerFiguresAt(int position);
// rs_xss stands on the dealer as written.
void logRepayment(const DealerFigures& before, double amount, int settledLines);
void logDealerCorrected(const DealerFigures& before);
void logDealerDeleted();  // before the dealer is deleted

// After-sales: a return before the sold line is deleted (rs_chuku on it, rs_zonghui and rs_xss
// already written); a sold line corrected (rs_chuku on it as written).
void logReturn();
void logSoldLineCorrected(const QString& before);

// Suppliers, expenses and memos: rs_danwei / rs_kaizhi / rs_beiwanglu on the row (after an add or
// a change, before a delete).
void logSupplierAdded();
void logSupplierModified(const QString& before);
void logSupplierDeleted();
void logExpenseAdded();
void logExpenseDeleted();
void logMemoAdded();
void logMemoDeleted();

// The back office.
QString clearAllCounts();  // what clear-all is about to empty, read before it starts
void logClearAll(const QString& counts);
void logBackup(const QString& folder);   // its own unit of work, after the copy
void logRestore(const QString& folder);  // inside the restore's unit of work

// The login, in its own unit of work. A log that cannot be written does not keep the owner out of
// the books: the user is told that every save will fail until the log file is mended.
void logLogin(const QString& user);
void logLoginRefused();  // a failed log write is not told here

// The shared password: changed in the back office (inside the change's unit of work) or reset from
// the command line (its own). Never the password itself.
void logPasswordChanged(const QString& user);
void logPasswordReset(const QString& user);

}  // namespace tarvento
