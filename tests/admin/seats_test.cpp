// The PCs on the books: the seats list, and clear-all and restore only while this PC is alone on them.

#include "admin/seats.h"

#include <QElapsedTimer>
#include <QThread>

#include "admin/backup.h"
#include "admin/clear_all.h"
#include "book_fixture.h"
#include "store/server_seats.h"
#include "store/statement.h"
#include "support/test_server.h"

namespace tarvento::testing {
namespace {

const QString kTodayEntry = QStringLiteral("beifen\\2026-10-01");

class SeatsTest : public BookFixture {
protected:
    void SetUp() override {
        BookFixture::SetUp();
        addRow(Table::Ruku, {{"编码", "A1"}, {"数量", 2}});
        addRow(Table::Xss, {{"销售商", "老王"}, {"销售数量", 7}, {"余额", 12.5}});
    }
    void TearDown() override {
        others.clear();
        BookFixture::TearDown();
    }

    // Another PC connected to the same books: a connection of its own holding the seats' lock.
    PgConnection& anotherSeat(const QString& name) {
        others.push_back(PgConnection::open(program.database()->address(), name));
        joinSeats(*others.back());
        return *others.back();
    }
    bool clearAll() {
        prompts.answerQuestion(true);
        prompts.answerInput("580297");
        return clearAllConfirmed() && clearAllBooks();
    }
    QStringList backupFolderNames() const {
        return QDir(program.folder() + "/beifen").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    std::vector<std::unique_ptr<PgConnection>> others;
};

#define ON_SERVER_ONLY() \
    if (!program.database()) GTEST_SKIP() << "other PCs reach only books on a server"

TEST_F(SeatsTest, TheListNamesThisPcFirstThenTheOthers) {
    const QString me = store().seat() + "（本机）";
    EXPECT_EQ(seatsOnTheBooks(), QStringList{me});
    if (!program.database()) return;  // the files let one PC in
    anotherSeat("仓库");
    anotherSeat("办公室");
    EXPECT_EQ(seatsOnTheBooks(), (QStringList{me, "仓库", "办公室"}));
    others.pop_back();
    // The server ends the closed seat's session a moment later.
    QElapsedTimer waited;
    waited.start();
    while (seatsOnTheBooks() != QStringList{me, "仓库"} && waited.elapsed() < 5000) QThread::msleep(20);
    EXPECT_EQ(seatsOnTheBooks(), (QStringList{me, "仓库"}));
}

// While other PCs are connected, clear-all and restore are refused before anything is copied or
// changed; alone, each goes through, and the books are free for other PCs again afterwards.
TEST_F(SeatsTest, ClearAllAndRestoreWaitUntilThisPcIsAlone) {
    ON_SERVER_ONLY();
    ASSERT_TRUE(beifenToday());
    addRow(Table::Ruku, {{"编码", "B2"}, {"数量", 1}});
    const QStringList before = tradingBooks(dataFolder());
    const QStringList folders = backupFolderNames();
    anotherSeat("仓库");
    anotherSeat("办公室");
    anotherSeat("仓库");  // one PC connected twice is named once
    const QString refusal = "还有其他电脑在使用账本：仓库、办公室";

    prompts.clear();
    EXPECT_FALSE(clearAll());
    EXPECT_FALSE(beifenHuifu(kTodayEntry));
    EXPECT_EQ(prompts.messages(), (QStringList{refusal, refusal}));
    EXPECT_EQ(tradingBooks(dataFolder()), before);
    EXPECT_EQ(backupFolderNames(), folders) << "no safety copy was made";

    // The jobs write only while they hold the books alone.
    PgConnection& server = program.database()->connection();
    server.exec(
        "create function must_be_alone() returns trigger language plpgsql as $$ begin "
        "if not exists (select 1 from pg_locks where locktype = 'advisory' and mode = 'ExclusiveLock' "
        "and granted and pid = pg_backend_pid()) then raise exception 'not alone'; end if; return null; end "
        "$$");
    server.exec(
        "create trigger must_be_alone before delete on \"货品入库\" for each statement execute function "
        "must_be_alone()");
    others.clear();
    // The server ends the other seats' sessions, and lets their locks go, a moment after they close.
    QElapsedTimer waited;
    waited.start();
    while (server.run("select count(*) from pg_locks where locktype = 'advisory' and mode = 'ShareLock' and "
                      "granted and database = (select oid from pg_database where datname = current_database())")
                   .value(0, 0)
                   .toLongLong() > 1 &&
           waited.elapsed() < 5000)
        QThread::msleep(20);
    prompts.clear();
    EXPECT_TRUE(beifenHuifu(kTodayEntry));
    EXPECT_EQ(store().rs_ruku().recordCount(), 1);
    EXPECT_TRUE(clearAll());
    EXPECT_EQ(prompts.messages(), QStringList{"还原成功！"});
    EXPECT_EQ(store().rs_ruku().recordCount(), 0);
    EXPECT_NO_THROW(anotherSeat("仓库")) << "the books are let go when the job is done";
}

// A clear-all that fails part-way lets the books go too.
TEST_F(SeatsTest, AFailedClearAllLetsTheBooksGo) {
    ON_SERVER_ONLY();
    storeFaults().failAfterWrites = 1;
    EXPECT_FALSE(clearAll());
    storeFaults() = {};
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].startsWith("数据删除失败！"));
    EXPECT_NO_THROW(anotherSeat("仓库"));
    EXPECT_EQ(seatsOnTheBooks().size(), 2);
}

}  // namespace
}  // namespace tarvento::testing
