// The command line: where the books are, and the options that run without screens, through the
// program itself.
#include "app/options.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "run_program.h"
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
    for (const char* option : {"--folder <DIR>", "--backup-now", "--version", "--help"})
        EXPECT_TRUE(run.out.contains(option)) << option;

    run = runProgram({"--bogus"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("bogus")) << run.err.toStdString();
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
    EXPECT_TRUE(run.err.contains("zonghui.mdb")) << run.err.toStdString();
    EXPECT_TRUE(backups().isEmpty());

    QTemporaryDir nowhere;
    const Finished none = runProgram({"--folder", nowhere.path() + "/no-shop", "--backup-now"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains("no-shop")) << none.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(nowhere.path() + "/no-shop"));
}

}  // namespace
}  // namespace tarvento
