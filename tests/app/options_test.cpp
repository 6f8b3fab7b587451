// The command line: where the books are, and the options that run without screens, through the
// program itself.
#include "app/options.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "oplog/operations_log.h"
#include "run_program.h"
#include "shell/password.h"
#include "shell/single_instance.h"
#include "store/schema.h"
#include "support/books.h"
#include "support/temp_program.h"

namespace tarvento {
namespace {

TEST(ProgramFolder, FolderOptionThenVariableThenHome) {
    const QString here = QDir::currentPath();
    const struct {
        const char* option;
        const char* variable;
        QString expected;
    } cases[] = {
        {"/shops/a", "/shops/b", "/shops/a"}, {"", "/shops/b", "/shops/b"},
        {"", "", "/home/owner/Tarvento"},     {"shop", "", here + "/shop"},
        {"/shops/a/../c/", "", "/shops/c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(programFolderFor(c.option, c.variable, "/home/owner"), c.expected)
            << c.option << "|" << c.variable;
}

TEST(ProgramFolder, CommandLinesAreReadOrRefused) {
    ProgramOptions o = readOptions({"tarvento", "--folder", "/shops/a", "--backup-now"});
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.folder, "/shops/a");
    EXPECT_TRUE(o.backupNow);
    EXPECT_TRUE(o.withoutScreens());

    o = readOptions({"tarvento", "--folder=/shops/b"});
    EXPECT_EQ(o.folder, "/shops/b");
    EXPECT_FALSE(o.withoutScreens());

    for (const QStringList& wrong :
         {QStringList{"tarvento", "--bogus"}, QStringList{"tarvento", "/shops/a"},
          QStringList{"tarvento", "--folder"}, QStringList{"tarvento", "--folder="}}) {
        o = readOptions(wrong);
        EXPECT_NE(o.error, "") << wrong.join(' ').toStdString();
        EXPECT_TRUE(o.withoutScreens()) << wrong.join(' ').toStdString();
    }
    // Qt's own options are left to the screens, which take them out before the line is read again.
    o = readOptions({"tarvento", "-platform", "offscreen"});
    EXPECT_FALSE(o.withoutScreens());
}

TEST(CommandLine, VersionAndHelpPrintWithoutScreens) {
    Finished run = runProgram({"--version"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Tarvento %1\n").arg(TARVENTO_VERSION));

    run = runProgram({"--help"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const char* option :
         {"--folder <DIR>", "--backup-now", "--reset-password", "--version", "--help", "用法：", "选项："})
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(option))) << option;
    EXPECT_FALSE(run.out.contains("Usage") || run.out.contains("Options")) << run.out.toStdString();
}

// Every refusal of a command line is told in Chinese, naming what was wrong.
TEST(CommandLine, WrongCommandLinesAreToldInChinese) {
    const struct {
        QStringList arguments;
        const char* told;
    } cases[] = {
        {{"--bogus"}, "不认识的选项 --bogus。"},
        {{"--folder"}, "选项 --folder 后面要跟一个值。"},
        {{"--folder="}, "选项 --folder 后面要跟一个文件夹。"},
        {{"--version=2"}, "选项 --version 不带值。"},
        {{"shop"}, "多余的参数 shop。"},
        {{"--backup-now", "--reset-password"}, "--backup-now 和 --reset-password 不能一起用。"},
    };
    for (const auto& c : cases) {
        const Finished run = runProgram(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.told;
        EXPECT_EQ(
            run.err,
            QStringLiteral("tarvento: %1\ntarvento --help 列出全部选项。\n").arg(QString::fromUtf8(c.told)));
    }
}

// The first column of the first row a query gives over a file opened read-only.
QString readOne(const QString& file, const QString& sql) {
    sqlite3* db = nullptr;
    QString value;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

class BackupNow : public ::testing::Test {
protected:
    void TearDown() override { program.closeStore(); }

    // Each backup file is sound and holds the rows of its live file.
    void expectBackupOfBooks(const QString& folder) {
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), static_cast<int>(backupTables().size()));
        for (Table t : backupTables()) {
            const TableDef& d = tableDef(t);
            SCOPED_TRACE(d.fileName.toStdString());
            const QString file = QDir(folder).filePath(d.fileName);
            EXPECT_EQ(readOne(file, "pragma integrity_check"), "ok");
            EXPECT_EQ(readOne(file, QStringLiteral("select count(*) from \"%1\"").arg(d.tableName)),
                      QString::number(store().recordSet(t).recordCount()));
        }
    }

    QStringList backups() const {
        return QDir(program.folder() + "/beifen").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    testing::TempProgram program;
};

// The program runs on the folder (its store is open here) while cron backs it up twice in one day.
TEST_F(BackupNow, BacksUpWhileTheProgramRunsAndNamesTheSecondOfADayByTheTime) {
    program.openStore();
    testing::addRow(Table::Ruku, {{"编码", "A1"}, {"名称", "刹车片"}, {"进货价", 12.5}, {"数量", 4}});
    testing::addRow(Table::Xss, {{"销售商", "老王"}, {"余额", 5}});
    testing::addRow(Table::Yunfei, {{"日期", "2026-09-30"}, {"运费", 15}});

    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    Finished run = runProgram({"--folder", program.folder(), "--backup-now"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(backups(), QStringList{today});
    expectBackupOfBooks(program.folder() + "/beifen/" + today);

    // Today's exists: the second is named by the time of day too. The folder comes from the variable.
    testing::addRow(Table::Ruku, {{"编码", "A2"}, {"名称", "机油滤"}, {"进货价", 8}, {"数量", 2}});
    run = runProgram({"--backup-now"}, program.folder());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList made = backups();
    ASSERT_EQ(made.size(), 2);
    EXPECT_TRUE(QRegularExpression("^" + today + "-\\d{6}$").match(made[1]).hasMatch())
        << made[1].toStdString();
    expectBackupOfBooks(program.folder() + "/beifen/" + made[1]);
}

// A sale half-way through its unit of work in the running program is not in the copy.
TEST_F(BackupNow, CopiesOnlyWhatIsCommitted) {
    program.openStore();
    testing::addRow(Table::Chuku, {{"编码", "A1"}, {"销售价", 20}, {"数量", 1}});
    Transaction open(store());
    testing::addRow(Table::Chuku, {{"编码", "A1"}, {"销售价", 30}, {"数量", 2}});

    const Finished run = runProgram({"--folder", program.folder(), "--backup-now"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString copy = program.folder() + "/beifen/" + backups().value(0) + "/chuku.mdb";
    EXPECT_EQ(readOne(copy, "pragma integrity_check"), "ok");
    EXPECT_EQ(readOne(copy, "select group_concat(\"销售价\") from \"货品出库\""), "20");
}

TEST_F(BackupNow, FailureEndsNonZeroWithTheReasonAndLeavesNoBackup) {
    QFile::remove(program.dataFile("zonghui.mdb"));
    const Finished run = runProgram({"--folder", program.folder(), "--backup-now"});
    EXPECT_EQ(run.exitCode, 1);
    // Chinese first; the store's own words only in brackets after it.
    EXPECT_TRUE(
        run.err.startsWith(QStringLiteral("tarvento: 备份失败（%1）：账本打不开（").arg(program.folder())))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("zonghui.mdb")) << run.err.toStdString();
    EXPECT_TRUE(backups().isEmpty());

    QTemporaryDir nowhere;
    const Finished none = runProgram({"--folder", nowhere.path() + "/no-shop", "--backup-now"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.err, QStringLiteral("tarvento: 备份失败（%1/no-shop）：没有找到账本（data 文件夹）\n")
                            .arg(nowhere.path()));
    EXPECT_FALSE(QFileInfo::exists(nowhere.path() + "/no-shop"));
}

// A forgotten password, set anew from the command line: two lines from a pipe stand for the terminal.
class ResetPassword : public ::testing::Test {
protected:
    void TearDown() override {
        releaseProgramFolderLock();
        setSettingsFolder(QString());
    }
    Finished reset(const QByteArray& typed) {
        return runProgram({"--folder", program.folder(), "--reset-password"}, {}, typed);
    }
    bool matches(const QString& password) {
        setSettingsFolder(program.folder());
        return passwordMatches(password);
    }
    testing::TempProgram program;
};

TEST_F(ResetPassword, TwoEqualLinesSetTheNewPasswordAndTheLogNotesItWithoutThePassword) {
    const Finished run = reset("xinmima2026\nxinmima2026\n");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "tarvento: 管理员密码已重设。\n");
    EXPECT_TRUE(run.err.contains("新密码：")) << run.err.toStdString();
    EXPECT_TRUE(matches("xinmima2026"));
    EXPECT_FALSE(matches("580297"));
    EXPECT_FALSE(QFileInfo::exists(programFolderLockPath(program.folder()))) << "the lock is let go";

    program.openStore();
    const auto log = operationsLogRows({}, {}, {});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().at(1), "重置密码");
    for (const QStringList& row : log) EXPECT_FALSE(row.join('|').contains("xinmima2026"));
    program.closeStore();

    // Windows line ends from a pipe are no part of the password.
    EXPECT_EQ(reset("zhangben88\r\nzhangben88\r\n").exitCode, 0);
    EXPECT_TRUE(matches("zhangben88"));
}

TEST_F(ResetPassword, BadInputChangesNothing) {
    const struct {
        QByteArray typed;
        const char* told;
    } cases[] = {
        {"xinmima2026\nxinmima2027\n", "两次输入的密码不一致！"},
        {"abc\nabc\n", "密码至少6位！"},
        {"xinmima2026\n", "没有读到两次输入的密码。"},
        {"", "没有读到两次输入的密码。"},
    };
    for (const auto& c : cases) {
        const Finished run = reset(c.typed);
        EXPECT_EQ(run.exitCode, 1) << c.told;
        EXPECT_TRUE(
            run.err.endsWith(QStringLiteral("tarvento: %1密码没有重设。\n").arg(QString::fromUtf8(c.told))))
            << run.err.toStdString();
        EXPECT_TRUE(matches("580297")) << c.told;
    }
    EXPECT_FALSE(QFileInfo::exists(program.folder() + "/tarvento.ini"));
}

// The reset is for whoever holds the computer, not for a second seat while the program is open.
TEST_F(ResetPassword, RefusedWhileACopyRunsOnTheFolderOrWhereThereAreNoBooks) {
    ASSERT_TRUE(takeProgramFolderLock(program.folder()));  // this process stands for the running copy
    Finished run = reset("xinmima2026\nxinmima2026\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(
        run.err,
        QStringLiteral("tarvento: 程序正在 %1 上运行，请先退出程序。密码没有重设。\n").arg(program.folder()));
    EXPECT_TRUE(matches("580297"));
    releaseProgramFolderLock();

    QTemporaryDir nowhere;
    run = runProgram({"--folder", nowhere.path(), "--reset-password"}, {}, "xinmima2026\nxinmima2026\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("没有账本")) << run.err.toStdString();
}

}  // namespace
}  // namespace tarvento
