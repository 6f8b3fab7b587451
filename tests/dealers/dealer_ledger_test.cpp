// The dealer list, the click, the edit and the delete of ticked dealers.
#include "dealers/dealer_ledger.h"

#include <gtest/gtest.h>

#include "support/books.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

using namespace tarvento;
using namespace tarvento::testing;

namespace {

// Each test starts on a fresh store with three dealers who owe 50, 300 and 0, given as paid,
// unpaid, balance and details.
class DealerLedger : public ::testing::Test {
protected:
    void SetUp() override {
        program.openStore();
        addDealer({"五十", 10, 50, 0, "欠五十"});
        addDealer({"三百", 20, 300, 5, "欠三百"});
        addDealer({"零", 30, 0, 0, "不欠"});
    }
    // failAfterWrites goes back to -1 here as well, so an injected failure cannot outlast a test
    // that stopped early.
    void TearDown() override {
        storeFaults().failAfterWrites = -1;
        program.closeStore();
    }

    // Collects each row the listing reports as "position:cells joined by |". Positions start at 1.
    QStringList listed() {
        QStringList rows;
        xssguanli_all([&](int position, const QStringList& cells) {
            rows << QString::number(position) + ":" + cells.join('|');
        });
        return rows;
    }

    TempProgram program;
    ScriptedPrompts prompts;
};

// Rows are ordered by the unpaid amount, highest first. A click past the last position returns
// false and leaves the boxes as they were.
TEST_F(DealerLedger, ListsByUnpaidAmountAndTheClickReadsThatPosition) {
    EXPECT_EQ(listed(), (QStringList{"1:三百|20|300|5|欠三百", "2:五十|10|50|0|欠五十", "3:零|30|0|0|不欠"}));
    DealerBoxes boxes;
    ASSERT_TRUE(lv_xss_dianji(2, &boxes));
    EXPECT_EQ(boxes.name, "五十");
    EXPECT_EQ(boxes.unpaid, "50");
    EXPECT_EQ(boxes.details, "欠五十");
    EXPECT_FALSE(lv_xss_dianji(4, &boxes));
    EXPECT_EQ(boxes.name, "五十");
}

// The name is stored trimmed, while paid, unpaid and balance stay as they were. Empty details are
// refused with a prompt. Position 0 stands for no clicked row and is not written, with no prompt.
TEST_F(DealerLedger, EditWritesNameAndDetailsAndKeepsTheMoney) {
    listed();
    DealerBoxes boxes;
    ASSERT_TRUE(lv_xss_dianji(1, &boxes));
    boxes.name = " 三百公司 ";
    boxes.details = "城东";
    EXPECT_EQ(confirmDealerEdit(1, boxes), EditOutcome::Written);
    EXPECT_EQ(prompts.texts(), QStringList{"完成请求！"});
    EXPECT_EQ(listed().first(), "1:三百公司|20|300|5|城东");

    prompts.clear();
    boxes.details = "";
    EXPECT_EQ(confirmDealerEdit(1, boxes), EditOutcome::Refused);
    EXPECT_EQ(prompts.texts(), QStringList{"资料不齐全，请检查"});
    prompts.clear();
    boxes.details = "x";
    EXPECT_EQ(confirmDealerEdit(0, boxes), EditOutcome::NotWritten);  // no row clicked
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(listed().first(), "1:三百公司|20|300|5|城东");
}

// With failAfterWrites at 1, the second delete fails and all three dealers are still listed
// afterwards, so a partial delete does not survive.
TEST_F(DealerLedger, DeletesExactlyTheTickedDealersOrNone) {
    listed();
    storeFaults().failAfterWrites = 1;  // the second delete fails: the first must not stay deleted
    EXPECT_FALSE(xss_lv_shanchu({1, 3}));
    storeFaults().failAfterWrites = -1;
    EXPECT_EQ(listed().size(), 3);

    EXPECT_TRUE(xss_lv_shanchu({1, 3}));
    EXPECT_EQ(listed(), QStringList{"1:五十|10|50|0|欠五十"});
}

}  // namespace
