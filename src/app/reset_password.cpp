#include "app/reset_password.h"

#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <csignal>
#include <iostream>
#include <string>

#include "oplog/operation_entries.h"
#include "shell/password.h"
#include "shell/settings_file.h"
#include "shell/single_instance.h"
#include "store/store.h"

namespace tarvento {

namespace {

// The terminal as it was, put back however the reading ends (Ctrl+C included).
termios savedTerminal;
volatile std::sig_atomic_t echoIsOff = 0;

void restoreEcho() {
    if (echoIsOff) tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    echoIsOff = 0;
}

void restoreEchoAndEnd(int signal) {
    restoreEcho();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// One line from standard input; on a terminal without echo. False at the end of the input.
bool readSecretLine(const QString& prompt, QString* line) {
    QTextStream(stderr) << prompt << Qt::flush;
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &savedTerminal) == 0;
    if (terminal) {
        termios quiet = savedTerminal;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        std::signal(SIGINT, restoreEchoAndEnd);
        std::signal(SIGTERM, restoreEchoAndEnd);
        echoIsOff = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    std::string read;
    const bool got = static_cast<bool>(std::getline(std::cin, read));
    if (terminal) restoreEcho();
    QTextStream(stderr) << "\n";  // nothing typed was shown, not even the Enter
    if (!read.empty() && read.back() == '\r') read.pop_back();
    *line = QString::fromLocal8Bit(read.data(), qsizetype(read.size()));
    return got;
}

int refused(const QString& why) {
    QTextStream(stderr) << "tarvento: " << why << "密码没有重设。\n";
    return 1;
}

// The reset goes into the operations log when the books open; books that cannot be opened do not
// keep the owner from a new password.
void logReset(const QString& programFolder) {
    try {
        setStore(Store::open(programFolder));
        logPasswordReset(administratorName());
    } catch (const StoreError&) {
    }
    setStore(nullptr);
}

}  // namespace

int resetPassword(const QString& programFolder) {
    const QString shown = QDir::toNativeSeparators(programFolder);
    if (!QFileInfo(QDir(programFolder).filePath(QStringLiteral("data"))).isDir())
        return refused(QStringLiteral("%1 里没有账本（data 文件夹）。").arg(shown));
    // Held for the whole reset: a copy started meanwhile is refused in turn.
    if (!takeProgramFolderLock(programFolder))
        return refused(QStringLiteral("程序正在 %1 上运行，请先退出程序。").arg(shown));
    setSettingsFolder(programFolder);

    QTextStream(stderr) << QStringLiteral("为 %1 重设管理员密码（至少6位，输入时不显示）。\n").arg(shown);
    QString typed;
    QString again;
    int code = 0;
    if (!readSecretLine(QStringLiteral("新密码："), &typed) ||
        !readSecretLine(QStringLiteral("再输入一次："), &again)) {
        code = refused(QStringLiteral("没有读到两次输入的密码。"));
    } else if (const QString problem = newPasswordProblem(typed, again); !problem.isEmpty()) {
        code = refused(problem);
    } else if (QString error; !setPassword(typed, &error) || !writeSettingDefaults(&error)) {
        code = refused(QStringLiteral("无法保存新密码（%1）。").arg(error));
    } else {
        logReset(programFolder);
        QTextStream(stdout) << QStringLiteral("tarvento: 管理员密码已重设。\n");
    }
    releaseProgramFolderLock();
    return code;
}

}  // namespace tarvento
