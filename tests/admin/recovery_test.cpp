// The recovery at start-up: damaged or missing data files put right from the newest sound backup, or
// with a fresh memo book or basket, behind the back-office password; anything else changes nothing.

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "admin/backup_copy.h"
#include "book_fixture.h"
#include "shell/program.h"
#include "support/screens.h"

namespace tarvento::testing {
namespace {

// Shown first whenever start-up finds a damaged or missing data file, before any offer.
const QString kStartFailed = QStringLiteral("发现电脑缺乏控件，请先运行<注册文件>");
// The suffix stamp a kept file carries, which comes from the fixed clock set in SetUp.
const QString kStamp = QStringLiteral("20261001093000");

class RecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Exit codes are recorded instead of ending the process, so a test can check the program
        // stopped with code 1.
        setExitHandler([this](int code) { exitCodes.push_back(code); });
        setNow(QDateTime(QDate(2026, 10, 1), QTime(9, 30)));
        setSettingsFolder(program.folder());
        // The store is opened to write rows that later backups copy; tests close it before
        // damaging files.
        program.openStore();
        // One row each in three books, so a restored or kept book can be told apart by its count.
        addRow(Table::Chuku, {{"编码", "A1"}, {"名称", "刹车片"}, {"数量", 1}});
        addRow(Table::Danwei, {{"编码", "S1"}, {"单位", "东风配件"}});
        addRow(Table::Beiwanglu, {{"关键词", "进货"}});
    }
    void TearDown() override {
        closeProgram();
        setExitHandler(nullptr);
        setNow(QDateTime());
    }
    QString data(const QString& name = {}) const { return program.folder() + "/data/" + name; }
    QString backup(const QString& name) const { return program.folder() + "/beifen/" + name; }

    // A verified backup of the books as they stand, made `daysAgo` days before today.
    void makeBackup(const QString& name, int daysAgo) {
        QString why;
        // The backup is written and checked; why carries the reason if it fails.
        ASSERT_TRUE(makeVerifiedBackup(store(), backup(name), &why)) << why.toStdString();
        for (const QFileInfo& f : QDir(backup(name)).entryInfoList(QDir::Files)) {
            QFile file(f.filePath());
            file.open(QIODevice::ReadWrite);
            // Each file's modification time is set back daysAgo days, so the test controls which
            // backup is the newest.
            file.setFileTime(QDateTime::currentDateTime().addDays(-daysAgo),
                             QFileDevice::FileModificationTime);
        }
    }
    static void spoil(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The first 100 bytes are the SQLite header, so overwriting them makes the file unreadable
        // as a database.
        f.write(QByteArray(100, '\x01'));  // the header: no longer a database
    }
    // Every file of data/ with its bytes.
    QStringList fingerprint() const {
        QStringList prints;
        // Sorted by name so two fingerprints compare in a fixed order.
        for (const QFileInfo& f : QDir(data()).entryInfoList(QDir::Files, QDir::Name)) {
            QFile file(f.filePath());
            file.open(QIODevice::ReadOnly);
            prints << f.fileName() + " " +
                          QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        }
        return prints;
    }

    TempProgram program;
    ScriptedPrompts prompts;
    std::vector<int> exitCodes;
};

TEST_F(RecoveryTest, ADamagedSoldGoodsBookComesBackFromTheNewestSoundBackup) {
    // Three backups of rising age and different suppliers; the newest is damaged below, so the
    // middle one must be offered.
    makeBackup("2026-09-28", 3);
    addRow(Table::Danwei, {{"编码", "S2"}, {"单位", "一汽配件"}});
    makeBackup("2026-09-30-自动", 1);
    // The rows expected after recovery are those of the middle backup.
    const QStringList books = tradingBooks(backup("2026-09-30-自动"));
    addRow(Table::Danwei, {{"编码", "S3"}, {"单位", "三号"}});
    makeBackup("2026-10-01", 0);
    spoil(backup("2026-10-01") + "/zonghui.mdb");  // the newest is damaged itself: not offered
    program.closeStore();
    // The live sold-goods file is damaged only after the store is closed, so the next start fails
    // on it.
    spoil(data("chuku.mdb"));
    QFile spoilt(data("chuku.mdb"));
    spoilt.open(QIODevice::ReadOnly);
    // Its damaged bytes are kept to check they survive under the new name.
    const QByteArray damaged = spoilt.readAll();

    // Yes to the offer, then the gate password.
    prompts.answerQuestion(true);
    prompts.answerInput("580297");
    QWidget* login = startProgram(program.folder());
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(exitCodes.empty());
    // Four prompts in order: the start-up message, the offer naming the backup folder, the masked
    // password, and the closing message naming the kept file.
    ASSERT_EQ(prompts.shown().size(), 4u);
    EXPECT_EQ(prompts.shown()[0].text, kStartFailed);
    EXPECT_EQ(prompts.shown()[1].kind, Shown::Question);
    EXPECT_EQ(prompts.shown()[1].title, "提示");
    // The offer names the folder with a backslash separator.
    EXPECT_TRUE(prompts.shown()[1].text.contains("beifen\\2026-09-30-自动"))
        << prompts.shown()[1].text.toStdString();
    EXPECT_EQ(prompts.shown()[2].kind, Shown::Input);
    EXPECT_TRUE(prompts.shown()[2].masked);
    EXPECT_EQ(prompts.shown()[3].kind, Shown::Message);
    EXPECT_TRUE(prompts.shown()[3].text.contains(".damaged-" + kStamp));

    // The backup's seven files are the live books now; every file they replaced is kept.
    EXPECT_EQ(tradingBooks(data()), books);
    QFile kept(data("chuku.mdb.damaged-" + kStamp));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
    // Every trading file replaced gets a kept copy, not only the damaged one.
    for (Table t : backupTables())
        EXPECT_TRUE(QFileInfo::exists(data(tableDef(t).fileName + ".damaged-" + kStamp)));
    // Two suppliers, as in the middle backup, not the three the live books had.
    EXPECT_EQ(store().rs_danwei().recordCount(), 2);
    // The memo book is not taken from the backup, so its live row stays.
    EXPECT_EQ(store().rs_beiwanglu().recordCount(), 1) << "the memo book is no backup's";
}

TEST_F(RecoveryTest, AMissingBasketOrADamagedMemoBookIsMadeAfresh) {
    program.closeStore();
    struct Case {
        const char* file;
        std::function<void()> spoilIt;
        const char* offer;
        bool kept;
        int memos;  // the memo book keeps its memo unless it is the one made afresh
    };
    // The basket is removed outright, so nothing is kept; the memo book is damaged in place, so
    // its old file is kept.
    const std::vector<Case> cases = {
        {"lanzi.mdb", [this] { QFile::remove(data("lanzi.mdb")); }, "销货篮文件 lanzi.mdb 已损坏或丢失",
         false, 1},
        {"beiwanglu.mdb", [this] { spoil(data("beiwanglu.mdb")); }, "备忘录文件 beiwanglu.mdb 已损坏或丢失",
         true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case starts from a closed program so the start-up check runs again.
        closeProgram();
        prompts.clear();
        c.spoilIt();
        // Neither fix may touch the trading books.
        const QStringList books = tradingBooks(data());
        prompts.answerQuestion(true);
        prompts.answerInput("580297");
        ASSERT_NE(startProgram(program.folder()), nullptr);
        ASSERT_EQ(prompts.shown().size(), 4u);
        EXPECT_TRUE(prompts.shown()[1].text.startsWith(c.offer)) << prompts.shown()[1].text.toStdString();
        EXPECT_EQ(tradingBooks(data()), books);
        // The basket holds ten rows in both cases, whether made afresh or untouched.
        EXPECT_EQ(store().rs_lanzi().recordCount(), 10);
        // One memo when the memo book survives, none when it was the one made afresh.
        EXPECT_EQ(store().rs_beiwanglu().recordCount(), c.memos);
        EXPECT_EQ(QFileInfo::exists(data(QString(c.file) + ".damaged-" + kStamp)), c.kept);
        EXPECT_TRUE(prompts.shown()[3].text.startsWith("数据已恢复，程序将正常启动。"));
        EXPECT_EQ(prompts.shown()[3].text.contains(".damaged-" + kStamp), c.kept) << "the kept file is named";
    }
}

TEST_F(RecoveryTest, NoOrAWrongPasswordEndsAsBeforeWithNothingChanged) {
    makeBackup("2026-09-30-自动", 1);
    program.closeStore();
    spoil(data("chuku.mdb"));
    QFile::remove(data("lanzi.mdb"));
    // The fingerprint is taken after the damage and must match after every refused start.
    const QStringList before = fingerprint();
    struct Case {
        const char* name;
        std::vector<bool> answers;
        QString password;
        QStringList messages;
    };
    const std::vector<Case> cases = {
        {"no to the backup", {false}, "", {kStartFailed}},
        {"no to the basket", {true, false}, "", {kStartFailed}},
        {"wrong password", {true, true}, "58029", {kStartFailed, "密码错误！数据没有恢复，程序将退出。"}},
        {"cancelled password", {true, true}, "", {kStartFailed, "密码错误！数据没有恢复，程序将退出。"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        exitCodes.clear();
        // Answers to the offers in order; a password is queued even where it is never asked for.
        for (bool yes : c.answers) prompts.answerQuestion(yes);
        prompts.answerInput(c.password);
        // No login window, and exactly one exit, with code 1.
        EXPECT_EQ(startProgram(program.folder()), nullptr);
        EXPECT_EQ(exitCodes, std::vector<int>{1});
        EXPECT_EQ(prompts.messages(), c.messages);
        EXPECT_EQ(fingerprint(), before);
    }
}

TEST_F(RecoveryTest, WithoutASoundBackupOnlyTheStartUpMessageIsShown) {
    makeBackup("2026-09-30-自动", 1);
    program.closeStore();
    // The only backup is damaged, so no backup can be offered.
    spoil(backup("2026-09-30-自动") + "/xss.mdb");
    spoil(data("chuku.mdb"));
    EXPECT_EQ(startProgram(program.folder()), nullptr);
    // Only the start-up message appears, with no question.
    EXPECT_EQ(prompts.texts(), QStringList{kStartFailed});
    EXPECT_EQ(exitCodes, std::vector<int>{1});
}

}  // namespace
}  // namespace tarvento::testing
