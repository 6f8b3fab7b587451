// The books' server from the command line, through the program itself: fresh books, moving a folder's
// books, and the combinations of options that make no sense.
#include "app/server_commands.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include "run_program.h"
#include "store/server_settings.h"
#include "support/books.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"
#include "support/test_server.h"

namespace tarvento {
namespace {

// Each case is run without TARVENTO_HOME, so no folder from the environment helps it along, and
// every refusal ends with exit code 2. Each expected text is a fragment of the message, checked
// with contains rather than equality.
TEST(ServerCommandLine, OptionsThatMakeNoSenseAreRefused) {
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"--server", "host=shop dbname=tarvento", "--move-to-server", "host=x"}, "不能一起用"},
        {{"--server", "host=shop dbname='tarvento"}, "账本服务器的地址写得不对"},
        {{"--new-books"}, "--new-books 要和 --server"},
        {{"--move-to-server", ""}, "--move-to-server 要给出服务器的地址"},
    };
    // Either option on its own passes the parser here; only a pairing, a badly quoted address or
    // an empty address is refused.
    for (const auto& c : cases) {
        const Finished run = runProgram(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.says;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
    }
    // The three server options must also be listed in --help, each one with its argument name
    // where it takes one.
    const Finished help = runProgram({"--help"});
    for (const char* option : {"--server <CONNINFO>", "--new-books", "--move-to-server <CONNINFO>"})
        EXPECT_TRUE(help.out.contains(option)) << option;
}

TEST(ServerCommandLine, FreshBooksOnceAndNeverOverBooksThatAreThere) {
    TARVENTO_NEEDS_SERVER();
    // Each TestDatabase gives one test its own database, so fresh books here never meet books left
    // behind by another test.
    testing::TestDatabase db;
    Finished run = runProgram({"--server", db.address(), "--new-books"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("全新的空账本")) << run.out.toStdString();
    // The log table is counted right after the books are laid out, so its row count must be 0: the
    // table comes with the books, but nothing has been logged yet.
    EXPECT_EQ(db.connection().run("select count(*) from \"操作日志\"").value(0, 0).toLongLong(), 0)
        << "the operations log is laid out with the books";
    // A second --new-books on the same database ends with exit 1 and names the tables that are
    // already there, so books that exist are never laid out afresh.
    run = runProgram({"--server", db.address(), "--new-books"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("已经有账本的表")) << run.err.toStdString();
}

// A backup from the command line of books on a server: the seven files, from the server's books.
TEST(ServerCommandLine, ABackupNowOfTheServersBooks) {
    TARVENTO_NEEDS_SERVER();
    testing::TestDatabase db;
    ASSERT_EQ(runProgram({"--server", db.address(), "--new-books"}).exitCode, 0);
    // The folder has no data files at all, so all seven backup files must come from the server's
    // tables.
    QTemporaryDir folder;  // a seat's folder: no data/ of its own
    const Finished run = runProgram({"--folder", folder.path(), "--server", db.address(), "--backup-now"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("备份成功")) << run.out.toStdString();
    const QStringList made = QDir(folder.path() + "/beifen").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(QDir(folder.path() + "/beifen/" + made[0]).entryList({"*.mdb"}).size(), 7);
}

TEST(ServerCommandLine, MovingABookWritesTheAddressTheProgramReadsBack) {
    TARVENTO_NEEDS_SERVER();
    testing::TempProgram program;
    // The row is committed and the store closed before the separate program process reads the
    // folder's books.
    program.openStore();
    testing::addRow(Table::Ruku, {{"编码", "A1"}, {"名称", "刹车片"}, {"进货价", 12.5}, {"数量", 4}});
    program.closeStore();
    {
        // The QSettings object is scoped so it writes the file when it goes out of scope, before
        // the move runs.
        QSettings ini(program.folder() + "/tarvento.ini", QSettings::IniFormat);
        ini.setValue("backup/keep", 7);
    }
    testing::TestDatabase db;
    const Finished run = runProgram({"--folder", program.folder(), "--move-to-server", db.address()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The move reports totals per table. The one receipt row from above gives 1 row, a price total
    // of 12.5 shown as 12.50, and a quantity total of 4 shown as 4.00.
    EXPECT_TRUE(run.out.contains("货品入库：1 行，进货价合计 12.50，数量合计 4.00")) << run.out.toStdString();
    EXPECT_EQ(serverSettings(program.folder()).address, db.address());
    // The move writes the server address into tarvento.ini but keeps the keys already there, here
    // the backup/keep value of 7.
    EXPECT_EQ(
        QSettings(program.folder() + "/tarvento.ini", QSettings::IniFormat).value("backup/keep").toInt(), 7);
    // The folder's books are now the server's: what opens is what was moved.
    {
        Store& s = program.openStore();
        EXPECT_FALSE(s.serverDescription().isEmpty());
        ASSERT_EQ(s.rs_ruku().recordCount(), 1);
        EXPECT_EQ(s.rs_ruku().text("名称"), "刹车片");
        program.closeStore();
    }
    // Once the folder points at a server, a second move is refused with exit 1 and the books stay
    // where they are.
    const Finished again = runProgram({"--folder", program.folder(), "--move-to-server", db.address()});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("账本没有搬")) << again.err.toStdString();
}

}  // namespace
}  // namespace tarvento
