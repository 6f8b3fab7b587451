#include "dealers/dealer_ledger.h"

#include "common/numbers.h"
#include "common/pump.h"
#include "common/seams.h"
#include "common/store_failure.h"
#include "oplog/operation_entries.h"
#include "store/picked_rows.h"
#include "store/queries.h"
#include "store/store.h"

namespace tarvento {
namespace {

const QString kName = QStringLiteral("销售商");
const QString kPaid = QStringLiteral("货款已付金额");
const QString kUnpaid = QStringLiteral("货款未付金额");
const QString kBalance = QStringLiteral("余额");
const QString kDetails = QStringLiteral("销售商基本资料");

// After a failed write: a value refused before it reached the file would otherwise stay pending in
// the set and be saved by its next move.
void discardUnsaved() {
    try {
        store().rs_xss().reopen();
    } catch (const StoreError&) {
    }
}

// The dealer the boxes were filled from is locked, and when another seat has changed what the edit
// writes over since (a sale or a repayment moves the paid and unpaid amounts, an edit any of them),
// the boxes no longer start from what the books hold and must not be written back.
void lockPickedDealer(int position) {
    RecordSet& rs = store().rs_xss();
    std::vector<int> written;
    for (const QString& column : {kName, kPaid, kUnpaid, kBalance, kDetails}) written.push_back(rs.columnIndex(column));
    lockPickedRow(rs, pickRow(rs, position, written), written);
}

}  // namespace

void xssguanli_all(const std::function<void(int, const QStringList&)>& sink) {
    RecordSet& rs = store().rs_xss();
    rs.open(queries::xssByUnpaidDesc());
    if (rs.recordCount() == 0) return;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        sink(rs.absolutePosition(),
             {rs.text(kName), rs.text(kPaid), rs.text(kUnpaid), rs.text(kBalance), rs.text(kDetails)});
        pump();
    }
}

bool lv_xss_dianji(int position, DealerBoxes* boxes) {
    RecordSet& rs = store().rs_xss();
    if (rs.recordCount() == 0 || position < 1 || position > rs.recordCount()) return false;
    rs.moveFirst();
    rs.setAbsolutePosition(position);
    *boxes = {rs.text(kName), rs.text(kPaid), rs.text(kUnpaid), rs.text(kBalance), rs.text(kDetails)};
    pump();
    return true;
}

bool dealerBoxesComplete(const DealerBoxes& b) {
    return !b.name.trimmed().isEmpty() && !b.paid.trimmed().isEmpty() && !b.unpaid.trimmed().isEmpty() &&
           !b.details.trimmed().isEmpty();
}

bool writeDealerBoxes(int position, const DealerBoxes& b) {
    RecordSet& rs = store().rs_xss();
    if (rs.recordCount() == 0) return false;
    rs.moveFirst();
    if (position <= 0) return false;
    rs.setAbsolutePosition(position);
    rs.setValue(kName, b.name.trimmed());
    rs.setValue(kPaid, b.paid.trimmed());
    rs.setValue(kUnpaid, leadingNumber(b.unpaid.trimmed()));
    rs.setValue(kBalance, b.balance.trimmed());
    rs.setValue(kDetails, b.details.trimmed());
    rs.update();
    pump();
    return true;
}

EditOutcome confirmDealerEdit(int xss_weizhi, const DealerBoxes& boxes) {
    if (!dealerBoxesComplete(boxes)) {
        prompts().message(QStringLiteral("资料不齐全，请检查"), QString());
        return EditOutcome::Refused;
    }
    try {
        WritingScope writing;
        Transaction tx(store());
        lockPickedDealer(xss_weizhi);
        const DealerFigures before = dealerFiguresAt(xss_weizhi);
        if (!writeDealerBoxes(xss_weizhi, boxes)) return EditOutcome::NotWritten;
        logDealerCorrected(before);
        tx.commit();
    } catch (const StoreError& e) {
        discardUnsaved();
        tellOperationUndone(e);
        return EditOutcome::Failed;
    }
    prompts().message(QStringLiteral("完成请求！"), QString());
    return EditOutcome::Written;
}

bool xss_lv_shanchu(const std::vector<int>& tickedPositions) {
    try {
        WritingScope writing;
        Transaction tx(store());
        RecordSet& rs = store().rs_xss();
        // From the last row up: the positions of the rows still to come stay valid.
        for (auto it = tickedPositions.rbegin(); it != tickedPositions.rend(); ++it) {
            rs.setAbsolutePosition(*it);
            logDealerDeleted();
            rs.deleteCurrent();
            pump();
        }
        tx.commit();
    } catch (const StoreError& e) {
        discardUnsaved();
        tellOperationUndone(e);
        return false;
    }
    return true;
}

}  // namespace tarvento
