#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "store/book_locks.h"
#include "store/pg_error.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

using namespace tarvento;
using tarvento::testing::TempProgram;

namespace {

// A sale-like operation touching three files: stock down, a sold line, a dealer row.
void writeAcrossFiles(Store& s) {
    RecordSet& stock = s.rs_zonghui();
    stock.moveFirst();
    stock.setValue("库存量", stock.number("库存量") - 1);
    stock.update();
    s.rs_chuku().addNew();
    s.rs_chuku().setValue("编码", "A1");
    s.rs_chuku().update();
    s.rs_xss().addNew();
    s.rs_xss().setValue("销售商", "老王");
    s.rs_xss().update();
}

void seedOneArticle(Store& s) {
    s.rs_zonghui().addNew();
    s.rs_zonghui().setValue("编码", "A1");
    s.rs_zonghui().setValue("库存量", 5);
    s.rs_zonghui().update();
}

}  // namespace

TEST(Transaction, CommitLandsEveryWrite) {
    TempProgram p;
    Store& s = p.openStore();
    seedOneArticle(s);
    {
        Transaction tx(s);
        writeAcrossFiles(s);
        tx.commit();
    }
    p.closeStore();
    Store& again = p.openStore();
    again.rs_zonghui().moveFirst();
    EXPECT_EQ(again.rs_zonghui().number("库存量"), 4);
    EXPECT_EQ(again.rs_chuku().recordCount(), 1);
    EXPECT_EQ(again.rs_xss().recordCount(), 1);
}

TEST(Transaction, AStoreErrorPartWayLeavesFilesAndRecordSetsAsBefore) {
    TempProgram p;
    Store& s = p.openStore();
    seedOneArticle(s);
    storeFaults().failAfterWrites = 2;  // the dealer row fails
    EXPECT_THROW(
        {
            Transaction tx(s);
            writeAcrossFiles(s);
            tx.commit();
        },
        StoreError);
    storeFaults() = StoreFaults{};
    s.rs_zonghui().moveFirst();
    EXPECT_EQ(s.rs_zonghui().number("库存量"), 5);
    EXPECT_EQ(s.rs_chuku().recordCount(), 0);
    EXPECT_EQ(s.rs_xss().recordCount(), 0);
    p.closeStore();
    Store& again = p.openStore();
    again.rs_zonghui().moveFirst();
    EXPECT_EQ(again.rs_zonghui().number("库存量"), 5);
    EXPECT_EQ(again.rs_chuku().recordCount(), 0);
}

TEST(Transaction, ANestedFailureUndoesTheWholeOperation) {
    TempProgram p;
    Store& s = p.openStore();
    seedOneArticle(s);
    Transaction outer(s);
    writeAcrossFiles(s);
    { Transaction inner(s); }  // gives up without committing
    EXPECT_THROW(outer.commit(), StoreError);
    EXPECT_EQ(s.rs_chuku().recordCount(), 0);
}

TEST(Transaction, AProcessKilledPartWayLeavesTheBooksAsBefore) {
    TARVENTO_FILES_ONLY();
    TempProgram p;
    seedOneArticle(p.openStore());
    p.closeStore();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::unique_ptr<Store> s = Store::open(p.folder());
        s->exec("begin immediate");
        writeAcrossFiles(*s);
        _exit(0);  // dies with the transaction open: no commit, no clean-up
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    Store& s = p.openStore();
    s.rs_zonghui().moveFirst();
    EXPECT_EQ(s.rs_zonghui().number("库存量"), 5);
    EXPECT_EQ(s.rs_chuku().recordCount(), 0);
    EXPECT_EQ(s.rs_xss().recordCount(), 0);
}

// A unit of work that the server rolled back for being in another seat's way is run again as a
// whole; what a rolled-back try wrote is gone before the next one.
TEST(Transaction, AUnitOfWorkInAnotherSeatsWayIsRunAgainUpToThreeTimes) {
    TempProgram p;
    Store& s = p.openStore();
    seedOneArticle(s);
    const ServerError inTheWay(ServerError::Kind::Conflict, QStringLiteral("在路上"));
    struct Case {
        int conflicts;  // tries that fail before one goes through
        int tries;
        bool lands;
    };
    for (const Case c : {Case{0, 1, true}, Case{2, 3, true}, Case{3, 4, true}, Case{4, 4, false}}) {
        SCOPED_TRACE(c.conflicts);
        s.rs_zonghui().moveFirst();
        const double before = s.rs_zonghui().number("库存量");
        int tries = 0;
        auto sellOne = [&] {
            Transaction tx(s);
            s.rs_zonghui().moveFirst();
            s.rs_zonghui().setValue("库存量", s.rs_zonghui().number("库存量") - 1);
            s.rs_zonghui().update();
            if (tries++ < c.conflicts) throw inTheWay;
            tx.commit();
        };
        if (c.lands) {
            retryingConflicts(sellOne);
        } else {
            try {
                retryingConflicts(sellOne);
                ADD_FAILURE() << "the last conflict was not told";
            } catch (const ServerError& e) {
                EXPECT_EQ(e.kind(), ServerError::Kind::Conflict);
                EXPECT_TRUE(e.text().contains("重试了三次")) << e.what();
            }
        }
        EXPECT_EQ(tries, c.tries);
        s.rs_zonghui().moveFirst();
        EXPECT_EQ(s.rs_zonghui().number("库存量"), before - (c.lands ? 1 : 0));
    }

    // Other failures are not run again, nor is a part of a larger unit of work.
    int tries = 0;
    EXPECT_THROW(retryingConflicts([&] {
                     ++tries;
                     throw StoreError(QStringLiteral("磁盘满"));
                 }),
                 StoreError);
    EXPECT_EQ(tries, 1);
    tries = 0;
    {
        Transaction outer(s);
        EXPECT_THROW(retryingConflicts([&] {
                         ++tries;
                         throw inTheWay;
                     }),
                     ServerError);
    }
    EXPECT_EQ(tries, 1);
}

// A try run again shows the user only what goes differently from the try before: what was shown
// and answered at the same steps is not shown or asked again.
TEST(Transaction, ATryRunAgainDoesNotShowAgainWhatTheUserSaw) {
    TempProgram p;
    p.openStore();
    tarvento::testing::ScriptedPrompts shown;
    shown.answerQuestion(true);
    const ServerError inTheWay(ServerError::Kind::Conflict, QStringLiteral("在路上"));
    int tries = 0;
    bool answered = false;
    retryingConflicts([&] {
        const int attempt = tries++;
        prompts().message(QStringLiteral("此货品库存中已经存在，将会更新进去！"), QString());
        answered = prompts().question(QStringLiteral("确认吗？"), QStringLiteral("提示"));
        // The books changed between the tries: the second goes another way from here on.
        prompts().message(attempt == 0 ? QStringLiteral("第一次") : QStringLiteral("第二次"), QString());
        prompts().message(QStringLiteral("信息录入成功！"), QString());
        if (attempt < 2) throw inTheWay;
    });
    EXPECT_EQ(tries, 3);
    EXPECT_TRUE(answered);
    EXPECT_EQ(shown.texts(), QStringList({"此货品库存中已经存在，将会更新进去！", "确认吗？", "第一次", "信息录入成功！",
                                          "第二次", "信息录入成功！"}));
    // Once the operation is over the dialogs are the test's again.
    prompts().message(QStringLiteral("完"), QString());
    EXPECT_EQ(shown.texts().last(), "完");
}
