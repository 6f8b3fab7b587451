/*
 * Checks how a Store opens: every table's record set starts open on its startup query, damaged or
 * missing data files make Store::open throw StoreError without creating files in their place, the
 * data file maker refuses to overwrite existing books, and backup connections close and reopen
 * together with their record sets. Each case builds its own TempProgram folder, and the global
 * fault switches set through storeFaults() are reset after each case so that later opens run
 * normally.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "store/datafiles.h"
#include "store/statement.h"
#include "support/temp_program.h"

using namespace tarvento;
using tarvento::testing::TempProgram;

TEST(Opening, OpensTheNineRecordSetsOnTheirWholeTables) {
    TempProgram p;
    Store& s = p.openStore();
    // Table values are reached by casting each index from 0 to kTableCount-1, so this relies on
    // the enum running contiguously from zero.
    for (int i = 0; i < kTableCount; ++i) {
        EXPECT_TRUE(s.recordSet(static_cast<Table>(i)).isOpen());
        EXPECT_TRUE(s.recordSet(static_cast<Table>(i)).isStartupQuery());
    }
}

TEST(Opening, FailsCleanlyAndCreatesNothing) {
    TARVENTO_FILES_ONLY();
    struct Case {
        const char* what;
        std::function<void(TempProgram&)> damage;
        QString mustNotExist;
    };
    // An empty mustNotExist means the case checks only the throw; otherwise it names the removed
    // file, which must still be absent after the failed open.
    const Case cases[] = {
        {"missing dealer file", [](TempProgram& p) { QFile::remove(p.dataFile("xss.mdb")); }, "xss.mdb"},
        {"missing main file", [](TempProgram& p) { QFile::remove(p.dataFile("beiwanglu.mdb")); }, "beiwanglu.mdb"},
        {"corrupt file",
         [](TempProgram& p) {
             QFile f(p.dataFile("chuku.mdb"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(4096, 'x'));
         },
         QString()},
        {"missing table",
         [](TempProgram& p) {
             sqlite3* db = nullptr;
             // The table is dropped through sqlite3 directly, outside the Store, so the file stays
             // valid and only the missing table can make the open fail.
             ASSERT_EQ(sqlite3_open(p.dataFile("kaizhi.mdb").toUtf8().constData(), &db), SQLITE_OK);
             sqlite3_exec(db, "drop table 开支", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         QString()},
        {"read-only file", [](TempProgram&) { storeFaults().readOnlyFile = "zonghui.mdb"; }, QString()},
    };
    for (const auto& c : cases) {
        TempProgram p;
        c.damage(p);
        EXPECT_THROW(Store::open(p.folder()), StoreError) << c.what;
        // storeFaults() is shared global state: without this reset the read-only fault would carry
        // into the next case and the following tests.
        storeFaults() = StoreFaults{};
        if (!c.mustNotExist.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(p.dataFile(c.mustNotExist))) << c.what;
        }
    }
}

TEST(Opening, TheDataFileMakerNeverOverwritesABook) {
    TempProgram p;
    p.openStore().rs_danwei().addNew();
    store().rs_danwei().setValue("单位", "长城配件");
    store().rs_danwei().update();
    p.closeStore();
    QString error;
    // The store is closed first, then the maker must fail, name beiwanglu.mdb in its error and
    // leave the single row written above in place.
    EXPECT_FALSE(createDataFiles(p.folder(), &error));
    EXPECT_TRUE(error.contains("beiwanglu.mdb"));
    EXPECT_EQ(p.openStore().rs_danwei().recordCount(), 1);
}

TEST(Opening, SevenConnectionsCloseAndReopenWithTheirRecordSets) {
    TempProgram p;
    Store& s = p.openStore();
    s.rs_xss().addNew();
    s.rs_xss().setValue("销售商", "老王");
    s.rs_xss().update();
    // Switching to another query first shows that reopening restores the startup query, not the
    // last one opened.
    s.rs_zonghui().open(Query{QString(), {}, QStringLiteral("\"编码\" desc")});
    s.closeBackupConnections();
    EXPECT_FALSE(s.rs_xss().isOpen());
    EXPECT_FALSE(s.connectionOpen(Table::Xss));
    EXPECT_TRUE(s.rs_beiwanglu().isOpen());
    EXPECT_TRUE(s.rs_lanzi().isOpen());
    s.reopenBackupConnections();
    EXPECT_EQ(s.rs_xss().recordCount(), 1);
    EXPECT_TRUE(s.rs_zonghui().isStartupQuery());
}
