// The login screen: start-up failure, the login check, Enter, and the exit watchdog.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include "common/frame_state.h"
#include "common/seams.h"
#include "shell/frame.h"
#include "shell/program.h"
#include "shell/single_instance.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "store/server_settings.h"
#include "support/temp_program.h"
#include "support/test_server.h"

namespace tarvento {
namespace {

using testing::window;

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        setExitHandler([this](int code) { exitCodes.push_back(code); });
    }
    void TearDown() override {
        tarvento::testing::closeProgram();
        setExitHandler(nullptr);
    }
    testing::TempProgram program;
    testing::ScriptedPrompts prompts;
    std::vector<int> exitCodes;
};

// Books on a server that cannot be reached, or a database without the books: the server's own words,
// once, and the program ends; no file of this PC is offered for recovery or touched.
TEST_F(LoginTest, AServerThatCannotBeUsedIsToldAndTheStartEnds) {
    TARVENTO_NEEDS_SERVER();
    testing::TestDatabase empty;
    const struct {
        QString address;
        const char* says;
    } cases[] = {
        {QStringLiteral("host=/nonexistent-socket-folder dbname=tarvento connect_timeout=2"), "连接不上账本服务器"},
        {empty.address(), "没有账本的表"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        prompts.clear();
        exitCodes.clear();
        ASSERT_EQ(writeServerAddress(program.folder(), c.address), QString());
        const QStringList dataFiles = QDir(program.folder() + "/data").entryList(QDir::Files);
        EXPECT_EQ(startProgram(program.folder()), nullptr);
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_TRUE(prompts.shown()[0].text.contains(QString::fromUtf8(c.says))) << prompts.shown()[0].text.toStdString();
        EXPECT_EQ(prompts.shown()[0].title, "账本服务器");
        EXPECT_EQ(exitCodes, std::vector<int>{1});
        EXPECT_EQ(window("Flogin"), nullptr);
        EXPECT_EQ(QDir(program.folder() + "/data").entryList(QDir::Files), dataFiles);
    }
}

TEST_F(LoginTest, MissingDataFolderStopsTheStartWithItsMessageAndNoScreen) {
    QDir(program.folder() + "/data").removeRecursively();
    EXPECT_EQ(startProgram(program.folder()), nullptr);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "发现电脑缺乏控件，请先运行<注册文件>");
    EXPECT_EQ(prompts.shown()[0].title, "文件缺乏提示");
    EXPECT_EQ(exitCodes, std::vector<int>{1});
    EXPECT_EQ(window("Flogin"), nullptr);
    EXPECT_EQ(window("Fzhujiemian"), nullptr);
}

TEST_F(LoginTest, LoadFillsTheBoxesAndMasksThePassword) {
    QWidget* login = startProgram(program.folder());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->windowTitle(), "TarventoV1.3-登录界面");
    EXPECT_EQ(login->findChild<QLineEdit*>("T_user")->text(), "管理员");
    auto* password = login->findChild<QLineEdit*>("T_password");
    EXPECT_EQ(password->text(), "");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    QTRY_VERIFY(password->hasFocus() || !login->isActiveWindow());
    QTest::mouseClick(login->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_EQ(login->findChild<QLineEdit*>("T_user")->text(), "");
    testing::saveShot(login, "login");
}

TEST_F(LoginTest, WrongLoginsAreRefusedAndATrimmedRightOneLogsIn) {
    const QString refused[][2] = {{"管理员", "58029"},
                                  {"管理员", "580 297"},
                                  {"管理员", "５８０２９７"},
                                  {"管理 员", "580297"},
                                  {"", ""},
                                  {"管理员", ""}};
    for (const auto& attempt : refused) {
        prompts.clear();
        QWidget* login = testing::startAndLogin(program.folder(), attempt[0], attempt[1]);
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(prompts.messages(), QStringList{"用户名或密码错误，请重新输入！"})
            << attempt[1].toStdString();
        EXPECT_EQ(prompts.shown().back().title, "");
        EXPECT_TRUE(login->isVisible());
        EXPECT_EQ(login->findChild<QLineEdit*>("T_password")->text(), attempt[1]);  // boxes keep their texts
        EXPECT_EQ(window("Fzhujiemian"), nullptr);
    }
    prompts.clear();
    QWidget* login = testing::startAndLogin(program.folder(), "  管理员 ", " 580297  ");
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_FALSE(login->isVisible());
    ASSERT_NE(window("Fzhujiemian"), nullptr);
    EXPECT_EQ(frameState().zhujiemian_kaiqi, "ok");
    EXPECT_EQ(frameState().jiankong_biaozhi, "ok");
}

TEST_F(LoginTest, StartingAgainDropsEveryWindowAndStartsUnlocked) {
    testing::startAndLogin(program.folder());
    QPointer<QWidget> firstMain(window("Fzhujiemian"));
    ASSERT_TRUE(firstMain);
    frameState().mang_biaozhi = 1;
    QWidget* login = startProgram(program.folder());
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(firstMain);
    int logins = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) logins += w->objectName() == "Flogin";
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(frameState().mang_biaozhi, 0);
    EXPECT_EQ(frameState().jiankong_biaozhi, "ng");
    EXPECT_EQ(frameState().zhujiemian_kaiqi, "");
}

TEST_F(LoginTest, EnterInThePasswordBoxLogsIn) {
    QWidget* login = startProgram(program.folder());
    auto* password = login->findChild<QLineEdit*>("T_password");
    QTest::keyClicks(password, "580297");
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_FALSE(login->isVisible());
    EXPECT_NE(window("Fzhujiemian"), nullptr);
}

// The watchdog is sped up for the test; it still counts ticks, not time. Here no screen is closed:
// the flags alone say that none is open, as after a screen that went without its close.
TEST_F(LoginTest, WatchdogEndsTheProgramAtTheThirdTickWithNoMainScreenOpen) {
    QWidget* login = startProgram(program.folder());
    auto* watchdog = login->findChild<QTimer*>("Timer1");
    ASSERT_NE(watchdog, nullptr);
    EXPECT_EQ(watchdog->interval(), 1000);
    watchdog->setInterval(10);

    QTest::qWait(200);  // many ticks before the login: nothing happens
    EXPECT_TRUE(exitCodes.empty());
    EXPECT_EQ(frameState().tuichu_jishu, 0);

    login->findChild<QLineEdit*>("T_password")->setText("580297");
    QTest::mouseClick(login->findChild<QPushButton*>("C_login"), Qt::LeftButton);
    ASSERT_NE(window("Fzhujiemian"), nullptr);
    QTest::qWait(200);
    EXPECT_TRUE(exitCodes.empty());
    EXPECT_EQ(login->findChild<QLineEdit*>("T2")->text(), "ok-主界面");

    frameState().zhujiemian_kaiqi = QStringLiteral("ng");
    QTRY_COMPARE(exitCodes, std::vector<int>{0});
    EXPECT_EQ(frameState().tuichu_jishu, 3);
    EXPECT_FALSE(QFileInfo::exists(programFolderLockPath(program.folder())));
}

// The program ends with its last main screen, not some watchdog ticks later (the watchdog is held
// back here), and leaves no lock file behind. A switch between screens ends nothing.
TEST_F(LoginTest, ClosingTheLastMainScreenEndsTheProgramAtOnceWithoutItsLockFile) {
    QWidget* login = startProgram(program.folder());
    login->findChild<QTimer*>("Timer1")->setInterval(3600 * 1000);
    ASSERT_TRUE(QFileInfo::exists(programFolderLockPath(program.folder())));
    login->findChild<QLineEdit*>("T_password")->setText("580297");
    QTest::mouseClick(login->findChild<QPushButton*>("C_login"), Qt::LeftButton);
    QWidget* main = testing::settledMainScreen();
    ASSERT_NE(main, nullptr);
    QTest::mouseClick(main->findChild<QPushButton*>("C_huopin"), Qt::LeftButton);  // a switch
    QTest::qWait(50);
    EXPECT_TRUE(exitCodes.empty());
    QWidget* intake = window("fzmain");
    ASSERT_NE(intake, nullptr);

    // A close refused while busy ends nothing either.
    frameState().mang_biaozhi = 1;
    EXPECT_FALSE(intake->close());
    QTest::qWait(50);
    EXPECT_TRUE(exitCodes.empty());
    frameState().mang_biaozhi = 0;

    QPointer<QWidget> open(intake);
    QTRY_VERIFY(!open || open->close());  // retried while the screen's own first fill holds the lock
    QTRY_COMPARE(exitCodes, std::vector<int>{0});
    EXPECT_EQ(frameState().tuichu_jishu, 0) << "no watchdog tick was needed";
    EXPECT_FALSE(QFileInfo::exists(programFolderLockPath(program.folder())));
}

}  // namespace
}  // namespace tarvento
