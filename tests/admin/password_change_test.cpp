// 修改密码 in the back office: a wrong present password changes nothing, a right one changes the
// password for the login and every password gate, and the log notes the change without the password.
#include <QFile>
#include <QLineEdit>

#include "common/seams.h"
#include "oplog/operations_log.h"
#include "shell/password.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

namespace tarvento::testing {
namespace {

// Starts the whole program and logs in, because the change is reached through the main screen's
// back-office action.
class PasswordChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A no-op exit handler keeps a program exit from ending the test process.
        setExitHandler([](int) {});
        startAndLogin(program.folder());
        main = settledMainScreen();
        ASSERT_NE(main, nullptr);
    }
    void TearDown() override {
        closeProgram();
        setExitHandler(nullptr);
    }

    // The change screen, opened from the back office, with steps run inside it.
    void inPasswordScreen(const std::function<void(QDialog*)>& steps) {
        // The back-office gate asks for a password before it opens, so the answer is queued first;
        // gatePassword lets a test switch to the new one.
        prompts.answerInput(gatePassword);
        // Nested dialogs: the outer steps open the change screen from inside the back office, and
        // each dialog is closed after its steps.
        inDialog(
            "Fadmin", [&] { main->findChild<QAction*>("admin")->trigger(); },
            [&](QDialog* backOffice) {
                inDialog(
                    "Fmima_xiugai", [&] { press(backOffice, "C_mima"); }, steps);
            });
    }
    // Fills the present, new and repeated boxes, then presses confirm.
    static void type(QDialog* dlg, const QString& present, const QString& typed, const QString& again) {
        dlg->findChild<QLineEdit*>("t_mima_jiu")->setText(present);
        dlg->findChild<QLineEdit*>("t_mima_xin")->setText(typed);
        dlg->findChild<QLineEdit*>("t_mima_queren")->setText(again);
        press(dlg, "C_mima_queren");
    }
    // Reads the settings file raw so a test can see whether it changed and whether it holds the
    // new password as plain text.
    QString settingsText() const {
        QFile file(program.folder() + "/tarvento.ini");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    TempProgram program;
    ScriptedPrompts prompts;
    QWidget* main = nullptr;
    QString gatePassword = "580297";
};

TEST_F(PasswordChangeTest, AWrongPresentPasswordOrABadNewOneChangesNothing) {
    const QString before = settingsText();
    inPasswordScreen([&](QDialog* dlg) {
        EXPECT_EQ(dlg->windowTitle(), "修改密码");
        for (const char* box : {"t_mima_jiu", "t_mima_xin", "t_mima_queren"})
            EXPECT_EQ(dlg->findChild<QLineEdit*>(box)->echoMode(), QLineEdit::Password) << box;
        saveShot(dlg, "change_password");
        // Three refusals in order: wrong present password, a mismatched repeat, a new one too
        // short; each gives one of the messages checked below.
        type(dlg, "580298", "xinmima2026", "xinmima2026");
        type(dlg, "580297", "xinmima2026", "xinmima2027");
        type(dlg, "580297", "xin", "xin");
        EXPECT_TRUE(dlg->isVisible()) << "a refusal keeps the screen up";
    });
    EXPECT_EQ(prompts.messages(), (QStringList{"原密码错误！", "两次输入的密码不一致！", "密码至少6位！"}));
    // The settings file is unchanged byte for byte after the refusals.
    EXPECT_EQ(settingsText(), before);
    EXPECT_TRUE(passwordMatches("580297"));
    EXPECT_FALSE(passwordMatches("xinmima2026"));
}

TEST_F(PasswordChangeTest, TheNewPasswordGuardsTheLoginAndTheGatesAndTheLogHasNoPassword) {
    inPasswordScreen([&](QDialog* dlg) { type(dlg, "580297", "xinmima2026", "xinmima2026"); });
    EXPECT_EQ(prompts.messages().last(), "密码修改成功！");
    // The new password must not appear in the settings file as written.
    EXPECT_FALSE(settingsText().contains("xinmima2026"));

    // Empty filters read the whole log; its first row must be the change itself.
    const auto log = operationsLogRows({}, {}, {});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().at(1), "修改密码");
    for (const QStringList& row : log) EXPECT_FALSE(row.join('|').contains("xinmima2026"));

    // The back-office gate now takes the new password only.
    prompts.clear();
    // The old password is queued and the action triggered directly, so the gate's refusal message
    // is the only thing shown.
    prompts.answerInput("580297");
    main->findChild<QAction*>("admin")->trigger();
    EXPECT_EQ(prompts.messages(), QStringList{"密码错误！"});
    gatePassword = "xinmima2026";
    bool opened = false;
    inPasswordScreen([&](QDialog*) { opened = true; });
    EXPECT_TRUE(opened);

    prompts.clear();
    // A fresh start refuses a login with the old password.
    startAndLogin(program.folder(), "管理员", "580297");
    EXPECT_EQ(prompts.messages(), QStringList{"用户名或密码错误，请重新输入！"});
    prompts.clear();
    startAndLogin(program.folder(), "管理员", "xinmima2026");
    // No prompt at all means the login went straight through to the main window.
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_NE(window("Fzhujiemian"), nullptr);
}

}  // namespace
}  // namespace tarvento::testing
