// The PCs on the books as the shop owner sees them: the back office's list of the PCs working on the
// books now, and the status bar's word when the connection to the books' server was made again.

#include <QElapsedTimer>
#include <QListWidget>

#include "admin/auto_backup.h"
#include "book_fixture.h"
#include "shell/frame.h"
#include "store/pg_connection.h"
#include "store/server_seats.h"
#include "support/screens.h"
#include "support/test_server.h"

namespace tarvento::testing {
namespace {

class SeatsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        setExitHandler([](int) {});
        setNow(QDateTime(QDate(2026, 10, 1), QTime(9, 30)));
        ASSERT_TRUE(QDir(program.folder()).mkdir("beifen"));
        startAndLogin(program.folder());
        main = settledMainScreen();
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(waitUntil([] { return !automaticBackupRunning(); }));
    }
    void TearDown() override {
        others.clear();
        tarvento::testing::closeProgram();
        setExitHandler(nullptr);
        setNow(QDateTime());
    }

    PgConnection& anotherSeat(const QString& name) {
        others.push_back(PgConnection::open(program.database()->address(), name));
        joinSeats(*others.back());
        return *others.back();
    }
    static QStringList texts(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

    TempProgram program;
    ScriptedPrompts prompts;
    QWidget* main = nullptr;
    std::vector<std::unique_ptr<PgConnection>> others;
};

TEST_F(SeatsScreenTest, TheBackOfficeListsThePcsOnTheBooks) {
    const QString me = store().seat() + "（本机）";
    if (program.database()) anotherSeat("仓库");
    prompts.answerInput("580297");
    inDialog(
        "Fadmin", [&] { main->findChild<QAction*>("admin")->trigger(); },
        [&](QDialog* dlg) {
            auto* list = control<QListWidget>(dlg, "List_zuowei");
            EXPECT_EQ(list->parentWidget()->objectName(), "Frame5");
            // What was there keeps its place.
            EXPECT_EQ(control<QPushButton>(dlg, "C_dell_all")->geometry(), twipsRect(120, 5460, 5580, 435));
            if (!program.database()) {
                EXPECT_EQ(texts(list), QStringList{me});
                saveShot(dlg, "Fadmin_seats_files");
                return;
            }
            EXPECT_EQ(texts(list), (QStringList{me, "仓库"}));
            anotherSeat("办公室");
            press(dlg, "C_zuowei_shuaxin");
            EXPECT_EQ(texts(list), (QStringList{me, "仓库", "办公室"}));
            saveShot(dlg, "Fadmin_seats");
        });
}

// The server ends the seat's connection (a restart, a dropped network): the next operation (here the
// back office's list of PCs) connects again, and the status bar says so with the time.
TEST_F(SeatsScreenTest, AReconnectShowsInTheStatusBar) {
    if (!program.database()) GTEST_SKIP() << "a test of books on a server";
    auto* trev = main->findChild<QLineEdit*>("Trev");
    ASSERT_NE(trev, nullptr);
    EXPECT_EQ(trev->text(), "Tarvento");
    const qint64 pid = store().serverConnection()->run("select pg_backend_pid()").value(0, 0).toLongLong();
    program.database()->connection().run("select pg_terminate_backend($1::int)", {pid});
    PgConnection& watcher = program.database()->connection();
    ASSERT_TRUE(waitUntil([&] {
        return watcher.run("select count(*) from pg_stat_activity where pid = $1::int", {pid}).value(0, 0) ==
               0;
    }));
    // The operation under way when the connection went fails (and is told); the next one connects again.
    EXPECT_THROW(store().serverConnection()->exec("select 1"), ServerError);
    prompts.answerInput("580297");
    inDialog(
        "Fadmin", [&] { main->findChild<QAction*>("admin")->trigger(); },
        [&](QDialog* dlg) {
            EXPECT_EQ(texts(control<QListWidget>(dlg, "List_zuowei")),
                      QStringList{store().seat() + "（本机）"});
        });
    EXPECT_EQ(trev->text(), "已重新连接账本服务器（09:30:00）");
    saveShot(main, "Fzhujiemian_reconnected");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join("\n").toStdString();
}

}  // namespace
}  // namespace tarvento::testing
