// Dated backups: one a day, listed, deleted, restored all or nothing.

#include "admin/backup.h"

#include <QFile>
#include <QFileInfo>

#include "book_fixture.h"
#include "store/queries.h"

namespace tarvento::testing {
namespace {

// kToday is the backup folder's own name; kTodayEntry is the same folder as listBackups and the
// restore and delete calls name it.
const QString kToday = QStringLiteral("2026-10-01");
const QString kTodayEntry = QStringLiteral("beifen\\2026-10-01");

class BackupTest : public BookFixture {
protected:
    // Fault hooks are global, so each test's hooks are cleared before the shared teardown.
    void TearDown() override {
        backupFaults() = {};
        storeFaults() = {};
        BookFixture::TearDown();
    }

    // A little of everything in the seven trading files, and a memo.
    void fillBooks() {
        addRow(
            Table::Ruku,
            {{"编码", "A1"}, {"名称", "刹车片"}, {"进货价", 12.5}, {"数量", 4}, {"进货日期", "2026-09-30"}});
        addRow(Table::Chuku,
               {{"编码", "A1"}, {"名称", "刹车片"}, {"销售价", 20}, {"数量", 1}, {"销售商", "老王"}});
        addRow(Table::Zonghui, {{"编码", "A1"}, {"名称", "刹车片"}, {"库存量", 3}, {"库存均价", 12.5}});
        addRow(Table::Danwei, {{"编码", "S1"}, {"单位", "东风配件"}});
        addRow(Table::Xss, {{"销售商", "老王"}, {"销售数量", 1}, {"余额", 5}});
        addRow(Table::Kaizhi, {{"日期", "2026-09-30"}, {"用处", "房租"}, {"价钱", 800}});
        addRow(Table::Yunfei, {{"日期", "2026-09-30"}, {"运费", 15}});
        addRow(Table::Beiwanglu, {{"关键词", "备忘一"}});
    }

    // Moves every trading book away from the backup's state.
    void changeBooks() {
        addRow(Table::Danwei, {{"编码", "S2"}, {"单位", "一汽配件"}});
        addRow(Table::Ruku, {{"编码", "B2"}, {"名称", "机油"}});
        addRow(Table::Yunfei, {{"日期", "2026-10-01"}, {"运费", 30}});
        RecordSet& xss = store().rs_xss();
        xss.moveFirst();
        xss.setValue("余额", 99);
        xss.update();
        addRow(Table::Beiwanglu, {{"关键词", "备忘二"}});
    }
};

TEST_F(BackupTest, BackupCopiesTheSevenFilesOnceADay) {
    fillBooks();
    const QStringList live = tradingBooks(dataFolder());
    // zonghui is moved off its start-up query, so the check after the backup shows that the backup
    // reopens it on that query.
    store().rs_zonghui().open(queries::zonghuiByCode());

    std::vector<bool> busy;
    // The busy callback gets true when work starts and false when it ends.
    EXPECT_TRUE(beifenToday([&](bool on) { busy.push_back(on); }));
    EXPECT_EQ(prompts.messages(), QStringList{"备份成功！"});
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    EXPECT_EQ(listBackups(), QStringList{kTodayEntry});
    EXPECT_EQ(tradingBooks(backupFolder(kToday)), live);
    // Only trading files are copied: no memo file and no lanzi file.
    EXPECT_FALSE(QFileInfo::exists(backupFolder(kToday) + "/beiwanglu.mdb"));
    EXPECT_FALSE(QFileInfo::exists(backupFolder(kToday) + "/lanzi.mdb"));
    // The seven record sets come back on their start-up queries.
    EXPECT_TRUE(store().rs_zonghui().isStartupQuery());
    EXPECT_EQ(store().rs_kaizhi().recordCount(), 1);

    prompts.clear();
    // One backup per day: the second call fails with its own message.
    EXPECT_FALSE(beifenToday());
    EXPECT_EQ(prompts.messages(), QStringList{"备份失败！今天已经备份过了！"});
}

TEST_F(BackupTest, DeletingTodaysBackupAllowsAnotherTheSameDay) {
    ASSERT_TRUE(beifenToday());
    prompts.clear();
    // Declining the question keeps the folder and makes beifenDel return false.
    prompts.answerQuestion(false);
    EXPECT_FALSE(beifenDel(kTodayEntry));
    EXPECT_TRUE(QFileInfo::exists(backupFolder(kToday)));

    prompts.answerQuestion(true);
    EXPECT_TRUE(beifenDel(kTodayEntry));
    // Two questions were shown, the declined one and this accepted one.
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[1].kind, Shown::Question);
    // The question ends with the folder's cleaned path in native separators; the doubled 吗 is part
    // of the expected text.
    EXPECT_EQ(prompts.shown()[1].text,
              "确认要删除此数据吗吗？" + QDir::toNativeSeparators(QDir::cleanPath(backupFolder(kToday))));
    EXPECT_FALSE(QFileInfo::exists(backupFolder(kToday)));
    EXPECT_TRUE(listBackups().isEmpty());

    prompts.clear();
    // Once today's folder is gone, a new backup the same day is allowed.
    EXPECT_TRUE(beifenToday());
    EXPECT_EQ(prompts.messages(), QStringList{"备份成功！"});
}

TEST_F(BackupTest, ListShowsEveryFolderBelowTheBackupFolder) {
    ASSERT_TRUE(QDir().mkpath(backupFolder("2026-09-02")));
    ASSERT_TRUE(QDir().mkpath(backupFolder("2026-09-01/nested")));
    QFile(backupFolder("stray.txt")).open(QIODevice::WriteOnly);
    EXPECT_EQ(listBackups(), (QStringList{"beifen\\2026-09-01", "beifen\\nested", "beifen\\2026-09-02"}));

    QDir(program.folder() + "/beifen").removeRecursively();
    // With no beifen folder at all the list is empty.
    EXPECT_TRUE(listBackups().isEmpty());
}

TEST_F(BackupTest, WithoutTheBackupFolderTheBackupFails) {
    QDir(program.folder() + "/beifen").removeRecursively();
    EXPECT_FALSE(beifenToday());
    // Without beifen a manual backup fails with the generic message.
    EXPECT_EQ(prompts.messages(), QStringList{"备份失败！未知错误！"});
}

TEST_F(BackupTest, AFailedBackupLeavesNoFolderBehind) {
    TARVENTO_FILES_ONLY();
    fillBooks();
    // The copy fails after danwei, with some files already written.
    backupFaults().afterBackupFile = [](Table t) {
        if (t == Table::Danwei) throw StoreError("disk full");
    };
    std::vector<bool> busy;
    EXPECT_FALSE(beifenToday([&](bool on) { busy.push_back(on); }));
    EXPECT_EQ(prompts.messages(), QStringList{"备份失败！未知错误！"});
    // The busy callback is closed with false on failure too.
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    // No part-written folder is left, so a retry the same day is not refused.
    EXPECT_FALSE(QFileInfo::exists(backupFolder(kToday)));
    EXPECT_EQ(store().rs_danwei().recordCount(), 1);  // the record sets are open again

    backupFaults() = {};
    prompts.clear();
    EXPECT_TRUE(beifenToday());
    EXPECT_EQ(prompts.messages(), QStringList{"备份成功！"});
}

TEST_F(BackupTest, RestoreBringsBackTheBackupsBooksAndKeepsTheMemos) {
    fillBooks();
    const QStringList atBackup = tradingBooks(dataFolder());
    ASSERT_TRUE(beifenToday());
    changeBooks();
    ASSERT_NE(tradingBooks(dataFolder()), atBackup);
    // xss is moved to another query so the restore can be seen reopening it on its start-up query.
    store().rs_xss().open(queries::xssByUnpaidDesc());

    prompts.clear();
    std::vector<bool> busy;
    EXPECT_TRUE(beifenHuifu(kTodayEntry, [&](bool on) { busy.push_back(on); }));
    EXPECT_EQ(prompts.messages(), QStringList{"还原成功！"});
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    EXPECT_EQ(tradingBooks(dataFolder()), atBackup);
    // Only S1 is left; the two empty fields show as trailing '|'.
    EXPECT_EQ(recordSetRows(Table::Danwei), QStringList{"S1|东风配件||"});
    EXPECT_TRUE(store().rs_xss().isStartupQuery());
    // 余额 is back to 5 from the 99 set in changeBooks.
    EXPECT_EQ(store().rs_xss().valueAt(0, store().rs_xss().columnIndex("余额")).toInt(), 5);
    // The memo added after the backup is still there: a restore leaves memos alone.
    EXPECT_EQ(recordSetRows(Table::Beiwanglu), (QStringList{"备忘一||", "备忘二||"}));

    // The restored books are the live books from now on.
    addRow(Table::Danwei, {{"编码", "S3"}, {"单位", "三号"}});
    EXPECT_EQ(store().rs_danwei().recordCount(), 2);
    // A new row reaches both the record set and the live danwei.mdb, so the sets are bound to the
    // restored files.
    EXPECT_EQ(fileRows(dataFolder() + "/danwei.mdb", Table::Danwei).size(), 2);
}

// A backup that cannot be trusted in full is not restored at all.
TEST_F(BackupTest, RestoreFromAnUnsoundBackupChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(const QString& folder)> spoil;
    };
    const std::vector<Case> cases = {
        {"missing file", [](const QString& f) { QFile::remove(f + "/yunfei.mdb"); }},
        {"not a database",
         [](const QString& f) {
             QFile file(f + "/kaizhi.mdb");
             file.open(QIODevice::WriteOnly | QIODevice::Truncate);
             file.write(QByteArray(8192, 'x'));
         }},
        {"wrong table",
         [](const QString& f) {
             QFile::remove(f + "/xss.mdb");
             QFile::copy(f + "/danwei.mdb", f + "/xss.mdb");
         }},
    };
    fillBooks();
    ASSERT_TRUE(beifenToday());
    changeBooks();
    const QString pristine = backupFolder(kToday);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each spoilt copy gets its own folder under beifen, named after the case.
        const QString spoilt = backupFolder(c.name);
        ASSERT_TRUE(QDir().mkpath(spoilt));
        for (Table t : backupTables())
            QFile::copy(pristine + "/" + tableDef(t).fileName, spoilt + "/" + tableDef(t).fileName);
        c.spoil(spoilt);

        // The live books and the danwei record set are taken just before the attempt, since
        // earlier cases also ran against them.
        const QStringList live = tradingBooks(dataFolder());
        const QStringList danwei = recordSetRows(Table::Danwei);
        prompts.clear();
        std::vector<bool> busy;
        // The entry is built the way listBackups names folders.
        EXPECT_FALSE(beifenHuifu(QStringLiteral("beifen\\") + c.name, [&](bool on) { busy.push_back(on); }));
        EXPECT_EQ(prompts.messages(), QStringList{"还原失败！未知错误！"});
        EXPECT_EQ(busy, (std::vector<bool>{true, false}));
        EXPECT_EQ(tradingBooks(dataFolder()), live);
        EXPECT_EQ(recordSetRows(Table::Danwei), danwei);
    }
}

// The seven tables are replaced in one unit of work: a failure after some of them leaves none replaced.
TEST_F(BackupTest, ARestoreFailingPartWayLeavesTheLiveBooksWhole) {
    TARVENTO_FILES_ONLY();
    fillBooks();
    ASSERT_TRUE(beifenToday());
    changeBooks();
    const QStringList live = tradingBooks(dataFolder());
    const QStringList danwei = recordSetRows(Table::Danwei);

    std::vector<Table> replaced;
    // The hook runs after each table is replaced and fails on xss.
    backupFaults().afterRestoreTable = [&](Table t) {
        replaced.push_back(t);
        if (t == Table::Xss) throw StoreError("power cut");
    };
    prompts.clear();
    EXPECT_FALSE(beifenHuifu(kTodayEntry));
    EXPECT_EQ(prompts.messages(), QStringList{"还原失败！未知错误！"});
    // xss is the fifth call, counted before the throw.
    EXPECT_EQ(replaced.size(), 5u);  // ruku, chuku, zonghui and danwei had already been replaced
    EXPECT_EQ(tradingBooks(dataFolder()), live);
    EXPECT_EQ(recordSetRows(Table::Danwei), danwei);

    // Nothing was left half done: the same backup restores cleanly afterwards.
    backupFaults() = {};
    prompts.clear();
    // The same backup restores in full once the fault is removed.
    EXPECT_TRUE(beifenHuifu(kTodayEntry));
    EXPECT_EQ(tradingBooks(dataFolder()), tradingBooks(backupFolder(kToday)));
}

TEST_F(BackupTest, NothingSelected) {
    // Each call returns false on an empty selection, with a message of its own.
    EXPECT_FALSE(beifenHuifu(QString()));
    EXPECT_FALSE(beifenDel(QString()));
    EXPECT_EQ(prompts.texts(), (QStringList{"请选择要还原的数据！", "请选择要删除的数据！"}));
}

}  // namespace
}  // namespace tarvento::testing
