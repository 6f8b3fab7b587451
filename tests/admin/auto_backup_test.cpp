// The automatic daily backup: made once a day behind the user's work, verified, pruned, told only
// when it fails, and never torn by writes made while it runs.

#include "admin/auto_backup.h"

#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include "admin/backup.h"
#include "book_fixture.h"
#include "common/frame_state.h"
#include "shell/frame.h"
#include "store/queries.h"
#include "support/screens.h"

namespace tarvento::testing {
namespace {

const QString kAuto = QStringLiteral("2026-10-01-自动");

// Lets the event loop run until the automatic backup is over (false after 30 s).
bool waitForAutomaticBackup() {
    QElapsedTimer t;
    t.start();
    while (automaticBackupRunning() && t.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return !automaticBackupRunning();
}

// Folders of beifen, hidden ones too (a backup still being built is hidden).
QStringList backupFolders(const QString& root) {
    return QDir(root).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

class AutoBackupTest : public BookFixture {
protected:
    void TearDown() override {
        stopAutomaticBackup();
        backupFaults() = {};
        backupPacing() = {};
        BookFixture::TearDown();
    }
    void setSetting(const char* key, const QVariant& value) {
        QSettings(program.folder() + "/tarvento.ini", QSettings::IniFormat).setValue(key, value);
    }
    // Tiny steps: the copy takes many turns of the event loop.
    static void slowPacing() { backupPacing() = BackupPacing{1, 3, 0}; }

    void fillBooks(int sold) {
        Transaction tx(store());
        for (int i = 0; i < sold; ++i) {
            addRow(Table::Chuku,
                   {{"编码", QString("A%1").arg(i % 20)}, {"名称", QString(30, u'件')}, {"数量", 1}});
            if (i < 20)
                addRow(Table::Zonghui, {{"编码", QString("A%1").arg(i)}, {"库存量", 100}, {"销售量", 0}});
        }
        addRow(Table::Xss, {{"销售商", "老王"}, {"余额", 5}});
        addRow(Table::Danwei, {{"编码", "S1"}, {"单位", "东风配件"}});
        tx.commit();
    }
    // One sale: a sold line and its article's figures in one unit of work.
    void sell(int n) {
        Transaction tx(store());
        addRow(Table::Chuku, {{"编码", "A1"}, {"名称", QString("第%1笔").arg(n)}, {"数量", 1}});
        RecordSet& zonghui = store().rs_zonghui();
        zonghui.moveFirst();
        zonghui.setValue("库存量", zonghui.number("库存量") - 1);
        zonghui.setValue("销售量", zonghui.number("销售量") + 1);
        zonghui.update();
        tx.commit();
    }
    QString root() const { return program.folder() + "/beifen"; }
};

TEST_F(AutoBackupTest, MadeOnceADayVerifiedAndWithoutAWord) {
    fillBooks(50);
    QDir(root()).removeRecursively();  // it makes the backup folder itself
    RecordSet& zonghui = store().rs_zonghui();
    zonghui.open(queries::zonghuiByCode());
    zonghui.absolutePosition();
    zonghui.moveFirst();
    zonghui.moveNext();
    const QStringList live = tradingBooks(dataFolder());

    ASSERT_TRUE(startAutomaticBackupIfDue({}));
    EXPECT_FALSE(startAutomaticBackupIfDue({})) << "one at a time";
    ASSERT_TRUE(waitForAutomaticBackup());
    EXPECT_EQ(backupFolders(root()), QStringList{kAuto});
    EXPECT_EQ(tradingBooks(backupFolder(kAuto)), live);
    EXPECT_EQ(QDir(backupFolder(kAuto)).entryList(QDir::Files).size(), 7);
    EXPECT_EQ(listBackups(), QStringList{"beifen\\" + kAuto});
    EXPECT_TRUE(prompts.shown().empty());
    // Nothing the user sees moved: the record set keeps its order and its place.
    EXPECT_FALSE(zonghui.isStartupQuery());
    EXPECT_EQ(zonghui.absolutePosition(), 2);

    EXPECT_FALSE(startAutomaticBackupIfDue({})) << "made today already";
    setNow(QDateTime(QDate(2026, 10, 2), QTime(8, 0)));
    ASSERT_TRUE(startAutomaticBackupIfDue({}));
    ASSERT_TRUE(waitForAutomaticBackup());
    EXPECT_EQ(backupFolders(root()), (QStringList{kAuto, "2026-10-02-自动"}));
}

TEST_F(AutoBackupTest, SwitchedOffOrKeepingOnlyTheNewestAutomaticOnes) {
    setSetting("backup/automatic", false);
    EXPECT_FALSE(startAutomaticBackupIfDue({}));
    EXPECT_TRUE(backupFolders(root()).isEmpty());

    setSetting("backup/automatic", true);
    setSetting("backup/keep", 3);
    const QStringList others = {"2026-08-01", "2026-09-15-101010-恢复前", "2026-09-16-080000-清空前",
                                "2026-09-20-自动-副本", "我的备份"};
    for (const QString& name :
         others + QStringList{"2026-09-27-自动", "2026-09-28-自动", "2026-09-29-自动", "2026-09-30-自动"}) {
        ASSERT_TRUE(QDir().mkpath(backupFolder(name)));
        QFile(backupFolder(name) + "/ruku.mdb").open(QIODevice::WriteOnly);
    }
    ASSERT_TRUE(startAutomaticBackupIfDue({}));
    ASSERT_TRUE(waitForAutomaticBackup());
    QStringList expected = others + QStringList{"2026-09-29-自动", "2026-09-30-自动", kAuto};
    expected.sort();
    EXPECT_EQ(backupFolders(root()), expected);
}

// Sales made while the copy runs land in it whole or not at all: the seven copies always show the
// books as they stood between two sales, and the sales made early in the copy are in it.
TEST_F(AutoBackupTest, AWriteDuringTheBackupNeverTearsTheCopy) {
    fillBooks(400);
    slowPacing();
    QList<QStringList> states{tradingBooks(dataFolder())};
    ASSERT_TRUE(startAutomaticBackupIfDue({}));
    int turns = 0;
    while (automaticBackupRunning() && turns < 200000) {
        QApplication::processEvents();
        if (++turns % 40 == 0 && states.size() < 12) {
            sell(states.size());
            states << tradingBooks(dataFolder());
        }
    }
    ASSERT_FALSE(automaticBackupRunning());
    ASSERT_GE(states.size(), 4) << "the copy was too quick to be written to meanwhile";
    const int at = states.indexOf(tradingBooks(backupFolder(kAuto)));
    EXPECT_GE(at, 3) << "the copy holds a state of the books between two sales, and the early sales";
    EXPECT_TRUE(prompts.shown().empty());
}

// A manual backup or a restore while the automatic one runs: the automatic one finishes its reading
// first (the files it reads must close), and both backups are made.
TEST_F(AutoBackupTest, AManualBackupMeanwhileLetsTheAutomaticOneFinishFirst) {
    fillBooks(200);
    slowPacing();
    ASSERT_TRUE(startAutomaticBackupIfDue({}));
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    ASSERT_TRUE(automaticBackupRunning());
    EXPECT_TRUE(beifenToday());
    EXPECT_EQ(prompts.messages(), QStringList{"备份成功！"});
    ASSERT_TRUE(waitForAutomaticBackup());
    EXPECT_EQ(tradingBooks(backupFolder(kAuto)), tradingBooks(backupFolder("2026-10-01")));
    EXPECT_EQ(backupFolders(root()), (QStringList{"2026-10-01", kAuto}));
}

TEST_F(AutoBackupTest, AFailedBackupIsToldOnceAndMadeAgainAtTheNextStart) {
    struct Case {
        const char* name;
        std::function<void(Table)> fault;
        const char* why;
    };
    const QString staging = backupFolder("." + kAuto + ".partial");
    const std::vector<Case> cases = {
        {"copy fails",
         [](Table t) {
             if (t == Table::Xss) throw StoreError("disk full");
         },
         "disk full"},
        {"copy loses rows",
         [&](Table t) {
             if (t != Table::Danwei) return;
             sqlite3* db = nullptr;
             sqlite3_open((staging + "/danwei.mdb").toUtf8().constData(), &db);
             sqlite3_exec(db, "delete from 供应商信息", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "danwei.mdb 的备份有 0 条记录，现有数据有 1 条"},
        {"copy damaged",
         [&](Table t) {
             if (t != Table::Chuku) return;
             QFile f(staging + "/chuku.mdb");
             f.open(QIODevice::ReadWrite);
             f.seek(4096);
             f.write(QByteArray(4096, '\x5a'));
         },
         "chuku.mdb 没有通过完整性检查"},
    };
    fillBooks(200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        backupFaults().afterBackupFile = c.fault;
        ASSERT_TRUE(startAutomaticBackupIfDue({}));
        ASSERT_TRUE(waitForAutomaticBackup());
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown()[0].title, "提示");
        EXPECT_TRUE(prompts.shown()[0].text.startsWith("今天的自动备份没有成功"));
        EXPECT_TRUE(prompts.shown()[0].text.contains(c.why)) << prompts.shown()[0].text.toStdString();
        EXPECT_TRUE(backupFolders(root()).isEmpty());
        EXPECT_FALSE(startAutomaticBackupIfDue({})) << "not again in this run";

        // The next start of the program tries again.
        backupFaults() = {};
        stopAutomaticBackup();
        ASSERT_TRUE(startAutomaticBackupIfDue({}));
        ASSERT_TRUE(waitForAutomaticBackup());
        EXPECT_EQ(prompts.texts().size(), 1) << prompts.texts().join("\n").toStdString();
        EXPECT_EQ(tradingBooks(backupFolder(kAuto)), tradingBooks(dataFolder()));
        QDir(backupFolder(kAuto)).removeRecursively();
        stopAutomaticBackup();
    }
}

TEST_F(AutoBackupTest, BooksClosedMidwayLeaveNoBackupAndNoWord) {
    fillBooks(200);
    slowPacing();
    ASSERT_TRUE(startAutomaticBackupIfDue({}));
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    program.closeStore();
    ASSERT_TRUE(waitForAutomaticBackup());
    EXPECT_TRUE(backupFolders(root()).isEmpty());
    EXPECT_TRUE(prompts.shown().empty());
}

// On the main screen: the status bar says a backup runs while the user keeps working, then goes back.
TEST(AutoBackupScreenTest, TheStatusBarSaysABackupIsRunning) {
    TempProgram program;
    ScriptedPrompts prompts;
    setExitHandler([](int) {});
    setNow(QDateTime(QDate(2026, 10, 1), QTime(9, 30)));
    program.openStore();
    {
        Transaction tx(store());
        for (int i = 0; i < 600; ++i)
            addRow(Table::Chuku, {{"编码", QString("A%1").arg(i)}, {"名称", QString(30, u'件')}});
        tx.commit();
    }
    program.closeStore();
    backupPacing() = BackupPacing{1, 3, 0, 0};
    startAndLogin(program.folder());
    QWidget* main = window("Fzhujiemian");
    ASSERT_NE(main, nullptr);
    auto* trev = main->findChild<QLineEdit*>("Trev");
    QElapsedTimer t;
    t.start();
    while (!trev->text().startsWith("正在自动备份数据…") && automaticBackupRunning() && t.elapsed() < 20000)
        QApplication::processEvents();
    EXPECT_TRUE(trev->text().startsWith("正在自动备份数据…")) << trev->text().toStdString();
    EXPECT_TRUE(main->findChild<QPushButton*>("Cmaichu")->isEnabled());
    EXPECT_EQ(frameState().mang_biaozhi, 0);
    saveShot(main, "Fzhujiemian_auto_backup");
    EXPECT_TRUE(waitForAutomaticBackup());
    EXPECT_EQ(trev->text(), "Tarvento");
    EXPECT_TRUE(QFileInfo::exists(program.folder() + "/beifen/" + kAuto));
    EXPECT_TRUE(prompts.shown().empty());
    backupPacing() = {};
    closeProgram();
    setExitHandler(nullptr);
    setNow(QDateTime());
}

}  // namespace
}  // namespace tarvento::testing
