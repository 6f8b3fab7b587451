// Repayment: whole lines settled dearest first, the rest carried as balance, and the repayment
// written as one unit with the dealer row.
#include "dealers/repayment.h"

#include <gtest/gtest.h>

#include "dealers/dealer_ledger.h"
#include "support/books.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

using namespace tarvento;
using namespace tarvento::testing;

namespace {

// This title heads the settlement report shown after a repayment that finds unpaid lines.
const QString kReportTitle = QStringLiteral("本次还账，销账情况如下");

// Dealer 甲 owes 350, which is line A at 100 × 3 = 300 plus line B at 50 × 1 = 50; both lines start
// unpaid. Each test repays against these amounts.
class Repayment : public ::testing::Test {
protected:
    void SetUp() override {
        program.openStore();
        addDealer({"甲", 0, 350, 0, "老客户"});
        addSoldLine({"A", 100, 3, 80, "甲"});
        addSoldLine({"B", 50, 1, 40, "甲"});
    }
    void TearDown() override {
        // The fault counter is restored to the value the tests use for normal writing, so a
        // failure injected in one test cannot reach the next.
        storeFaults().failAfterWrites = -1;
        program.closeStore();
    }

    // What the dealer screen does: list all, click the dealer's row, read the boxes.
    int listAndClick(const QString& name, DealerBoxes* boxes) {
        // Zero means no row has been found yet. The `clicked == 0` guard keeps the first matching
        // row, and list positions are taken to start above zero.
        int clicked = 0;
        xssguanli_all([&](int position, const QStringList& cells) {
            if (cells[0] == name && clicked == 0) clicked = position;
        });
        // The row click fills the boxes from the dealer row, which is what repay is then given.
        EXPECT_TRUE(lv_xss_dianji(clicked, boxes));
        return clicked;
    }

    QString dealerField(const QString& name, const QString& column) {
        RecordSet& rs = store().rs_xss();
        // findRow moves the record set to the dealer's row. If it is not found, the set is at eof
        // and the helper returns an empty string instead of reading.
        EXPECT_TRUE(findRow(rs, "销售商", name)) << name.toStdString();
        return rs.eof() ? QString() : rs.text(column);
    }

    QString payment(const QString& code) {
        RecordSet& rs = store().rs_chuku();
        // The lookup matches the first sold line with this code, which is enough because every
        // code in these books is unique.
        EXPECT_TRUE(findRow(rs, "编码", code));
        return rs.eof() ? QString() : rs.text("货款");
    }

    TempProgram program;
    ScriptedPrompts prompts;
};

TEST_F(Repayment, SettlesCheaperLineThenCarriedBalanceSettlesTheDearOne) {
    DealerBoxes boxes;
    int pos = listAndClick("甲", &boxes);
    // Lines are tried dearest first. A's 300 is more than 120, so it stays unpaid. B's 50 fits and
    // is settled. The remaining 120 − 50 = 70 becomes balance, while the unpaid total drops by the
    // full 120 to 230.
    ASSERT_EQ(repay(boxes, "120", pos), RepaymentOutcome::Written);

    // One prompt is the settlement report and the other confirms completion, in that order.
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].title, kReportTitle);
    EXPECT_EQ(prompts.shown()[0].text,
              QStringLiteral("编码：B,销售价：50,数量：1,销售商：甲,还款成功！\r\n"));
    EXPECT_EQ(prompts.shown()[1].text, QStringLiteral("完成请求！"));
    EXPECT_EQ(payment("A"), "未付款");
    EXPECT_EQ(payment("B"), "已付款");
    EXPECT_EQ(dealerField("甲", "货款未付金额"), "230");
    EXPECT_EQ(dealerField("甲", "货款已付金额"), "50");
    EXPECT_EQ(dealerField("甲", "余额"), "70");
    EXPECT_EQ(dealerField("甲", "销售商基本资料"), "老客户");
    // After the repayment the sold-lines record set is back on its startup query, so screens
    // reading it see the whole set again.
    EXPECT_TRUE(store().rs_chuku().isStartupQuery());

    prompts.clear();
    pos = listAndClick("甲", &boxes);
    // The carried balance of 70 plus the 230 paid covers A's 300. Unpaid falls to 0, paid rises to
    // 50 + 300 = 350, and the balance is used up.
    ASSERT_EQ(repay(boxes, "230", pos), RepaymentOutcome::Written);
    EXPECT_EQ(prompts.shown()[0].text,
              QStringLiteral("编码：A,销售价：100,数量：3,销售商：甲,还款成功！\r\n"));
    EXPECT_EQ(payment("A"), "已付款");
    EXPECT_EQ(dealerField("甲", "货款未付金额"), "0");
    EXPECT_EQ(dealerField("甲", "货款已付金额"), "350");
    EXPECT_EQ(dealerField("甲", "余额"), "0");
}

TEST_F(Repayment, RefusedBeforeAnythingIsSettled) {
    // A case holds the amount entered, whether the dealer row counts as clicked (0 is passed when
    // it does not), an edit made to the boxes, and the prompts expected.
    struct Case {
        const char* what;
        QString amount;
        bool clickRow;
        std::function<void(DealerBoxes&)> edit;
        QStringList shown;
    };
    const QStringList amountWrong = {"输入数字有误"};
    // An amount over the unpaid 350, an empty amount and a blank name all give the same number
    // message. A position of 0 is refused silently. Blank details or an empty paid box give the
    // incomplete-data message.
    const std::vector<Case> cases = {
        {"more than the unpaid amount", "351", true, [](DealerBoxes&) {}, amountWrong},
        {"empty amount", "", true, [](DealerBoxes&) {}, amountWrong},
        {"empty name", "120", true, [](DealerBoxes& b) { b.name = "  "; }, amountWrong},
        {"no row clicked", "120", false, [](DealerBoxes&) {}, {}},
        {"empty details", "120", true, [](DealerBoxes& b) { b.details = " "; }, {"资料不齐全，请检查"}},
        {"empty paid box", "120", true, [](DealerBoxes& b) { b.paid = ""; }, {"资料不齐全，请检查"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.clear();
        DealerBoxes boxes;
        int pos = listAndClick("甲", &boxes);
        c.edit(boxes);
        EXPECT_EQ(repay(boxes, c.amount, c.clickRow ? pos : 0), RepaymentOutcome::Refused);
        EXPECT_EQ(prompts.texts(), c.shown);
        // Every refusal must leave both lines, the unpaid total and the balance exactly as the
        // fixture set them.
        EXPECT_EQ(payment("A"), "未付款");
        EXPECT_EQ(payment("B"), "未付款");
        EXPECT_EQ(dealerField("甲", "货款未付金额"), "350");
        EXPECT_EQ(dealerField("甲", "余额"), "0");
    }
    // After the loop only the last case's prompt remains, so this checks that the incomplete-data
    // refusal is shown without a title.
    EXPECT_EQ(prompts.shown().empty() ? QString() : prompts.shown()[0].title, QString());
}

TEST_F(Repayment, ExactlyTheUnpaidAmountIsAllowed) {
    DealerBoxes boxes;
    const int pos = listAndClick("甲", &boxes);
    // A payment equal to the unpaid total is accepted and settles both lines, 300 then 50, leaving
    // no balance.
    ASSERT_EQ(repay(boxes, "350", pos), RepaymentOutcome::Written);
    EXPECT_EQ(dealerField("甲", "货款未付金额"), "0");
    EXPECT_EQ(dealerField("甲", "货款已付金额"), "350");
    EXPECT_EQ(dealerField("甲", "余额"), "0");
}

TEST_F(Repayment, NothingSettledMovesTheWholeAmountIntoTheBalance) {
    DealerBoxes boxes;
    const int pos = listAndClick("甲", &boxes);
    // 40 is below both line amounts, 300 and 50, so no line is settled. The unpaid total still
    // drops to 310, and the whole 40 is kept as balance.
    ASSERT_EQ(repay(boxes, "40", pos), RepaymentOutcome::Written);
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].text, "没有销账成功！");
    EXPECT_EQ(prompts.shown()[0].title, kReportTitle);
    EXPECT_EQ(dealerField("甲", "货款未付金额"), "310");
    EXPECT_EQ(dealerField("甲", "货款已付金额"), "0");
    EXPECT_EQ(dealerField("甲", "余额"), "40");
}

TEST_F(Repayment, EqualPricesAreSettledInStoreOrder) {
    addDealer({"乙", 0, 120, 0, "新客户"});
    addSoldLine({"X", 60, 1, 50, "乙"});
    addSoldLine({"Y", 60, 1, 50, "乙"});
    DealerBoxes boxes;
    const int pos = listAndClick("乙", &boxes);
    // X and Y both come to 60 × 1 = 60, and 60 pays only one of them. The one added first is
    // settled.
    ASSERT_EQ(repay(boxes, "60", pos), RepaymentOutcome::Written);
    EXPECT_EQ(payment("X"), "已付款");
    EXPECT_EQ(payment("Y"), "未付款");
    EXPECT_EQ(dealerField("乙", "余额"), "0");
}

TEST_F(Repayment, ApostropheInTheNameIsMatchedLiterally) {
    addDealer({"O'Neil 车行", 0, 50, 0, "码头"});
    addSoldLine({"Q", 50, 1, 45, "O'Neil 车行"});
    DealerBoxes boxes;
    const int pos = listAndClick("O'Neil 车行", &boxes);
    // The quote in the name must neither break the lookup nor widen it. Q is settled while 甲's B
    // stays unpaid.
    ASSERT_EQ(repay(boxes, "50", pos), RepaymentOutcome::Written);
    EXPECT_EQ(payment("Q"), "已付款");
    EXPECT_EQ(payment("B"), "未付款");
}

TEST_F(Repayment, RenamedDealerFindsNoneOfItsOldLines) {
    DealerBoxes boxes;
    int pos = listAndClick("甲", &boxes);
    boxes.name = "甲公司";
    // The sold lines still carry the old name 甲, so under the new name the dealer has no lines to
    // settle.
    ASSERT_EQ(confirmDealerEdit(pos, boxes), EditOutcome::Written);

    prompts.clear();
    pos = listAndClick("甲公司", &boxes);
    ASSERT_EQ(repay(boxes, "120", pos), RepaymentOutcome::Written);
    EXPECT_EQ(prompts.texts(), QStringList{"完成请求！"});  // no unpaid lines: no report at all
    EXPECT_EQ(payment("B"), "未付款");
    // With nothing settled, the whole 120 goes into the balance.
    EXPECT_EQ(dealerField("甲公司", "余额"), "120");
    EXPECT_EQ(dealerField("甲公司", "货款已付金额"), "0");
}

TEST_F(Repayment, SumsThatFloatingPointMissesStillCoverALine) {
    addDealer({"丙", 0, 0.8, 0.7, "散户"});
    addSoldLine({"Z", 0.8, 1, 0.5, "丙"});
    DealerBoxes boxes;
    const int pos = listAndClick("丙", &boxes);
    // Settling Z needs 丙's 0.7 plus the 0.1 paid to reach the line's 0.8. In double arithmetic 0.7
    // + 0.1 is 0.7999999999999999, so the line is settled, and the balance ends at 0, only if the
    // comparison allows for that rounding.
    ASSERT_EQ(repay(boxes, "0.1", pos), RepaymentOutcome::Written);
    EXPECT_EQ(payment("Z"), "已付款");
    EXPECT_EQ(dealerField("丙", "余额"), "0");
}

TEST_F(Repayment, DealerRowFailingUndoesTheSettlementsAndShowsNoReport) {
    DealerBoxes boxes;
    const int pos = listAndClick("甲", &boxes);
    storeFaults().failAfterWrites = 1;  // the settled line is written, the dealer row fails
    EXPECT_EQ(repay(boxes, "120", pos), RepaymentOutcome::Failed);
    storeFaults().failAfterWrites = -1;

    // The only prompt is the error. No settlement report and no completion message are shown for a
    // repayment that was undone.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].title, "出错提示");
    EXPECT_NE(prompts.shown()[0].text, "完成请求！");
    EXPECT_EQ(payment("B"), "未付款");
    EXPECT_EQ(dealerField("甲", "货款未付金额"), "350");
    EXPECT_EQ(dealerField("甲", "余额"), "0");
    // Even after a failure the sold-lines record set is back on its startup query.
    EXPECT_TRUE(store().rs_chuku().isStartupQuery());

    // The files agree with what the record sets show.
    program.closeStore();
    // Reopening reads the files again, so these checks show that the failed write left nothing on
    // disk.
    program.openStore();
    EXPECT_EQ(payment("B"), "未付款");
    EXPECT_EQ(dealerField("甲", "货款已付金额"), "0");
}

}  // namespace
