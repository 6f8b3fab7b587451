/*
 * The after-sales procedures on sold lines: listing them, reading one into the edit boxes, taking
 * one back, and correcting one. SaleDateOrder re-opens rs_chuku in sale-date order for the length
 * of each call, so the row numbers given out by shouhou_rows match those the other procedures are
 * later passed. positionNow and positionNowOrRefuse turn a shown row number and row id into the
 * line's position now. A return runs in one retried transaction across rs_chuku, rs_zonghui and
 * rs_xss. The two picked-line wrappers check the screen's input before anything is written.
 */
#include "returns/aftersales.h"

#include "common/numbers.h"
#include "common/pump.h"
#include "common/seams.h"
#include "common/store_failure.h"
#include "oplog/operation_entries.h"
#include "store/book_locks.h"
#include "store/columns.h"
#include "store/picked_rows.h"
#include "store/queries.h"
#include "store/store.h"

namespace tarvento {
namespace {

const QString kErrorTitle = QStringLiteral("出错提示");
const QString kCode = QStringLiteral("编码");
const QString kPrice = QStringLiteral("销售价");
const QString kQuantity = QStringLiteral("数量");
const QString kCost = QStringLiteral("库存均价");
const QString kDealer = QStringLiteral("销售商");
const QString kPayment = QStringLiteral("货款");

// Whatever happens in between, the sold-goods book ends on its whole table again.
class SaleDateOrder {
public:
    // The sale-date order holds from construction until the object leaves scope.
    SaleDateOrder() { store().rs_chuku().open(queries::chukuBySaleDate()); }
    // The StoreError is swallowed because a destructor that throws while another exception unwinds
    // would end the program.
    ~SaleDateOrder() {
        try {
            store().rs_chuku().openStartup();
        } catch (const StoreError&) {
        }
    }
    // Copying is deleted so that each scope re-opens the book once and restores it once.
    SaleDateOrder(const SaleDateOrder&) = delete;
    SaleDateOrder& operator=(const SaleDateOrder&) = delete;
};

}  // namespace

TextRows shouhou_rows(std::vector<qint64>* rowIds) {
    SaleDateOrder order;
    RecordSet& rs = store().rs_chuku();
    TextRows rows;
    // An empty book gives no rows, and reserve is never called with a zero count.
    if (rs.recordCount() == 0) return rows;
    // Nine cells per row: the position and the eight listed columns.
    rows.reserve(static_cast<size_t>(rs.recordCount()), 9);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int position = rs.absolutePosition();
        rows.addWhole(position);
        // Row ids go in the same order as the rows, so the i-th id belongs to the i-th listed
        // line.
        if (rowIds) rowIds->push_back(rs.rowIdAt(position - 1));
        for (const auto column : {chuku::code, chuku::name, chuku::avgCost, chuku::price, chuku::quantity,
                                  chuku::saleDate, chuku::dealer, chuku::payment})
            rs.appendCellTo(rows, position - 1, column.index);
        rows.endRow();
        pump();
    }
    return rows;
}

void shouhou_all(const std::function<void(int, const QStringList&)>& sink) {
    const TextRows rows = shouhou_rows();
    for (size_t r = 0; r < rows.size(); ++r) {
        QStringList cells = rows[r];
        // takeFirst removes the position cell, so the sink gets only the eight column cells; a
        // first cell of "3" is passed as position 3.
        const int position = cells.takeFirst().toInt();
        sink(position, cells);
    }
}

bool shouhou_dianji(int row, SoldLineBoxes* boxes, qint64 shownRowId) {
    SaleDateOrder order;
    RecordSet& rs = store().rs_chuku();
    // Rows out of range give false before the cursor moves; this covers row 0, which means nothing
    // is picked.
    row = positionNow(rs, row, shownRowId);
    if (rs.recordCount() == 0 || row < 1 || row > rs.recordCount()) return false;
    rs.setAbsolutePosition(row);
    *boxes = {rs.text(kPrice), rs.text(kQuantity), rs.text(kDealer), rs.text(kPayment)};
    pump();
    return true;
}

// The outcome stays Returned unless a branch sets another; a branch that refuses leaves its
// transaction uncommitted.
ReturnOutcome shouhou_tuihuo(int row, qint64 shownRowId) {
    Store& s = store();
    ReturnOutcome outcome = ReturnOutcome::Returned;
    // Set only once rs_xss has been re-opened on a filter, so only then is it put back below;
    // rs_zonghui is always put back.
    bool dealerReopened = false;
    try {
        SaleDateOrder order;
        RecordSet& chuku = s.rs_chuku();
        if (chuku.recordCount() == 0) {
            outcome = ReturnOutcome::NoLines;
        } else {
            chuku.setAbsolutePosition(positionNowOrRefuse(chuku, row, shownRowId));
            // A bad number returns before rs_zonghui or rs_xss is opened on a filter, so skipping
            // the restore at the end leaves no set filtered.
            if (!bookableNumber(chuku.number(kPrice)) || !bookableNumber(chuku.number(kQuantity))) {
                prompts().message(QStringLiteral("输入框有误，请检查！"), kErrorTitle);
                return ReturnOutcome::BadNumber;
            }
            WritingScope writing;
            retryingConflicts([&] {
                Transaction tx(s);
                // A try rolled back re-opens the book on its first row, with the others' lines taken in.
                const int at = positionNowOrRefuse(chuku, row, shownRowId);
                chuku.setAbsolutePosition(at);
                RecordSet& zonghui = s.rs_zonghui();
                RecordSet& xss = s.rs_xss();
                // The stock record is found by the sold line's code, and the first match is the
                // one updated.
                zonghui.open(queries::zonghuiCodeIs(chuku.text(kCode)));
                if (zonghui.recordCount() == 0) {
                    prompts().message(QStringLiteral("库存中找不到此物品，请检查"), kErrorTitle);
                    outcome = ReturnOutcome::NoStockRecord;
                } else {
                    zonghui.moveFirst();
                    // The dealer is looked up before the stock is touched: a refused return leaves both as
                    // they were.
                    dealerReopened = true;
                    xss.open(queries::xssNameIs(chuku.text(kDealer)));
                    if (xss.recordCount() == 0) {
                        prompts().message(QStringLiteral("库存中找不到销售商，请检查"), kErrorTitle);
                        outcome = ReturnOutcome::NoDealer;
                    } else {
                        xss.moveFirst();
                        // The totals are moved from what the books hold now, and the line must still be
                        // there: another seat may have taken it back already.
                        zonghui.lockRows({zonghui.rowIdAt(0)});
                        xss.lockRows({xss.rowIdAt(0)});
                        chuku.lockRows({chuku.rowIdAt(at - 1)});
                        const double quantity = chuku.number(kQuantity);
                        const double price = chuku.number(kPrice);
                        const double cost = chuku.number(kCost);

                        // For example, taking back 3 from a record with stock 10 and sales 5
                        // leaves stock 13 and sales 2.
                        zonghui.setValue(QStringLiteral("库存量"),
                                         zonghui.number(QStringLiteral("库存量")) + quantity);
                        zonghui.setValue(QStringLiteral("销售量"),
                                         zonghui.number(QStringLiteral("销售量")) - quantity);
                        zonghui.update();

                        // With a price of 12, a cost of 8 and a quantity of 3, profit drops by 12,
                        // and the paid or unpaid amount, chosen by the line's 货款 text, drops by
                        // 36.
                        xss.setValue(QStringLiteral("销售利润"),
                                     xss.number(QStringLiteral("销售利润")) - (price - cost) * quantity);
                        const QString amountColumn = chuku.text(kPayment) == QStringLiteral("已付款")
                                                         ? QStringLiteral("货款已付金额")
                                                         : QStringLiteral("货款未付金额");
                        xss.setValue(amountColumn, xss.number(amountColumn) - price * quantity);
                        xss.setValue(QStringLiteral("销售数量"),
                                     xss.number(QStringLiteral("销售数量")) - quantity);
                        xss.update();

                        // The return is logged while the cursor still stands on the line, before
                        // deleteCurrent removes it.
                        logReturn();
                        chuku.deleteCurrent();
                        pump();
                        // Commit is the last step, so a StoreError thrown anywhere above leaves
                        // the transaction uncommitted.
                        tx.commit();
                    }
                }
            });
        }
    } catch (const StoreError& e) {
        // A StoreError escaping the retries turns into Failed, and the user is told the operation
        // was undone.
        outcome = ReturnOutcome::Failed;
        tellOperationUndone(e);
    }
    // The plain record sets again, as after every return.
    try {
        // The sets are restored after every outcome; a failure here is swallowed so that the
        // outcome already set is still returned.
        if (dealerReopened) s.rs_xss().openStartup();
        s.rs_zonghui().openStartup();
    } catch (const StoreError&) {
    }
    return outcome;
}

ReturnOutcome returnPickedLine(int xuanzhong_weizhi, qint64 shownRowId) {
    // 0 is what the screen holds when no row is picked.
    if (xuanzhong_weizhi == 0) {
        prompts().message(QStringLiteral("没有选择，请检查！"), kErrorTitle);
        return ReturnOutcome::NothingPicked;
    }
    return shouhou_tuihuo(xuanzhong_weizhi, shownRowId);
}

void shouhou_xiugai(int row, const SoldLineBoxes& boxes, qint64 shownRowId) {
    SaleDateOrder order;
    RecordSet& rs = store().rs_chuku();
    // An empty book returns silently, with nothing written and nothing logged.
    if (rs.recordCount() == 0) return;
    row = positionNowOrRefuse(rs, row, shownRowId);
    rs.setAbsolutePosition(row);
    // The line must still be there (another seat may have taken it back), and stays as it is until
    // the correction is written.
    if (store().inTransaction()) rs.lockRows({rs.rowIdAt(row - 1)});
    // The old state is captured before the writes so the log can show it beside the corrected
    // line.
    const QString before = describeCurrentRow(rs);
    // The boxes are written as text, unchecked here; the checks are made in correctPickedLine.
    rs.setValue(kPrice, boxes.price);
    rs.setValue(kQuantity, boxes.quantity);
    rs.setValue(kDealer, boxes.dealer);
    rs.setValue(kPayment, boxes.payment);
    rs.update();
    logSoldLineCorrected(before);
    pump();
}

CorrectionOutcome correctPickedLine(int xuanzhong_weizhi, const SoldLineBoxes& boxes, qint64 shownRowId) {
    if (xuanzhong_weizhi == 0) {
        prompts().message(QStringLiteral("没有选择，请检查！"), kErrorTitle);
        return CorrectionOutcome::NothingPicked;
    }
    // A box holding only spaces counts as empty.
    if (boxes.price.trimmed().isEmpty() || boxes.quantity.trimmed().isEmpty() ||
        boxes.dealer.trimmed().isEmpty() || boxes.payment.trimmed().isEmpty()) {
        prompts().message(QStringLiteral("输入框有误，请检查！"), kErrorTitle);
        return CorrectionOutcome::EmptyBox;
    }
    // A sold line's price and quantity are those of the sales screen's boxes, which type no sign.
    if (!bookableNumber(boxes.price) || !bookableNumber(boxes.quantity)) {
        prompts().message(QStringLiteral("输入框有误，请检查！"), kErrorTitle);
        return CorrectionOutcome::BadNumber;
    }
    try {
        WritingScope writing;
        // Each try opens a fresh transaction and re-finds the line by its row id.
        retryingConflicts([&] {
            Transaction tx(store());
            shouhou_xiugai(xuanzhong_weizhi, boxes, shownRowId);
            tx.commit();
        });
    } catch (const StoreError& e) {
        tellOperationUndone(e);
        return CorrectionOutcome::Failed;
    }
    return CorrectionOutcome::Written;
}

}  // namespace tarvento
