// Safety copies before a restore and a clear-all, and the check every backup passes before it counts.

#include "admin/safety_copy.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include "admin/backup.h"
#include "admin/clear_all.h"
#include "book_fixture.h"

namespace tarvento::testing {
namespace {

// Name of today's backup folder under the fixed date.
const QString kToday = QStringLiteral("2026-10-01");

// One row in each of six books, so every backup has rows to copy and count.
class SafetyCopyTest : public BookFixture {
protected:
    void SetUp() override {
        BookFixture::SetUp();
        addRow(Table::Ruku, {{"编码", "A1"}, {"名称", "刹车片"}, {"数量", 4}});
        addRow(Table::Chuku, {{"编码", "A1"}, {"名称", "刹车片"}, {"数量", 1}});
        addRow(Table::Zonghui, {{"编码", "A1"}, {"名称", "刹车片"}, {"库存量", 3}});
        addRow(Table::Danwei, {{"编码", "S1"}, {"单位", "东风配件"}});
        addRow(Table::Xss, {{"销售商", "老王"}, {"销售数量", 1}, {"余额", 5}});
        addRow(Table::Yunfei, {{"日期", "2026-09-30"}, {"运费", 15}});
    }
    void TearDown() override {
        // Fault hooks are reset so a throw left by one case cannot break the next test.
        backupFaults() = {};
        BookFixture::TearDown();
    }
    QStringList backups() const {
        // Hidden folders are listed too, so a leftover staging folder would show; sorted by name
        // for stable comparisons.
        return QDir(program.folder() + "/beifen")
            .entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// A restore of the wrong day is undone by restoring the safety copy it left.
TEST_F(SafetyCopyTest, ARestoreLeavesASafetyCopyThatUndoesIt) {
    ASSERT_TRUE(beifenToday());
    addRow(Table::Danwei, {{"编码", "S2"}, {"单位", "一汽配件"}});
    addRow(Table::Ruku, {{"编码", "B2"}, {"名称", "机油"}});
    const QStringList beforeRestore = tradingBooks(dataFolder());

    prompts.clear();
    // The restore takes its folder as a backslash path under the backup folder.
    ASSERT_TRUE(beifenHuifu("beifen\\" + kToday));
    EXPECT_EQ(prompts.messages(), QStringList{"还原成功！"});
    // The safety copy is named from the fixed date and time, to the second, then the reason.
    const QString safety = "2026-10-01-093000-恢复前";
    EXPECT_EQ(backups(), (QStringList{kToday, safety}));
    EXPECT_EQ(tradingBooks(backupFolder(safety)), beforeRestore);
    // The restore brought back the backup's single supplier.
    EXPECT_EQ(store().rs_danwei().recordCount(), 1);

    // The clock moves on so the second restore's safety copy gets a name of its own.
    setNow(QDateTime(QDate(2026, 10, 1), QTime(9, 31, 5)));
    ASSERT_TRUE(beifenHuifu("beifen\\" + safety));
    // Restoring the safety copy returns the files to what they were before the first restore.
    EXPECT_EQ(tradingBooks(dataFolder()), beforeRestore);
    EXPECT_EQ(store().rs_danwei().recordCount(), 2);
    EXPECT_TRUE(backups().contains("2026-10-01-093105-恢复前"));
}

TEST_F(SafetyCopyTest, AClearAllLeavesASafetyCopyAndMakesTheBackupFolder) {
    // With no backup folder at all, clear-all must create it to hold its safety copy.
    QDir(program.folder() + "/beifen").removeRecursively();
    const QStringList before = tradingBooks(dataFolder());
    ASSERT_TRUE(clearAllBooks());
    // No prompt is shown here, because the gates live in clearAllConfirmed, not in clearAllBooks.
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(backups(), QStringList{"2026-10-01-093000-清空前"});
    EXPECT_EQ(tradingBooks(backupFolder("2026-10-01-093000-清空前")), before);
    EXPECT_EQ(store().rs_ruku().recordCount(), 0);
}

// Without its safety copy the destructive work does not run, and the user is told why.
TEST_F(SafetyCopyTest, AFailedSafetyCopyStopsTheRestoreAndTheClearAll) {
    TARVENTO_FILES_ONLY();
    ASSERT_TRUE(beifenToday());
    addRow(Table::Danwei, {{"编码", "S2"}, {"单位", "一汽配件"}});
    struct Case {
        const char* name;
        std::function<bool()> run;
        const char* told;
    };
    const std::vector<Case> cases = {
        {"restore", [] { return beifenHuifu("beifen\\" + kToday); },
         "还原前的安全备份没有做成，为保护现有数据，这次还原没有进行。\n原因：disk full"},
        {"clear-all", [] { return clearAllBooks(); },
         "清空前的安全备份没有做成，为保护现有数据，这次清空没有进行。\n原因：disk full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList live = tradingBooks(dataFolder());
        prompts.clear();
        bool restoreRan = false;
        // The copy throws partway through, after the kaizhi file, with a reason the message must
        // carry.
        backupFaults().afterBackupFile = [](Table t) {
            if (t == Table::Kaizhi) throw StoreError("disk full");
        };
        // Set only if any table was restored, which must not happen.
        backupFaults().afterRestoreTable = [&](Table) { restoreRan = true; };
        EXPECT_FALSE(c.run());
        EXPECT_EQ(prompts.messages(), QStringList{c.told});
        EXPECT_FALSE(restoreRan);
        EXPECT_EQ(tradingBooks(dataFolder()), live);
        EXPECT_EQ(store().rs_danwei().recordCount(), 2);
        // No half-made safety copy is left; only today's backup remains.
        EXPECT_EQ(backups(), QStringList{kToday});
    }
}

// Every backup is checked before it counts: a copy damaged or short of rows is removed and told once.
TEST_F(SafetyCopyTest, ACopyThatFailsItsCheckIsRemovedAndTold) {
    TARVENTO_FILES_ONLY();
    // The hidden folder the copy is being built in.
    const auto staging = [this] {
        return backupFolder(
            QDir(program.folder() + "/beifen").entryList({".*.partial"}, QDir::Dirs | QDir::Hidden).value(0));
    };
    struct Case {
        const char* name;
        std::function<void(Table)> spoil;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"rows lost",
         [&](Table t) {
             if (t != Table::Xss) return;
             sqlite3* db = nullptr;
             // Deleting every dealer from the staged copy leaves 0 rows against 1 live, which
             // fails the count check.
             sqlite3_open((staging() + "/xss.mdb").toUtf8().constData(), &db);
             sqlite3_exec(db, "delete from 销售商", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "xss.mdb 的备份有 0 条记录，现有数据有 1 条"},
        {"file damaged",
         [&](Table t) {
             if (t != Table::Ruku) return;
             QFile f(staging() + "/ruku.mdb");
             f.open(QIODevice::ReadWrite);
             f.seek(0);
             // The header overwrite makes the staged file fail its integrity check.
             f.write(QByteArray(100, '\x01'));
         },
         "ruku.mdb 没有通过完整性检查"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        backupFaults().afterBackupFile = c.spoil;
        // A failed check removes the copy and gives a single message.
        EXPECT_FALSE(beifenToday());
        EXPECT_EQ(prompts.messages(),
                  QStringList{QStringLiteral("备份失败！备份文件没有通过检查，这次的备份已删除。\n原因：") +
                              c.why});
        EXPECT_TRUE(backups().isEmpty());

        QString why;
        // The same check runs for a safety copy and reports the same reason.
        EXPECT_FALSE(makeSafetyCopy(store(), "导入前", &why));
        EXPECT_EQ(why, c.why);
        EXPECT_TRUE(backups().isEmpty());
    }
    backupFaults() = {};
    QString why;
    EXPECT_TRUE(makeSafetyCopy(store(), "导入前", &why));
    // A second copy in the same second gets a "-2" suffix instead of overwriting the first.
    EXPECT_TRUE(makeSafetyCopy(store(), "导入前", &why))
        << "a second one in the same second gets its own name";
    EXPECT_EQ(backups(), (QStringList{"2026-10-01-093000-导入前", "2026-10-01-093000-导入前-2"}));
}

// A copy reads through the program's own handle: inside a unit of work it is refused, never waited on.
TEST_F(SafetyCopyTest, NoCopyFromInsideAUnitOfWork) {
    // The open transaction holds the program's own handle, which the copy reads through.
    Transaction tx(store());
    QString why;
    EXPECT_FALSE(makeSafetyCopy(store(), "导入前", &why));
    // Refused at once with this reason rather than waiting for the unit of work to end.
    EXPECT_EQ(why, "数据正在写入，此时不能备份");
    EXPECT_TRUE(backups().isEmpty());
}

}  // namespace
}  // namespace tarvento::testing
