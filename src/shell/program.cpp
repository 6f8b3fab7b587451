#include "shell/program.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

#include "common/frame_state.h"
#include "common/seams.h"
#include "shell/chinese_texts.h"
#include "shell/flogin.h"
#include "shell/frame.h"
#include "shell/password.h"
#include "shell/qt_prompts.h"
#include "shell/screen_list.h"
#include "store/store.h"

namespace tarvento {

namespace {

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
    registerScreenList();

    auto* login = new Flogin;
    try {
        login->openStore(programFolder);
    } catch (const std::exception&) {
        delete login;
        setStore(nullptr);
        prompts().message(QStringLiteral("发现电脑缺乏控件，请先运行<注册文件>"),
                          QStringLiteral("文件缺乏提示"));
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
