// Taking a sold line back and correcting one: stock, dealer totals and the sold-goods book move
// together, or not at all.
#include "returns/aftersales.h"

#include <gtest/gtest.h>

#include "support/books.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

using namespace tarvento;
using namespace tarvento::testing;

namespace {

class AfterSales : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    void TearDown() override {
        // Disarms any store fault a case left armed before the close, so the close and later tests
        // write normally.
        storeFaults().failAfterWrites = -1;
        program->closeStore();
    }
    // A program folder of its own, for each case of a table.
    void fresh() {
        // Closes the previous case's store before its folder is replaced. Clearing prompts
        // afterwards makes each table case count only its own messages.
        if (program) program->closeStore();
        program = std::make_unique<TempProgram>();
        program->openStore();
        prompts.clear();
    }

    // Collects each listed sold line as its position, a colon, then its cells joined with |.
    // Positions start at 1 in sale-date order, as the date-order test expects.
    QStringList listed() {
        QStringList rows;
        shouhou_all([&](int position, const QStringList& cells) {
            rows << QString::number(position) + ":" + cells.join('|');
        });
        return rows;
    }

    // Fails the check with the key printed when no row matches. It then returns an empty text
    // instead of reading at the end of the record set.
    QString field(RecordSet& rs, const QString& keyColumn, const QString& key, const QString& column) {
        EXPECT_TRUE(findRow(rs, keyColumn, key)) << key.toStdString();
        return rs.eof() ? QString() : rs.text(column);
    }
    QString stock(const QString& column) { return field(store().rs_zonghui(), "编码", "A", column); }
    QString dealer(const QString& column) { return field(store().rs_xss(), "销售商", "甲", column); }

    // Stock 5 on hand, 7 sold; the dealer bought 10 for 100 paid and 100 unpaid, profit 20.
    void shop(const QString& payment) {
        addStock("A", 5, 11, 7);
        addDealer({"甲", 100, 100, 3, "老客户", 10, 20});
        addSoldLine({"A", 12, 2, 10, "甲", payment});
    }

    std::unique_ptr<TempProgram> program;
    ScriptedPrompts prompts;
};

TEST_F(AfterSales, ReturnTakesTheLineBackIntoStockAndOffTheDealer) {
    struct Case {
        QString payment;
        QString paidAfter, unpaidAfter;
    };
    // Returning the 2 units sold at 12 takes 24 off the dealer: off 货款未付金额 when unpaid (100 to
    // 76), off 货款已付金额 when paid. Quantity drops from 10 to 8, profit drops by (12 - 10) * 2 = 4 to
    // 16, and the balance stays 3.
    for (const Case& c : {Case{"未付款", "100", "76"}, Case{"已付款", "76", "100"}}) {
        SCOPED_TRACE(c.payment.toStdString());
        fresh();
        shop(c.payment);
        ASSERT_EQ(returnPickedLine(1), ReturnOutcome::Returned);
        EXPECT_TRUE(prompts.texts().isEmpty());
        // Stock rises from 5 to 7 and sold falls from 7 to 5, while the average cost keeps 11
        // although the line carried a cost of 10.
        EXPECT_EQ(stock("库存量"), "7");
        EXPECT_EQ(stock("销售量"), "5");
        EXPECT_EQ(stock("库存均价"), "11");
        EXPECT_EQ(dealer("销售数量"), "8");
        EXPECT_EQ(dealer("销售利润"), "16");
        EXPECT_EQ(dealer("货款已付金额"), c.paidAfter);
        EXPECT_EQ(dealer("货款未付金额"), c.unpaidAfter);
        EXPECT_EQ(dealer("余额"), "3");
        EXPECT_TRUE(listed().isEmpty());
        // After the return, each of the three record sets must be back on its startup query.
        EXPECT_TRUE(store().rs_chuku().isStartupQuery());
        EXPECT_TRUE(store().rs_zonghui().isStartupQuery());
        EXPECT_TRUE(store().rs_xss().isStartupQuery());
    }
}

TEST_F(AfterSales, RefusedReturnsChangeNothing) {
    struct Case {
        const char* what;
        QString code, dealerName;
        QString message;
        ReturnOutcome outcome;
    };
    // Code B has no stock row and dealer 乙 has no dealer row. Either way one error prompt is
    // shown, and stock, dealer and the listed line stay as set up.
    const std::vector<Case> cases = {
        {"code missing from stock", "B", "甲", "库存中找不到此物品，请检查", ReturnOutcome::NoStockRecord},
        {"dealer missing", "A", "乙", "库存中找不到销售商，请检查", ReturnOutcome::NoDealer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        addStock("A", 5, 11, 7);
        addDealer({"甲", 100, 100, 3, "老客户", 10, 20});
        addSoldLine({c.code, 12, 2, 10, c.dealerName});
        EXPECT_EQ(returnPickedLine(1), c.outcome);
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown()[0].text, c.message);
        EXPECT_EQ(prompts.shown()[0].title, "出错提示");
        EXPECT_EQ(stock("库存量"), "5");
        EXPECT_EQ(stock("销售量"), "7");
        EXPECT_EQ(dealer("销售数量"), "10");
        EXPECT_EQ(dealer("货款未付金额"), "100");
        EXPECT_EQ(listed().size(), 1);
    }
}

TEST_F(AfterSales, NothingPickedIsRefused) {
    shop("未付款");
    // Position 0 means no line is picked. Return and correction both refuse it with the same
    // prompt.
    EXPECT_EQ(returnPickedLine(0), ReturnOutcome::NothingPicked);
    EXPECT_EQ(correctPickedLine(0, {"1", "1", "甲", "未付款"}), CorrectionOutcome::NothingPicked);
    EXPECT_EQ(prompts.texts(), (QStringList{"没有选择，请检查！", "没有选择，请检查！"}));
    EXPECT_EQ(prompts.shown()[0].title, "出错提示");
    EXPECT_EQ(listed().size(), 1);
}

TEST_F(AfterSales, ReturnThatCannotBeWrittenLeavesTheStockAsItWas) {
    shop("未付款");
    storeFaults().failAfterWrites = 1;  // the stock is written, the dealer row fails
    EXPECT_EQ(returnPickedLine(1), ReturnOutcome::Failed);
    // Disarmed before the checks, so nothing after this point fails.
    storeFaults().failAfterWrites = -1;
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].title, "出错提示");
    EXPECT_EQ(stock("库存量"), "5");
    EXPECT_EQ(dealer("销售数量"), "10");
    EXPECT_EQ(listed().size(), 1);
    // Reopening reads the store back from its files. The unchanged stock and unpaid amount then
    // show the stock write did not persist, even though it was made before the dealer write
    // failed.
    program->closeStore();
    program->openStore();
    EXPECT_EQ(stock("库存量"), "5");
    EXPECT_EQ(dealer("货款未付金额"), "100");
}

TEST_F(AfterSales, ListedAndAddressedInSaleDateOrder) {
    addStock("M", 0, 5, 1);
    addStock("J", 0, 5, 1);
    addDealer({"甲", 0, 14, 0, "老客户", 2, 4});
    // M is added first but sold later, so the list puts J at position 1. The return by position 1
    // therefore takes back J (stock 0 to 1) and leaves M alone.
    addSoldLine({"M", 7, 1, 5, "甲", "未付款", "2026-03-02"});
    addSoldLine({"J", 7, 1, 5, "甲", "未付款", "2026-01-20"});
    EXPECT_EQ(listed(),
              (QStringList{"1:J|J名|5|7|1|2026-01-20|甲|未付款", "2:M|M名|5|7|1|2026-03-02|甲|未付款"}));

    SoldLineBoxes boxes;
    // Filling the boxes from position 1 shows J's price and payment.
    ASSERT_TRUE(shouhou_dianji(1, &boxes));
    EXPECT_EQ(boxes.price, "7");
    EXPECT_EQ(boxes.payment, "未付款");
    ASSERT_EQ(returnPickedLine(1), ReturnOutcome::Returned);
    EXPECT_EQ(field(store().rs_zonghui(), "编码", "J", "库存量"), "1");
    EXPECT_EQ(field(store().rs_zonghui(), "编码", "M", "库存量"), "0");
    EXPECT_EQ(listed(), QStringList{"1:M|M名|5|7|1|2026-03-02|甲|未付款"});
}

TEST_F(AfterSales, CorrectionWritesTheLineOnly) {
    shop("未付款");
    addSoldLine({"A", 30, 1, 10, "甲", "未付款", "2025-12-31"});  // row 1 by date
    // An empty price box is refused, with one prompt, before anything is written.
    EXPECT_EQ(correctPickedLine(1, {"", "1", "甲", "未付款"}), CorrectionOutcome::EmptyBox);
    EXPECT_EQ(prompts.texts(), QStringList{"输入框有误，请检查！"});

    // The correction rewrites price and quantity of position 1 only. Stock, dealer totals and the
    // other line keep their values.
    EXPECT_EQ(correctPickedLine(1, {"25", "3", "甲", "未付款"}), CorrectionOutcome::Written);
    EXPECT_EQ(listed(),
              (QStringList{"1:A|A名|10|25|3|2025-12-31|甲|未付款", "2:A|A名|10|12|2|2026-01-15|甲|未付款"}));
    EXPECT_EQ(stock("库存量"), "5");
    EXPECT_EQ(dealer("销售数量"), "10");
    EXPECT_EQ(dealer("货款未付金额"), "100");
    EXPECT_TRUE(store().rs_chuku().isStartupQuery());
}

}  // namespace
