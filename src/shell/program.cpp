#include "shell/program.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

#include "admin/auto_backup.h"
#include "admin/startup_recovery.h"
#include "common/frame_state.h"
#include "common/seams.h"
#include "shell/chinese_texts.h"
#include "shell/connection_notices.h"
#include "shell/flogin.h"
#include "shell/frame.h"
#include "shell/other_seats.h"
#include "shell/password.h"
#include "shell/qt_prompts.h"
#include "shell/screen_list.h"
#include "shell/settings_file.h"
#include "shell/single_instance.h"
#include "store/pg_error.h"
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

// The login screen with the store opened, or nullptr when the store cannot be opened. A server that
// cannot be reached or used leaves its own words in `serverProblem`: no file of this PC is at fault.
Flogin* loginWithStore(const QString& programFolder, QString* serverProblem = nullptr) {
    auto* login = new Flogin;
    try {
        login->openStore(programFolder);
        return login;
    } catch (const ServerError& e) {
        if (serverProblem) *serverProblem = e.text();
    } catch (const std::exception&) {
    }
    delete login;
    setStore(nullptr);
    return nullptr;
}

}  // namespace

QWidget* startProgram(const QString& programFolder) {
    dropEveryWindow();
    stopAutomaticBackup();
    setStore(nullptr);
    releaseProgramFolderLock();
    resetFrameState();

    installQtPrompts();
    loadChineseTexts();
    // The hidden login screen keeps the program alive; the watchdog decides when it ends.
    QApplication::setQuitOnLastWindowClosed(false);
    setSettingsFolder(programFolder);
    registerScreenList();
    showConnectionNoticesInStatusBar();

    // Before any data file is opened: a second copy on the same books is refused.
    if (!takeProgramFolderLock(programFolder)) {
        exitProgram(1);
        return nullptr;
    }
    QString serverProblem;
    Flogin* login = loginWithStore(programFolder, &serverProblem);
    if (!login && !serverProblem.isEmpty()) {
        // Nothing to recover on this PC: the books stay as the server holds them.
        prompts().message(serverProblem + QStringLiteral("\n\n程序现在关闭。"), QStringLiteral("账本服务器"));
        releaseProgramFolderLock();
        exitProgram(1);
        return nullptr;
    }
    if (!login) {
        const QString failed = QStringLiteral("发现电脑缺乏控件，请先运行<注册文件>");
        prompts().message(failed, QStringLiteral("文件缺乏提示"));
        if (offerStartupRecovery(programFolder)) {
            login = loginWithStore(programFolder);
            if (!login) prompts().message(failed, QStringLiteral("文件缺乏提示"));
        }
    }
    if (!login) {
        releaseProgramFolderLock();
        exitProgram(1);
        return nullptr;
    }
    // So that an owner who looks for the settings finds them, with their defaults written out. A
    // folder where the file cannot be written still starts: every setting then has its default.
    writeSettingDefaults();
    startFollowingOtherSeats();
    login->show();
    QRect r = login->frameGeometry();
    r.moveCenter(login->screen()->availableGeometry().center());
    login->move(r.topLeft());
    return login;
}

void endProgram(int code) {
    releaseProgramFolderLock();
    exitProgram(code);
}

}  // namespace tarvento
