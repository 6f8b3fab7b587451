// Clear-all: the trading books emptied in one unit of work, dealers kept with zero totals.

#include "admin/clear_all.h"

#include "book_fixture.h"
#include "store/queries.h"

namespace tarvento::testing {
namespace {

// Three outcomes let a test tell a refusal at either gate from a store failure after both gates
// passed.
enum class ClearAllResult { Declined, Cleared, Failed };

// Clear-all as the back office runs it: both gates, then the books.
ClearAllResult clearAll() {
    // Either prompt refused means no write is attempted.
    if (!clearAllConfirmed()) return ClearAllResult::Declined;
    return clearAllBooks() ? ClearAllResult::Cleared : ClearAllResult::Failed;
}

class ClearAllTest : public BookFixture {
protected:
    void SetUp() override {
        BookFixture::SetUp();
        // Three rows in each of the four books that get emptied give counts the refusal tests can
        // check stay at three.
        for (int i = 0; i < 3; ++i) {
            addRow(Table::Ruku, {{"编码", QString("A%1").arg(i)}, {"数量", 2}});
            addRow(Table::Chuku, {{"编码", QString("A%1").arg(i)}, {"数量", 1}});
            addRow(Table::Zonghui, {{"编码", QString("A%1").arg(i)}, {"库存量", 1}});
            addRow(Table::Yunfei, {{"日期", "2026-09-30"}, {"运费", 10}});
        }
        // One dealer with every total set, so the test sees which columns are zeroed and which,
        // balance and details, survive.
        addRow(Table::Xss, {{"销售商", "老王"},
                            {"销售数量", 7},
                            {"销售利润", 30.5},
                            {"货款已付金额", 100},
                            {"货款未付金额", 40},
                            {"余额", 12.5},
                            {"销售商基本资料", "城东"}});
        // The second dealer owes less, so an order by unpaid amount, descending, puts the first
        // dealer first.
        addRow(Table::Xss, {{"销售商", "小李"}, {"销售数量", 2}, {"货款未付金额", 8}, {"余额", 0}});
        addRow(Table::Danwei, {{"编码", "S1"}, {"单位", "东风配件"}});
        addRow(Table::Kaizhi, {{"日期", "2026-09-30"}, {"用处", "房租"}, {"价钱", 800}, {"备注", "*"}});
        addRow(Table::Beiwanglu, {{"关键词", "进货"}});
    }
    void TearDown() override {
        // The write limit is reset so it cannot fail the next test's fixture.
        storeFaults() = {};
        BookFixture::TearDown();
    }
    // The books clear-all must not touch, read from memory for a before-and-after comparison.
    QStringList untouched() const {
        return recordSetRows(Table::Danwei) + recordSetRows(Table::Kaizhi) + recordSetRows(Table::Beiwanglu) +
               recordSetRows(Table::Lanzi);
    }
};

TEST_F(ClearAllTest, EmptiesTheTradingBooksAndKeepsDealersWithTheirBalance) {
    TARVENTO_FILES_ONLY();
    const QStringList kept = untouched();
    // The dealer set is reopened in a sorted order so the test can check the clear walks and keeps
    // that order.
    store().rs_xss().open(queries::xssByUnpaidDesc());
    prompts.answerQuestion(true);
    prompts.answerInput("580297");

    EXPECT_EQ(clearAll(), ClearAllResult::Cleared);
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].kind, Shown::Question);
    EXPECT_EQ(prompts.shown()[0].text, "确认要删除此行吗？");
    EXPECT_EQ(prompts.shown()[1].kind, Shown::Input);
    EXPECT_EQ(prompts.shown()[1].text, "请输入密码，然后才有权限清空数据库");
    EXPECT_TRUE(prompts.shown()[1].masked);

    // Both the record set and the file on disk are checked, so a clear seen only in memory fails.
    for (Table t : {Table::Ruku, Table::Chuku, Table::Zonghui, Table::Yunfei}) {
        EXPECT_EQ(store().recordSet(t).recordCount(), 0) << tableDef(t).tableName.toStdString();
        EXPECT_TRUE(fileRows(store().filePath(t), t).isEmpty());
    }
    // Dealers keep name, balance and details; the walk kept their order (unpaid, descending).
    EXPECT_EQ(recordSetRows(Table::Xss), (QStringList{"老王|0|0|0|0|12.5|城东", "小李|0|0|0|0|0|"}));
    // On file each row gains its rowid first, 1 and 2.
    EXPECT_EQ(fileRows(store().filePath(Table::Xss), Table::Xss),
              (QStringList{"1|老王|0|0|0|0|12.5|城东", "2|小李|0|0|0|0|0|"}));
    EXPECT_EQ(untouched(), kept);
}

TEST_F(ClearAllTest, DeclinedOrWrongPasswordDeletesNothing) {
    struct Case {
        bool yes;
        const char* password;
        ClearAllResult result;
        QStringList texts;
    };
    const QStringList asked = {"确认要删除此行吗？", "请输入密码，然后才有权限清空数据库",
                               "密码错误，请确认！"};
    // A trailing space is not trimmed, so it is refused like any wrong password.
    const std::vector<Case> cases = {
        {false, "580297", ClearAllResult::Declined, {"确认要删除此行吗？"}},
        {true, "580297 ", ClearAllResult::Declined, asked},
        {true, "", ClearAllResult::Declined, asked},  // a cancelled prompt
        {true, "58029", ClearAllResult::Declined, asked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        // Prompts are cleared each round so texts holds only this case's prompts.
        prompts.clear();
        prompts.answerQuestion(c.yes);
        if (c.yes) prompts.answerInput(c.password);
        EXPECT_EQ(clearAll(), c.result);
        EXPECT_EQ(prompts.texts(), c.texts);
        EXPECT_EQ(store().rs_ruku().recordCount(), 3);
        EXPECT_EQ(store().rs_yunfei().recordCount(), 3);
        // Column 1 of the first dealer is the sold quantity, still 7 when nothing ran.
        EXPECT_EQ(store().rs_xss().valueAt(0, 1).toInt(), 7);
    }
}

TEST_F(ClearAllTest, ThePasswordIsTheSetting) {
    // Once a password is set, the default one no longer opens the gate.
    setPassword("kaidian2026");
    prompts.answerQuestion(true);
    prompts.answerInput("580297");
    EXPECT_EQ(clearAll(), ClearAllResult::Declined);
    prompts.answerQuestion(true);
    prompts.answerInput("kaidian2026");
    EXPECT_EQ(clearAll(), ClearAllResult::Cleared);
    EXPECT_EQ(store().rs_ruku().recordCount(), 0);
}

TEST_F(ClearAllTest, AStoreFailurePartWayLeavesEveryBookAsItWas) {
    const QStringList before = tradingBooks(dataFolder());
    // Each count makes the store fail after that many writes inside the unit of work, at the steps
    // the note names.
    for (int writes : {1, 3, 5}) {  // fails at chuku, yunfei, the first dealer
        SCOPED_TRACE(writes);
        storeFaults().failAfterWrites = writes;
        prompts.clear();
        prompts.answerQuestion(true);
        prompts.answerInput("580297");
        EXPECT_EQ(clearAll(), ClearAllResult::Failed);
        // Exactly one message, the failure notice, is shown.
        ASSERT_EQ(prompts.messages().size(), 1);
        EXPECT_TRUE(prompts.messages()[0].startsWith("数据删除失败！"));
        // Files reread from disk must match the snapshot taken before any attempt, so each failed
        // round is undone whole, not just its last write.
        EXPECT_EQ(tradingBooks(dataFolder()), before);
        // The in-memory sets must be unchanged as well.
        EXPECT_EQ(store().rs_ruku().recordCount(), 3);
        EXPECT_EQ(store().rs_zonghui().recordCount(), 3);
        EXPECT_EQ(store().rs_xss().valueAt(0, 1).toInt(), 7);
    }
}

}  // namespace
}  // namespace tarvento::testing
