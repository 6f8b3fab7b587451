// A commit that dies part-way leaves the books exactly as they were before it.
//
// A child process opens the store and commits a basket in which one line fails its stock check; the
// child ends itself the moment that line's message is shown, with earlier writes of the commit
// already made. The parent then reads every table of the nine files.

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "books_snapshot.h"
#include "oplog/operations_log.h"
#include "sales/sale_commit.h"
#include "sales_fixture.h"

using namespace tarvento;
using tarvento::testing::SalesFixture;
using tarvento::testing::snapshotBooks;

namespace {

constexpr int kDiedMidCommit = 42;

class DieOnMessage : public Prompts {
public:
    void message(const QString&, const QString&) override { _exit(kDiedMidCommit); }
    bool question(const QString&, const QString&) override { return true; }
    QString input(const QString&, bool) override { return QString(); }
};

class SaleCrashTest : public SalesFixture {};

TEST_F(SaleCrashTest, ACommitKilledPartWayWritesNothing) {
    // Where the line that fails (and so kills the child) stands in the basket: after the freight
    // only, after one sold line, after two sold lines.
    for (int failingAt : {0, 1, 2}) {
        SCOPED_TRACE("crash after " + std::to_string(failingAt) + " sold lines");
        if (store().rs_zonghui().recordCount() == 0) {
            addArticle("A1", "机油", 50, 8);
            addArticle("B2", "刹车片", 50, 20);
            addDealer("老王", 1, 1, 1, 1);
        }
        lanzi_weizhi = 1;
        const QStringList good[] = {{"A1", "10", "2", "老王"}, {"B2", "30", "1", "新客"}};
        for (int i = 0; i < 3; ++i) {
            if (i == failingAt)
                putLine("B2", "30", "999", "新客");
            else {
                const QStringList& l = good[i < failingAt ? i : i - 1];
                putLine(l[0], l[1], l[2], l[3], i % 2 == 0);
            }
        }
        const QStringList before = snapshotBooks(program.folder());
        program.closeStore();

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            DieOnMessage dying;
            setPrompts(&dying);
            try {
                setStore(Store::open(program.folder()));
                // Small page caches, so the commit's pages spill into the files before it ends.
                for (const TableDef& d : tableDefs())
                    store().exec(QStringLiteral("pragma \"") + d.schemaName +
                                 QStringLiteral("\".cache_size=1"));
                maichu_queren(QStringLiteral("15"), SaleScreenSteps{});
            } catch (...) {
            }
            _exit(1);  // the commit ran to its end: the failing line never spoke
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), kDiedMidCommit);
        EXPECT_FALSE(QDir(program.folder() + "/data").entryList({"*-journal"}).isEmpty())
            << "the child died inside its transaction";
        if (failingAt > 0) {
            EXPECT_TRUE(QFile::exists(program.folder() + "/rizhi.db-journal"))
                << "the sold lines were logged";
        }

        EXPECT_EQ(snapshotBooks(program.folder()), before);
        program.openStore();
        EXPECT_EQ(store().rs_chuku().recordCount(), 0);
        EXPECT_EQ(store().rs_yunfei().recordCount(), 0);
        EXPECT_EQ(store().rs_xss().recordCount(), 1);
        EXPECT_TRUE(operationsLogRows({}, {}, QStringLiteral("销售")).empty())
            << "the log went back with the books";
        lanzi_qingkong();
    }
}

}  // namespace
