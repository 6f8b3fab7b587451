// A restore killed part-way leaves the live books exactly as they were.
//
// A child process opens the store and restores a backup; it ends itself after the fifth of the
// seven tables has been replaced inside the restore's unit of work, with small page caches so those
// writes have already reached the files. The parent then opens the books as the next start would.

#include <sys/wait.h>
#include <unistd.h>

#include "admin/backup.h"
#include "book_fixture.h"

namespace tarvento::testing {
namespace {

constexpr int kDiedMidRestore = 42;

class RestoreCrashTest : public BookFixture {};

TEST_F(RestoreCrashTest, ARestoreKilledPartWayLeavesTheOldBooks) {
    TARVENTO_FILES_ONLY();
    {
        Transaction tx(store());
        for (int i = 0; i < 200; ++i) {
            addRow(Table::Ruku, {{"编码", QString("A%1").arg(i)}, {"名称", QString(40, u'件')}, {"数量", i}});
            addRow(Table::Chuku,
                   {{"编码", QString("A%1").arg(i)}, {"名称", QString(40, u'件')}, {"数量", 1}});
            addRow(Table::Xss, {{"销售商", QString("客%1").arg(i)}, {"余额", i}});
        }
        tx.commit();
    }
    ASSERT_TRUE(beifenToday());
    // The live books move on after the backup.
    addRow(Table::Ruku, {{"编码", "NEW"}});
    addRow(Table::Danwei, {{"编码", "S9"}, {"单位", "新供应商"}});
    addRow(Table::Kaizhi, {{"日期", "2026-10-01"}, {"用处", "午饭"}, {"价钱", 15}});
    const QString backup = backupFolder("2026-10-01");
    program.closeStore();
    const QStringList before = tradingBooks(dataFolder());
    ASSERT_NE(before, tradingBooks(backup));

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            setStore(Store::open(program.folder()));
            for (const TableDef& d : tableDefs())
                store().exec(QStringLiteral("pragma \"") + d.schemaName + QStringLiteral("\".cache_size=1"));
            backupFaults().afterRestoreTable = [](Table t) {
                if (t == Table::Xss) _exit(kDiedMidRestore);
            };
            huifu(backup);
        } catch (...) {
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), kDiedMidRestore);
    EXPECT_FALSE(QDir(dataFolder()).entryList({"*-journal"}).isEmpty())
        << "the child died inside its unit of work";

    program.openStore();
    EXPECT_EQ(tradingBooks(dataFolder()), before);
    EXPECT_EQ(store().rs_ruku().recordCount(), 201);
}

}  // namespace
}  // namespace tarvento::testing
