// What an outside test suite sees: it links only the screens' and the core libraries, calls
// startProgram and finds every screen registered, though the list of screens lives with the program's
// own start and nothing in this test names it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/seams.h"
#include "support/gtest_waits.h"
#include "shell/program.h"
#include "store/datafiles.h"

namespace {

class SilentYes : public tarvento::Prompts {
public:
    void message(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return true; }
    QString input(const QString&, bool) override { return {}; }
};

QWidget* visibleWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

TEST(OutsideSuite, StartProgramRegistersEveryScreen) {
    QTemporaryDir folder;
    QString error;
    ASSERT_TRUE(tarvento::createDataFiles(folder.path(), &error)) << error.toStdString();
    SilentYes prompts;
    tarvento::setPrompts(&prompts);
    tarvento::setExitHandler([](int) {});

    QWidget* login = tarvento::startProgram(folder.path());
    ASSERT_NE(login, nullptr);
    login->findChild<QLineEdit*>("T_user")->setText("管理员");
    login->findChild<QLineEdit*>("T_password")->setText("580297");
    QTest::mouseClick(login->findChild<QPushButton*>("C_login"), Qt::LeftButton);
    QWidget* mainScreen = visibleWindow("Fzhujiemian");
    ASSERT_NE(mainScreen, nullptr);
    // The real main screen, not the bare frame a missing registration leaves.
    EXPECT_NE(mainScreen->findChild<QPushButton*>("Cmaichu"), nullptr);

    // A switch to another main screen goes through the frame's factories.
    QAction* intake = mainScreen->findChild<QAction*>("huopinguanli");
    ASSERT_NE(intake, nullptr);
    intake->trigger();
    QTRY_VERIFY(visibleWindow("fzmain") != nullptr);
    EXPECT_NE(visibleWindow("fzmain")->findChild<QWidget*>("hpruk_lv"), nullptr);

    tarvento::startProgram(folder.path() + "/none");  // drops the windows and the store
    tarvento::setPrompts(nullptr);
    tarvento::setExitHandler(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
