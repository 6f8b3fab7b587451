#include "shell/program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTranslator>

#include "common/frame_state.h"
#include "common/seams.h"
#include "shell/flogin.h"
#include "shell/frame.h"
#include "shell/password.h"
#include "shell/qt_prompts.h"
#include "shell/register_screens.h"
#include "store/store.h"

namespace tarvento {

namespace {

// Qt's own texts (OK / Yes / No, the calendar) in Chinese like the rest of the screens.
void loadChineseTexts() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

void dropEveryWindow() {
    QList<QPointer<QWidget>> windows;
    // Windows with an owner (dialogs, drop-down popups) go with their owner.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget()) windows.append(w);
    for (const QPointer<QWidget>& w : windows)
        if (w) delete w.data();
}

}  // namespace

QWidget* startProgram(const QString& programFolder) {
    dropEveryWindow();
    setStore(nullptr);
    resetFrameState();

    installQtPrompts();
    loadChineseTexts();
    // The hidden login screen keeps the program alive; the watchdog decides when it ends.
    QApplication::setQuitOnLastWindowClosed(false);
    setSettingsFolder(programFolder);
    registerAllScreens();

    auto* login = new Flogin;
    try {
        login->openStore(programFolder);
    } catch (const std::exception&) {
        delete login;
        setStore(nullptr);
        prompts().message(QStringLiteral("发现电脑缺乏控件，请先运行<注册文件>"), QStringLiteral("文件缺乏提示"));
        exitProgram(1);
        return nullptr;
    }
    login->show();
    QRect r = login->frameGeometry();
    r.moveCenter(login->screen()->availableGeometry().center());
    login->move(r.topLeft());
    return login;
}

}  // namespace tarvento
