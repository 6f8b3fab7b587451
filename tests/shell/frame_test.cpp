// The screen frame: the switch and its positions, the password gates, the busy lock and close rule,
// centring, pressing a disabled button by code, and the dialogs of the main screen's menu.
#include "shell/frame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include "common/frame_state.h"
#include "common/seams.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

namespace tarvento {
namespace {

using testing::window;

// Each test below starts from a fresh temporary program folder, logs in, and waits until the main
// screen's report button is enabled, so no test presses a control that is still disabled.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A no-op exit handler keeps a watchdog tick or the close of the last main screen from
        // ending the test process.
        setExitHandler([](int) {});
        testing::startAndLogin(program.folder());
        main = window("Fzhujiemian");
        ASSERT_NE(main, nullptr);
        // QTRY polls until the button is enabled. The short wait after it lets pending events run
        // before the test body starts.
        QTRY_VERIFY(main->findChild<QPushButton*>("C_baobiao")->isEnabled());
        QTest::qWait(50);
    }
    void TearDown() override {
        // The program is closed while the no-op handler is still in place, because closing the
        // last main screen calls the exit handler. Only then is the handler cleared.
        tarvento::testing::closeProgram();
        setExitHandler(nullptr);
    }
    QPushButton* button(const char* name) { return main->findChild<QPushButton*>(name); }

    testing::TempProgram program;
    // Records every prompt shown during the test and answers inputs in the order they were queued
    // with answerInput.
    testing::ScriptedPrompts prompts;
    QWidget* main = nullptr;
};

TEST_F(FrameTest, MainScreenShowsItsFrame) {
    // The window title is the program name and version, three dashes, then the screen's name.
    EXPECT_EQ(main->windowTitle(), "TarventoV1.3---主界面");
    EXPECT_EQ(main->findChild<QLineEdit*>("Trev")->text(), "Tarvento");
    EXPECT_EQ(main->findChild<QLineEdit*>("Tuser")->text(), "管理员");
    QStringList menu;
    for (QAction* a : main->findChild<QMenuBar*>()->actions()) menu << a->objectName();
    EXPECT_EQ(menu, (QStringList{"main", "huopinguanli", "danweiguanli", "baobiaoguanli", "beiwanglu",
                                 "admin", "qushi", "help"}));
    EXPECT_TRUE(main->findChild<QTimer*>("Timer_time")->isActive());

    // The main screen's own item is there and does nothing.
    main->findChild<QAction*>("main")->trigger();
    QTest::qWait(20);
    EXPECT_EQ(window("Fzhujiemian"), main);
    EXPECT_EQ(frameState().zhujiemian_kaiqi, "ok");
}

TEST_F(FrameTest, SwitchCarriesThePositionAndTheMainScreenCentresWhenItIsZero) {
    // The switch carries the position in twips at 15 per pixel: 123 px becomes 1845 and 77 px
    // becomes 1155. The next screen opens at the same top-left corner.
    main->move(123, 77);
    QTest::mouseClick(button("C_huopin"), Qt::LeftButton);
    QWidget* intake = window("fzmain");
    ASSERT_NE(intake, nullptr);
    EXPECT_EQ(intake->frameGeometry().topLeft(), QPoint(123, 77));
    EXPECT_EQ(frameState().chuangkou_left, 123 * 15);
    EXPECT_EQ(frameState().chuangkou_top, 77 * 15);
    // The main screen goes away only after events are processed, so the check is polled.
    QTRY_VERIFY(!window("Fzhujiemian"));
    // Each screen has its own open flag, "ok" while it is open and "ng" once it is gone.
    EXPECT_EQ(frameState().zhujiemian_kaiqi, "ng");
    EXPECT_EQ(frameState().huopin_kaiqi, "ok");

    // Top exactly 0: the main screen takes the centre of the desktop instead.
    intake->move(200, 0);
    QPointer<QWidget> leaving(intake);
    // The intake screen's menu item stays disabled until its first fill is done, so the test waits
    // for it before triggering.
    QTRY_VERIFY(intake->findChild<QAction*>("main")->isEnabled());
    intake->findChild<QAction*>("main")->trigger();
    QWidget* back = window("Fzhujiemian");
    ASSERT_NE(back, nullptr);
    // The expected corner comes from centring the frame rectangle on the available geometry of the
    // screen that shows the window.
    QRect centred = back->frameGeometry();
    centred.moveCenter(back->screen()->availableGeometry().center());
    EXPECT_EQ(back->frameGeometry().topLeft(), centred.topLeft());
}

TEST_F(FrameTest, ReportGateRefusesATrailingSpaceAndACancel) {
    // The login check trims spaces but this gate does not, so "580297 " is refused. The empty
    // answer that follows stands for a cancel, and it is refused the same way.
    prompts.answerInput("580297 ");
    prompts.answerInput("");
    QTest::mouseClick(button("C_baobiao"), Qt::LeftButton);
    QTest::mouseClick(button("C_baobiao"), Qt::LeftButton);
    // Each refused try shows two prompts: the masked input, then "密码错误！" with an empty title. Two
    // tries make four.
    ASSERT_EQ(prompts.shown().size(), 4u);
    for (int i : {0, 2}) {
        EXPECT_EQ(prompts.shown()[i].kind, testing::Shown::Input);
        EXPECT_EQ(prompts.shown()[i].text, "请输入密码，然后才有权限查看报表！");
        EXPECT_TRUE(prompts.shown()[i].masked);
        EXPECT_EQ(prompts.shown()[i + 1].text, "密码错误！");
        EXPECT_EQ(prompts.shown()[i + 1].title, "");
    }
    EXPECT_EQ(window("Fbaobiao"), nullptr);
    EXPECT_TRUE(main->isVisible());

    // Only the exact password opens the report screen.
    prompts.answerInput("580297");
    QTest::mouseClick(button("C_baobiao"), Qt::LeftButton);
    EXPECT_NE(window("Fbaobiao"), nullptr);
}

TEST_F(FrameTest, BackOfficeGateAsksMaskedAndRefusesAWrongPassword) {
    // Off by one digit, so the back office stays shut after the refusal message.
    prompts.answerInput("580298");
    main->findChild<QAction*>("admin")->trigger();
    EXPECT_EQ(prompts.texts(), (QStringList{"请输入密码，然后才有权进入后台！", "密码错误！"}));
    EXPECT_TRUE(prompts.shown()[0].masked);
}

TEST_F(FrameTest, CloseIsRefusedWhileBusyAndTheFlagStaysOpen) {
    // While the busy lock is held, close() is refused and the open flag stays "ok". After the
    // release the close goes through and the flag turns "ng".
    jinyong_anniu(main);
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(frameState().zhujiemian_kaiqi, "ok");
    qiyong_anniu(main);
    EXPECT_TRUE(main->close());
    EXPECT_EQ(frameState().zhujiemian_kaiqi, "ng");
}

TEST_F(FrameTest, BusyLockSwitchesButtonsOptionsAndMenusButNotCheckBoxes) {
    QWidget form;
    auto* button = new QPushButton(&form);
    auto* disabledBefore = new QPushButton(&form);
    disabledBefore->setEnabled(false);
    auto* option = new QRadioButton(&form);
    auto* tick = new QCheckBox(&form);
    auto* text = new QLineEdit(&form);
    auto* action = new QAction(&form);
    auto* disabledAction = new QAction(&form);
    disabledAction->setEnabled(false);

    jinyong_anniu(&form);
    // The busy flag is 1 while the lock is held and 0 after the release. Check boxes and line
    // edits are not touched by the lock.
    EXPECT_EQ(frameState().mang_biaozhi, 1);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(option->isEnabled());
    EXPECT_FALSE(action->isEnabled());
    EXPECT_TRUE(tick->isEnabled());
    EXPECT_TRUE(text->isEnabled());
    qiyong_anniu(&form);
    EXPECT_EQ(frameState().mang_biaozhi, 0);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(option->isEnabled());
    EXPECT_TRUE(action->isEnabled());
    // The release gives back each control's state from before the lock.
    EXPECT_FALSE(disabledBefore->isEnabled());
    EXPECT_FALSE(disabledAction->isEnabled());
}

// A handler pressed by code may take and release the lock inside another's: the inner release frees
// what the outer lock took, and a control disabled before either stays disabled throughout.
TEST_F(FrameTest, BusyLockTakenTwiceGivesBackTheStateFromBeforeTheFirst) {
    QWidget form;
    auto* button = new QPushButton(&form);
    auto* disabledBefore = new QPushButton(&form);
    disabledBefore->setEnabled(false);
    // The second lock must not record the first lock's disabled state as the state to restore.
    // Otherwise the single release below would leave the button disabled.
    jinyong_anniu(&form);
    jinyong_anniu(&form);
    qiyong_anniu(&form);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(disabledBefore->isEnabled());
    qiyong_anniu(&form);  // a release without a lock is harmless
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(disabledBefore->isEnabled());
}

// The lock covers the locked screen's own controls: a dialog open over it keeps its own.
TEST_F(FrameTest, BusyLockLeavesTheControlsOfADialogOpenOverTheScreen) {
    QWidget form;
    auto* own = new QPushButton(&form);
    // The dialog is a child of the form, yet the lock skips its controls, and the release leaves
    // its already disabled button as it was.
    QDialog dialog(&form);
    auto* dialogButton = new QPushButton(&dialog);
    auto* dialogDisabled = new QPushButton(&dialog);
    dialogDisabled->setEnabled(false);
    auto* dialogOption = new QRadioButton(&dialog);
    jinyong_anniu(&form);
    EXPECT_FALSE(own->isEnabled());
    EXPECT_TRUE(dialogButton->isEnabled());
    EXPECT_TRUE(dialogOption->isEnabled());
    qiyong_anniu(&form);
    EXPECT_TRUE(own->isEnabled());
    EXPECT_FALSE(dialogDisabled->isEnabled());
}

TEST_F(FrameTest, PressByCodeRunsTheHandlerOfADisabledButton) {
    QPushButton b;
    int runs = 0;
    QObject::connect(&b, &QPushButton::clicked, [&] { ++runs; });
    b.setEnabled(false);
    // QAbstractButton::click does nothing on a disabled button, so only pressByCode runs the
    // handler.
    b.click();
    EXPECT_EQ(runs, 0);
    pressByCode(&b);
    EXPECT_EQ(runs, 1);
}

TEST_F(FrameTest, CentringRoundsHalvesToEvenAndPlacesTheDialogOnTheCentre) {
    QWidget opener;
    // At 15 twips per pixel the width is 15375 twips, so the centre is 0 + 7687.5, which rounds
    // half to even as 7688. The top is 10 × 15 + 8430 / 2 = 4365.
    opener.setGeometry(0, 10, 1025, 562);  // 15375 x 8430 twips
    centringStore(&opener);
    EXPECT_EQ(frameState().zhongxin_left, 7688);
    EXPECT_EQ(frameState().zhongxin_top, 150 + 4215);
    opener.move(1, 10);
    // With left at 1 px the centre is 15 + 7687.5 = 7702.5, which rounds half to even as 7702.
    centringStore(&opener);
    EXPECT_EQ(frameState().zhongxin_left, 7702);

    QWidget dialog;
    dialog.resize(200, 100);
    // The dialog is 3000 × 1500 twips. Left is 7702 − 1500 = 6202 twips, which is 413 px. Top is
    // 4365 − 750 = 3615 twips, which is 241 px.
    centringApply(&dialog);
    // Top = 4365 - 1500 / 2 twips, Left = 7702 - 3000 / 2 twips.
    EXPECT_EQ(dialog.pos(), QPoint(413, 241));
}

TEST_F(FrameTest, HelpPageOpensModalOverTheMainScreenAndLeavesItUnchanged) {
    QString text;
    QString passwordNote;
    // The callback is set before the trigger because the help page is modal. Its texts are read
    // inside the callback, and the dialog is closed there so that the trigger can return.
    tarvento::testing::inNextModal([&](QWidget* dlg) {
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->objectName(), "Fhelp");
        EXPECT_EQ(dlg->windowTitle(), "帮助页面");
        EXPECT_EQ(dlg->findChild<QGroupBox*>("Frame1")->title(), "关于本软件");
        text = dlg->findChild<QLabel*>("Label")->text();
        passwordNote = dlg->findChild<QLabel*>("Label_mima")->text();
        tarvento::testing::saveShot(dlg, "Fhelp");
        dlg->close();
    });
    main->findChild<QAction*>("help")->trigger();
    EXPECT_EQ(text, "本软件是为方便管理出入货品相关资料而写，目的是提高效率，方便管理。");
    // A package user finds the password's way in on screen too.
    for (const char* told : {"580297", "修改密码", "--reset-password"})
        EXPECT_TRUE(passwordNote.contains(QString::fromUtf8(told))) << told;
    EXPECT_TRUE(main->isVisible());
    // Once the page is closed, no modal widget is left over the main screen.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace tarvento
