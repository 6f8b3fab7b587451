// A commit that dies part-way leaves the books exactly as they were before it.
//
// A child process opens the store and commits a basket of three lines; the child ends itself the
// moment the commit has written its freight and a given number of lines. The parent then reads
// every table of the nine files.

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "support/temp_program.h"
#include "books_snapshot.h"
#include "oplog/operations_log.h"
#include "sales/sale_commit.h"
#include "sales_fixture.h"
#include "seat_run_support.h"
#include "store/pg_connection.h"
#include "store/statement.h"
#include "support/test_server.h"

#include <functional>

using namespace tarvento;
using tarvento::testing::SalesFixture;
using tarvento::testing::snapshotBooks;

namespace {

constexpr int kDiedMidCommit = 42;

class Silent : public Prompts {
public:
    void message(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return true; }
    QString input(const QString&, bool) override { return QString(); }
};

class SaleCrashTest : public SalesFixture {
protected:
    // Three lines in the basket (the articles and the dealer laid out the first time).
    void fillBasket() {
        if (store().rs_zonghui().recordCount() == 0) {
            addArticle("A1", "机油", 50, 8);
            addArticle("B2", "刹车片", 50, 20);
            addDealer("老王", 1, 1, 1, 1);
        }
        lanzi_weizhi = 1;
        putLine("A1", "10", "2", "老王");
        putLine("B2", "30", "1", "新客", false);
        putLine("A1", "12", "3", "新客");
    }

    // Closes the store and commits the basket in a child process that opens the books (then runs
    // `opened`) and dies the moment the commit has written `linesWritten` sold lines.
    void commitDyingAfter(int linesWritten, const std::function<void()>& opened = {}) {
        program.closeStore();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Silent silent;
            setPrompts(&silent);
            try {
                setStore(Store::open(program.folder()));
                if (opened) opened();
                SaleScreenSteps steps;
                int written = 0;
                steps.lineWritten = [&] {
                    if (++written == linesWritten) _exit(kDiedMidCommit);
                };
                maichu_queren(QStringLiteral("15"), steps);
            } catch (...) {
            }
            _exit(1);  // the commit ran to its end without passing the line
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), kDiedMidCommit);
    }
};

TEST_F(SaleCrashTest, ACommitKilledPartWayWritesNothing) {
    TARVENTO_FILES_ONLY();
    // How many of the three lines are in the books when the child dies: one, two, all three (the
    // basket not yet emptied, the commit not yet made).
    for (int linesWritten : {1, 2, 3}) {
        SCOPED_TRACE("crash after " + std::to_string(linesWritten) + " sold lines");
        fillBasket();
        const QStringList before = snapshotBooks(program.folder());
        // Small page caches, so the commit's pages spill into the files before it ends.
        const auto smallCaches = [] {
            for (const TableDef& d : tableDefs())
                store().exec(QStringLiteral("pragma \"") + d.schemaName + QStringLiteral("\".cache_size=1"));
        };
        ASSERT_NO_FATAL_FAILURE(commitDyingAfter(linesWritten, smallCaches));
        EXPECT_FALSE(QDir(program.folder() + "/data").entryList({"*-journal"}).isEmpty())
            << "the child died inside its transaction";
        EXPECT_TRUE(QFile::exists(program.folder() + "/rizhi.db-journal")) << "the sold lines were logged";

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

// Every row of the nine tables and the log on the books' server, read with the test's own connection.
QStringList serverBooks(PgConnection& server) {
    QStringList rows;
    QStringList tables;
    for (const TableDef& d : tableDefs()) tables << d.tableName;
    tables << operationsLogTable().tableName;
    for (const QString& table : tables) {
        const PgResult r = server.run("select * from " + quoted(table) + " order by rowid");
        rows << "== " + table;
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < r.columnCount(); ++c) cells << r.value(i, c).toString();
            rows << cells.join(u'|');
        }
    }
    return rows;
}

// The same over the server: a seat that dies part-way through a sale (its process ends without a
// word to the server, as when it is killed) leaves the server's books as they were.
TEST_F(SaleCrashTest, ACommitKilledPartWayOnTheServerWritesNothing) {
    if (!program.database()) GTEST_SKIP() << "a test of books on a server";
    PgConnection& server = program.database()->connection();
    for (int linesWritten : {1, 2, 3}) {
        SCOPED_TRACE("crash after " + std::to_string(linesWritten) + " sold lines");
        fillBasket();
        const QStringList before = serverBooks(server);
        ASSERT_NO_FATAL_FAILURE(commitDyingAfter(linesWritten));
        // The server ends the dead seat's session and rolls its transaction back.
        tarvento::testing::waitForOtherSessionsToEnd(server);
        EXPECT_EQ(serverBooks(server), before);
        program.openStore();
        EXPECT_EQ(store().rs_chuku().recordCount(), 0);
        EXPECT_EQ(store().rs_xss().recordCount(), 1);
        lanzi_qingkong();
    }
}

}  // namespace
