#include "dealers/repayment.h"

#include "common/numbers.h"
#include "common/pump.h"
#include "common/seams.h"
#include "common/store_failure.h"
#include "oplog/operation_entries.h"
#include "store/book_locks.h"
#include "store/picked_rows.h"
#include "store/queries.h"
#include "store/store.h"

namespace tarvento {
namespace {

// Money sums kept to the 15 digits the program shows, so 0.7 + 0.1 still covers a line of 0.8.
double tidy(double value) {
    return leadingNumber(numberText(value));
}

void refuseAmount() {
    prompts().message(QStringLiteral("输入数字有误"), QStringLiteral("提示"));
}

}  // namespace

Settlement xss_xiaozhang(double available, const QString& dealer) {
    Settlement result;
    RecordSet& rs = store().rs_chuku();
    rs.open(queries::chukuUnpaidOfDealerByPriceDesc(dealer));
    if (rs.recordCount() > 0) {
        result.hadUnpaidLines = true;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const double amount =
                tidy(rs.number(QStringLiteral("数量")) * rs.number(QStringLiteral("销售价")));
            if (available >= amount) {
                rs.setValue(QStringLiteral("货款"), QStringLiteral("已付款"));
                available = tidy(available - amount);
                result.report +=
                    QStringLiteral("编码：") + rs.text(QStringLiteral("编码")) + QStringLiteral(",") +
                    QStringLiteral("销售价：") + rs.text(QStringLiteral("销售价")) + QStringLiteral(",") +
                    QStringLiteral("数量：") + rs.text(QStringLiteral("数量")) + QStringLiteral(",") +
                    QStringLiteral("销售商：") + rs.text(QStringLiteral("销售商")) + QStringLiteral(",") +
                    QStringLiteral("还款成功！") + QStringLiteral("\r\n");
                rs.update();
            }
            pump();
        }
    }
    rs.openStartup();
    result.left = available;
    return result;
}

void showSettlementReport(const Settlement& settlement) {
    if (!settlement.hadUnpaidLines) return;
    prompts().message(settlement.report.isEmpty() ? QStringLiteral("没有销账成功！") : settlement.report,
                      QStringLiteral("本次还账，销账情况如下"));
}

RepaymentOutcome repay(const DealerBoxes& boxes, const QString& amountText, int xss_weizhi) {
    if (boxes.name.trimmed().isEmpty() || amountText.isEmpty()) {
        refuseAmount();
        return RepaymentOutcome::Refused;
    }
    // The amount box types no sign: a negative amount would raise what the dealer owes.
    if (!bookableNumber(amountText)) {
        refuseAmount();
        return RepaymentOutcome::Refused;
    }
    const double amount = leadingNumber(amountText.trimmed());
    if (leadingNumber(boxes.unpaid) < amount) {
        refuseAmount();
        return RepaymentOutcome::Refused;
    }
    if (xss_weizhi <= 0) return RepaymentOutcome::Refused;
    // The dealer row is written by the same rules as "确认修改": refuse here, before any line is settled.
    if (!dealerBoxesComplete(boxes)) {
        prompts().message(QStringLiteral("资料不齐全，请检查"), QString());
        return RepaymentOutcome::Refused;
    }

    // The totals the boxes were filled from, and the dealer's row, as the list showed them: a try the
    // server rolled back loads the dealers again, with the other seats' work in them.
    RecordSet& xss = store().rs_xss();
    const qint64 shownRowId = rowIdAtPosition(xss, xss_weizhi);
    double shownPaid = 0, shownUnpaid = 0;
    if (shownRowId != 0) {
        shownPaid = xss.numberAt(xss_weizhi - 1, xss.columnIndex(QStringLiteral("货款已付金额")));
        shownUnpaid = xss.numberAt(xss_weizhi - 1, xss.columnIndex(QStringLiteral("货款未付金额")));
    }

    Settlement settlement;
    bool owesLessNow = false;
    try {
        WritingScope writing;
        retryingConflicts([&] {
            Transaction tx(store());
            const int at = positionNowOrRefuse(xss, xss_weizhi, shownRowId);
            xss.setAbsolutePosition(at);
            // The same totals as the books hold them now (another seat may have sold to or taken money
            // from this dealer since): the boxes' texts are written back moved by what changed meanwhile.
            xss.lockRows({xss.rowIdAt(at - 1)});
            const double paidMeanwhile = tidy(xss.number(QStringLiteral("货款已付金额")) - shownPaid);
            const double unpaidMeanwhile = tidy(xss.number(QStringLiteral("货款未付金额")) - shownUnpaid);
            // Another seat's repayment may have settled part of what the boxes show as owed.
            owesLessNow = tidy(leadingNumber(boxes.unpaid) + unpaidMeanwhile) < amount;
            if (owesLessNow) return;

            const DealerFigures before = currentDealerFigures();
            const double available = tidy(xss.number(QStringLiteral("余额")) + amount);
            settlement = xss_xiaozhang(available, boxes.name.trimmed());
            const double settled = tidy(available - settlement.left);

            DealerBoxes after = boxes;
            after.unpaid = numberText(tidy(leadingNumber(boxes.unpaid) + unpaidMeanwhile - amount));
            after.paid = numberText(tidy(settled + leadingNumber(boxes.paid) + paidMeanwhile));
            after.balance = numberText(settlement.left);
            writeDealerBoxes(at, after);
            logRepayment(before, amount, int(settlement.report.count(QStringLiteral("\r\n"))));
            tx.commit();
        });
    } catch (const StoreError& e) {
        // A write refused before it reached the file leaves its values pending in the set: re-open
        // both, the sold-goods book on its whole table as after any repayment.
        try {
            store().rs_xss().reopen();
            store().rs_chuku().openStartup();
        } catch (const StoreError&) {
        }
        tellOperationUndone(e);
        return RepaymentOutcome::Failed;
    }
    if (owesLessNow) {
        refuseAmount();
        return RepaymentOutcome::Refused;
    }
    showSettlementReport(settlement);
    prompts().message(QStringLiteral("完成请求！"), QString());
    return RepaymentOutcome::Written;
}

}  // namespace tarvento
