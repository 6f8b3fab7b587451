// The commit of a sale: stock checks, sold records, dealer totals, freight, and the store failing.

#include "sales/sale_commit.h"

#include <functional>

#include "books_snapshot.h"
#include "inventory/ledger.h"
#include "sales/stock_check.h"
#include "sales_fixture.h"
#include "store/statement.h"
#include "support/test_server.h"

using namespace tarvento;
using tarvento::testing::SalesFixture;
using tarvento::testing::snapshotBooks;

namespace {

// The question the commit asks when the freight box reads 0, 0.00, "-" or nothing; FreightRules
// shows that "15", "-5" and "2.5" are booked without it.
const QString kAskFreight = QStringLiteral("本次运费为0，确认吗？");
// The single message of a commit that went through; every committed case expects exactly this text
// and nothing else.
const QString kDone = QStringLiteral("信息录入成功！");

class SaleCommitTest : public SalesFixture {
protected:
    // Records what the commit asked of the screen, in order.
    SaleScreenSteps recordingScreen() {
        // Each step the commit takes on the screen appends a token to calls, so a test can compare
        // both which steps ran and their order with one list.
        SaleScreenSteps s;
        s.setFreightBox = [this](const QString& t) { calls << "freight=" + t; };
        s.busyLockOn = [this] { calls << "lock"; };
        s.busyLockOff = [this] { calls << "unlock"; };
        s.closeScreen = [this] { calls << "close"; };
        s.refreshMainScreen = [this] { calls << "refresh"; };
        return s;
    }
    // Every commit in these tests goes through the recording screen, so calls must be cleared
    // before a commit whose steps are checked.
    SaleOutcome commit(const QString& freight) { return maichu_queren(freight, recordingScreen()); }

    // Positions of the record set count from 1 while findRow counts from 0, hence the +1; the
    // delete runs in its own committed transaction.
    void dropArticle(const QString& code) {
        Transaction tx(store());
        RecordSet& rs = store().rs_zonghui();
        rs.setAbsolutePosition(findRow(rs, "编码", code) + 1);
        rs.deleteCurrent();
        tx.commit();
    }
    // The stock summary holds A1 and B2 alone, with these stocks.
    void restock(double a1, double b2) {
        // Deletes the first row until none is left, reading its code afresh each turn, so the two
        // articles are added to an empty summary.
        while (store().rs_zonghui().recordCount() > 0)
            dropArticle(field(store().rs_zonghui(), 0, "编码").toString());
        addArticle("A1", "机油", a1, 8);
        addArticle("B2", "刹车片", b2, 20);
    }
    // The stock column of the article's row, found by its code.
    double stockOf(const QString& code) {
        RecordSet& rs = store().rs_zonghui();
        return field(rs, findRow(rs, "编码", code), "库存量").toDouble();
    }

    // Filled by the steps of recordingScreen, in the order the commit called them.
    QStringList calls;
};

TEST_F(SaleCommitTest, ALineSellsFromStockIntoTheBooksAndEmptiesTheBasket) {
    addArticle("A1", "机油", 10, 8);
    // The dealer starts at 1 piece and 1 profit, so the totals below show addition, not
    // overwriting.
    addDealer("老王", 1, 1, 0, 0);
    putLine("A1", "10", "3", "老王");
    // Freight 15 is neither zero nor empty, so no question is asked before the write.
    ASSERT_EQ(commit("15"), SaleOutcome::Committed);

    EXPECT_EQ(shown.texts(), QStringList{kDone}) << "freight 15 asks nothing";
    // The books are written between lock and unlock; the freight box is then set to 0, and only
    // after that is the screen closed and the main screen refreshed.
    EXPECT_EQ(calls, (QStringList{"lock", "freight=0", "unlock", "close", "refresh"}));

    RecordSet& summary = store().rs_zonghui();
    EXPECT_EQ(field(summary, 0, "库存量").toDouble(), 7);
    EXPECT_EQ(field(summary, 0, "销售量").toDouble(), 3);

    RecordSet& sold = store().rs_chuku();
    ASSERT_EQ(sold.recordCount(), 1);
    EXPECT_EQ(field(sold, 0, "编码").toString(), "A1");
    // The name comes from the basket line, which putLine fills as 名- plus the code, not from the
    // summary's 机油.
    EXPECT_EQ(field(sold, 0, "名称").toString(), "名-A1");
    EXPECT_EQ(field(sold, 0, "销售价").toDouble(), 10);
    EXPECT_EQ(field(sold, 0, "数量").toDouble(), 3);
    EXPECT_EQ(field(sold, 0, "库存均价").toDouble(), 8);
    EXPECT_EQ(field(sold, 0, "销售商").toString(), "老王");
    EXPECT_EQ(field(sold, 0, "货款").toString(), "已付款");
    EXPECT_EQ(field(sold, 0, "销售日期").toString(), today);

    // Three at 10 with an average cost of 8: +3 pieces, +6 profit, +30 paid.
    RecordSet& dealers = store().rs_xss();
    ASSERT_EQ(dealers.recordCount(), 1);
    // Dealer totals after the sale: 1+3 pieces, 1+(10-8)*3 = 7 profit, 0+30 paid.
    EXPECT_EQ(field(dealers, 0, "销售数量").toDouble(), 4);
    EXPECT_EQ(field(dealers, 0, "销售利润").toDouble(), 7);
    EXPECT_EQ(field(dealers, 0, "货款已付金额").toDouble(), 30);
    EXPECT_EQ(field(dealers, 0, "货款未付金额").toDouble(), 0);
    EXPECT_EQ(field(dealers, 0, "销售商基本资料").toString(), "老客户");

    RecordSet& freight = store().rs_yunfei();
    ASSERT_EQ(freight.recordCount(), 1);
    EXPECT_EQ(field(freight, 0, "运费").toDouble(), 15);
    EXPECT_EQ(field(freight, 0, "日期").toString(), today);

    // All ten basket rows hold the same code after the commit, the way this test checks that the
    // basket was emptied.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(field(store().rs_lanzi(), i, "编码").toString(), "3351888");
}

TEST_F(SaleCommitTest, SellingExactlyTheStockOnHandLeavesNone) {
    addArticle("A1", "机油", 5, 8);
    addDealer("老王", 0, 0, 0, 0);
    // Lines of 3 and 2 against a stock of 5: the stock must cover the sum, and the sum may equal
    // it.
    putLine("A1", "10", "3", "老王");
    putLine("A1", "12", "2", "老王");
    ASSERT_EQ(commit("15"), SaleOutcome::Committed);
    EXPECT_EQ(shown.texts(), QStringList{kDone});
    EXPECT_EQ(stockOf("A1"), 0);
    RecordSet& sold = store().rs_chuku();
    ASSERT_EQ(sold.recordCount(), 2);
    EXPECT_EQ(field(sold, 0, "销售价").toDouble(), 10);
    // Sold records keep basket order, each with its own price.
    EXPECT_EQ(field(sold, 1, "销售价").toDouble(), 12);
}

// A sale is all or nothing: the stock moved under a basket (or an article went) after its lines
// were added, and the commit writes nothing, lists every line that cannot go in one message and
// keeps the basket for the clerk to mend.
TEST_F(SaleCommitTest, AnyLineTheStockCannotCoverWritesNothing) {
    // Each case changes the books after the lines were put, names the change in what, and lists
    // the lines the commit must report, in basket order.
    struct Case {
        const char* what;
        std::function<void()> change;
        QStringList said;
    };
    const Case cases[] = {
        {"one line short",
         [&] { setStock("B2", 0); },
         {"B2此货品库存中还有数量为：0====库存数量比卖出的少，交易不成功！"}},
        {"the second line of an article short of what the first leaves",
         [&] { setStock("A1", 3); },
         {"A1此货品库存中还有数量为：1====库存数量比卖出的少，交易不成功！"}},
        {"an article gone and another short",
         [&] {
             // The article being gone, each of the two A1 lines is reported, with the short B2
             // line between them.
             dropArticle("A1");
             setStock("B2", 0);
         },
         {"库存中无此货品：A1请检查改正！", "B2此货品库存中还有数量为：0====库存数量比卖出的少，交易不成功！",
          "库存中无此货品：A1请检查改正！"}},
        {"an empty stock summary",
         [&] {
             dropArticle("A1");
             dropArticle("B2");
         },
         {"库存中无此货品：A1请检查改正！", "库存中无此货品：B2请检查改正！",
          "库存中无此货品：A1请检查改正！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from stock 5 for A1 and 4 for B2 with a fresh basket in rows 1 to 3,
        // since the previous case changed both.
        restock(5, 4);
        lanzi_qingkong();
        lanzi_weizhi = 1;
        putLine("A1", "10", "2", "老王");
        // The B2 line is put unpaid.
        putLine("B2", "30", "1", "老王", false);
        putLine("A1", "11", "2", "老王");
        c.change();
        // Taken after the change, so the comparison below shows only what the commit itself wrote.
        const QStringList books = snapshotBooks(program.folder());
        shown.clear();
        calls.clear();

        EXPECT_EQ(commit("15"), SaleOutcome::Short);
        // All reports come in one message, the lines joined by newlines.
        EXPECT_EQ(shown.texts(), QStringList{c.said.join('\n')});
        EXPECT_EQ(calls, (QStringList{"lock", "unlock"})) << "the screen is neither closed nor refreshed";
        EXPECT_EQ(snapshotBooks(program.folder()), books)
            << "no freight, no line, no dealer, the basket kept";
    }

    // Mended, the same basket goes through whole.
    restock(4, 1);
    shown.clear();
    ASSERT_EQ(commit("15"), SaleOutcome::Committed);
    EXPECT_EQ(shown.texts(), QStringList{kDone});
    EXPECT_EQ(store().rs_chuku().recordCount(), 3);
    EXPECT_EQ(store().rs_yunfei().recordCount(), 1);
    EXPECT_EQ(stockOf("A1"), 0);
}

TEST_F(SaleCommitTest, ANewDealerIsRegisteredWithTheAmountInItsPaymentColumn) {
    // An article per dealer keeps each sale's stock apart; row 1 is reused because the first
    // commit emptied the basket.
    for (bool paid : {true, false}) {
        SCOPED_TRACE(paid ? "paid" : "unpaid");
        const QString dealer = paid ? "新客甲" : "新客乙";
        addArticle(dealer + "货", "x", 10, 8);
        lanzi_weizhi = 1;
        putLine(dealer + "货", "10", "3", dealer, paid);
        ASSERT_EQ(commit("15"), SaleOutcome::Committed);
        RecordSet& rs = store().rs_xss();
        const int row = findRow(rs, "销售商", dealer);
        ASSERT_GE(row, 0);
        EXPECT_EQ(field(rs, row, "销售数量").toDouble(), 3);
        // Profit 3*(10-8) = 6 on a new dealer row; the amount of 30 lands in the paid or the
        // unpaid column according to the line.
        EXPECT_EQ(field(rs, row, "销售利润").toDouble(), 6);
        EXPECT_EQ(field(rs, row, "货款已付金额").toDouble(), paid ? 30 : 0);
        EXPECT_EQ(field(rs, row, "货款未付金额").toDouble(), paid ? 0 : 30);
        EXPECT_EQ(field(rs, row, "余额").toDouble(), 0);
        EXPECT_EQ(field(rs, row, "销售商基本资料").toString(), "未登记");
    }
    EXPECT_EQ(store().rs_xss().recordCount(), 2);
}

// Name matching is exact after putLine trims the name, so an inner space makes a second dealer.
TEST_F(SaleCommitTest, DealerNamesMatchExactly) {
    addArticle("A1", "机油", 10, 8);
    addDealer("老王", 0, 0, 0, 0);
    putLine("A1", "10", "1", "老王 ");  // trimmed on the way into the basket: the same dealer
    putLine("A1", "10", "1", "老 王");
    ASSERT_EQ(commit("15"), SaleOutcome::Committed);
    RecordSet& rs = store().rs_xss();
    ASSERT_EQ(rs.recordCount(), 2);
    // 老王 had 0 pieces, so 1 shows that only one of the two lines went to it.
    EXPECT_EQ(field(rs, 0, "销售数量").toDouble(), 1);
    EXPECT_EQ(field(rs, 1, "销售商").toString(), "老 王");
}

TEST_F(SaleCommitTest, FreightRules) {
    struct Case {
        // Whether the question is expected, the reply given to it, the outcome, and the freight
        // booked.
        QString box;
        bool asks;
        bool yes;
        SaleOutcome outcome;
        QVariant booked;  // invalid: no freight record
    };
    const Case cases[] = {
        {"0", true, false, SaleOutcome::Declined, {}},    {"", true, false, SaleOutcome::Declined, {}},
        {"-", true, false, SaleOutcome::Declined, {}},    {"0", true, true, SaleOutcome::Committed, {}},
        {"", true, true, SaleOutcome::Committed, {}},     {"-", true, true, SaleOutcome::Committed, {}},
        {"0.00", true, true, SaleOutcome::Committed, {}}, {"15", false, true, SaleOutcome::Committed, 15},
        {"-5", false, true, SaleOutcome::Committed, -5},  {"2.5", false, true, SaleOutcome::Committed, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("freight box \"" + c.box.toStdString() + "\"");
        // Declined and unbooked cases leave the freight table as it was, so this is also the row
        // the new freight would take.
        const int freightBefore = store().rs_yunfei().recordCount();
        addArticle("A" + QString::number(freightBefore) + c.box, "x", 10, 8);
        lanzi_weizhi = 1;
        putLine("A" + QString::number(freightBefore) + c.box, "10", "1", "老王");
        const QStringList books = snapshotBooks(program.folder());
        shown.clear();
        calls.clear();
        // The reply the scripted prompts give to the freight question.
        shown.answerQuestion(c.yes);

        EXPECT_EQ(commit(c.box), c.outcome);

        if (c.asks) {
            ASSERT_FALSE(shown.shown().empty());
            EXPECT_EQ(shown.shown()[0].kind, tarvento::testing::Shown::Question);
            EXPECT_EQ(shown.shown()[0].text, kAskFreight);
        } else {
            EXPECT_EQ(shown.texts(), QStringList{kDone});
        }
        // A No stops the commit before any screen step and before any write.
        if (c.outcome == SaleOutcome::Declined) {
            EXPECT_EQ(shown.shown().size(), 1u);
            EXPECT_TRUE(calls.isEmpty()) << calls.join(',').toStdString();
            EXPECT_EQ(snapshotBooks(program.folder()), books) << "No writes nothing";
            // A declined commit keeps its basket, so it is emptied for the next case's line in row
            // 1.
            lanzi_qingkong();
            continue;
        }
        EXPECT_EQ(calls.last(), "refresh");
        if (c.box.isEmpty()) {
            // For an empty box the freight box is set to 0 before the lock, which makes that step
            // the first one recorded.
            EXPECT_EQ(calls.first(), "freight=0") << "an empty box reads 0 once confirmed";
        }
        RecordSet& freight = store().rs_yunfei();
        // A confirmed zero, empty or "-" box commits the sale without booking any freight; a
        // negative value is booked as it stands.
        if (!c.booked.isValid()) {
            EXPECT_EQ(freight.recordCount(), freightBefore);
        } else {
            ASSERT_EQ(freight.recordCount(), freightBefore + 1);
            EXPECT_EQ(field(freight, freightBefore, "运费").toDouble(), c.booked.toDouble());
            EXPECT_EQ(field(freight, freightBefore, "日期").toString(), today);
        }
    }
}

TEST_F(SaleCommitTest, ASoldRecordKeepsItsAverageCostAfterLaterReceipts) {
    ReceiptEntry first{"A1", "机油", "8", "10", "供应商甲", "捷达", true, QString()};
    LedgerScreen ledgerScreen;
    ASSERT_EQ(huopin_tianjia(first, ledgerScreen), LedgerResult::Done);
    // 老王 is not registered in this test, so the dealer row holds this sale's profit alone:
    // 4*(10-8) = 8.
    putLine("A1", "10", "4", "老王");
    ASSERT_EQ(commit("15"), SaleOutcome::Committed);

    ReceiptEntry later{"A1", "机油", "20", "6", "供应商甲", "捷达", true, QString()};
    ASSERT_EQ(huopin_tianjia(later, ledgerScreen), LedgerResult::Done);
    RecordSet& summary = store().rs_zonghui();
    ASSERT_EQ(summary.recordCount(), 1);
    // A second receipt at a different price changes the summary's average cost.
    EXPECT_NE(field(summary, 0, "库存均价").toDouble(), 8) << "the receipt moved the average cost";
    // The sold record and the dealer's profit stay at the cost in force when the sale was made.
    EXPECT_EQ(field(store().rs_chuku(), 0, "库存均价").toDouble(), 8);
    EXPECT_EQ(field(store().rs_xss(), 0, "销售利润").toDouble(), 8);
}

// Every write of a commit in turn fails: each time nothing at all is written, the user is told,
// and the screen is neither closed nor refreshed.
TEST_F(SaleCommitTest, AStoreFailureAtAnyWriteLeavesTheBooksAsTheyWere) {
    addArticle("A1", "机油", 5, 8);
    addArticle("B2", "刹车片", 4, 20);
    addDealer("老王", 1, 1, 1, 1);
    putLine("A1", "10", "2", "老王");
    // An unpaid line to a dealer not yet registered, so a failure must also leave the dealer table
    // without it.
    putLine("B2", "30", "1", "新客", false);
    const QStringList books = snapshotBooks(program.folder());

    int failures = 0;
    // Lets the commit fail at the write numbered after, raising after each time until a commit
    // finishes; left is read before the faults are cleared.
    for (int after = 0;; ++after) {
        SCOPED_TRACE("write " + std::to_string(after));
        shown.clear();
        calls.clear();
        storeFaults().failAfterWrites = after;
        const SaleOutcome outcome = commit("15");
        const int left = storeFaults().failAfterWrites;
        // Cleared at once, so reading the record sets below and the next turn's setup are not hit
        // by the injected fault.
        storeFaults() = StoreFaults{};
        if (outcome == SaleOutcome::Committed) {
            EXPECT_GT(left, -1);
            break;
        }
        ++failures;
        ASSERT_EQ(outcome, SaleOutcome::Failed);
        EXPECT_EQ(snapshotBooks(program.folder()), books);
        EXPECT_FALSE(shown.texts().contains(kDone));
        ASSERT_FALSE(shown.shown().empty());
        EXPECT_TRUE(shown.shown().back().text.startsWith("数据保存失败"));
        EXPECT_EQ(shown.shown().back().title, "出错提示");
        EXPECT_EQ(calls, (QStringList{"lock", "unlock"}));
        // The shared record sets agree with the files again.
        EXPECT_EQ(store().rs_chuku().recordCount(), 0);
        EXPECT_EQ(store().rs_yunfei().recordCount(), 0);
        EXPECT_EQ(store().rs_xss().recordCount(), 1);
        // The basket is kept: its second row still holds the B2 line.
        EXPECT_EQ(field(store().rs_lanzi(), 1, "编码").toString(), "B2");
        EXPECT_EQ(stockOf("A1"), 5);
    }
    // freight, 2 x (stock, sold record, dealer), ten basket rows
    EXPECT_EQ(failures, 1 + 2 * 3 + 10);
    EXPECT_EQ(store().rs_chuku().recordCount(), 2);
}

}  // namespace

// The connection to the books' server drops while a sale is being written (the server ends it as the
// first sold line goes in): nothing of the sale is on the server, the user is told, the basket stays,
// and the next try goes through on a new connection.
TEST_F(SaleCommitTest, AConnectionDroppedMidSaleLeavesNothingAndTheNextTryReconnects) {
    // Runs only when the books are on a server.
    if (!program.database()) GTEST_SKIP() << "a test of books on a server";
    addArticle("A1", "机油", 5, 8);
    addDealer("老王", 1, 1, 1, 1);
    putLine("A1", "10", "2", "老王");
    PgConnection& server = program.database()->connection();
    // A trigger that ends the session writing into the sold table, so the connection drops as the
    // first sold line goes in.
    server.exec(
        "create function drop_seat() returns trigger language plpgsql as "
        "$$ begin perform pg_terminate_backend(pg_backend_pid()); return new; end $$");
    server.exec("create trigger drop_seat after insert on \"货品出库\" for each row execute function drop_seat()");
    // Counts rows through the test's own connection, which the trigger does not end.
    const auto countOn = [&](Table t) {
        return server.run("select count(*) from " + quoted(tableDef(t).tableName)).value(0, 0).toLongLong();
    };

    EXPECT_EQ(commit("15"), SaleOutcome::Failed);
    ASSERT_FALSE(shown.shown().empty());
    EXPECT_TRUE(shown.shown().back().text.startsWith("数据保存失败"));
    EXPECT_TRUE(shown.shown().back().text.contains("与账本服务器的连接断了")) << shown.shown().back().text.toStdString();
    EXPECT_EQ(countOn(Table::Chuku), 0);
    EXPECT_EQ(countOn(Table::Yunfei), 0);
    // The stock on the server and in the record sets stays at 5.
    EXPECT_EQ(server.run("select \"库存量\" from \"货品总汇\"").value(0, 0).toDouble(), 5);
    EXPECT_EQ(store().rs_chuku().recordCount(), 0);
    EXPECT_EQ(stockOf("A1"), 5);
    EXPECT_EQ(field(store().rs_lanzi(), 0, "编码").toString(), "A1");

    // With the trigger gone, the retry must open a new connection; its 2 sold pieces leave 5-2 =
    // 3.
    server.exec("drop trigger drop_seat on \"货品出库\"");
    shown.clear();
    EXPECT_EQ(commit("15"), SaleOutcome::Committed) << shown.texts().join("/").toStdString();
    EXPECT_EQ(countOn(Table::Chuku), 1);
    EXPECT_EQ(server.run("select \"库存量\" from \"货品总汇\"").value(0, 0).toDouble(), 3);
}
