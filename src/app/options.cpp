/*
 * Turns a command line into ProgramOptions and runs the jobs that need no screens. readOptions
 * builds a QCommandLineParser from optionList (the program's options, then the server's, then -v
 * and -h), puts the parser's errors into Chinese, and notes whether Qt's own screen options were
 * among the unknown ones. It then reads the flags and server options, checks that no two jobs are
 * asked for, and settles the program folder. runWithoutScreens takes one outcome in a fixed order:
 * error, help, version, password reset, server job, backup. helpText walks the same option list,
 * so --help shows exactly what the parser accepts.
 */
#include "app/options.h"

#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>
#include <QTextStream>

#include "admin/backup_now.h"
#include "app/reset_password.h"
#include "app/server_commands.h"

namespace tarvento {

namespace {

// Option names without dashes, shared by the parser, the help text and the conflict text.
const QString kFolder = QStringLiteral("folder");
const QString kBackupNow = QStringLiteral("backup-now");
const QString kResetPassword = QStringLiteral("reset-password");
const QString kVersion = QStringLiteral("version");
const QString kHelp = QStringLiteral("help");

// Qt's own options for the screens, which the QApplication takes out of the command line.
const QStringList kScreenOptions = {
    QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),    QStringLiteral("reverse"),
    QStringLiteral("session"),         QStringLiteral("style"),
    QStringLiteral("stylesheet"),      QStringLiteral("widgetcount"),
    QStringLiteral("display"),         QStringLiteral("geometry"),
    QStringLiteral("nograb"),          QStringLiteral("dograb"),
};

// Printed under the usage line of --help.
const QString kDescription = QStringLiteral("汽配进销存 Tarvento：汽配店的进货、库存、销售与账目。");

// The options as --help shows them. The help text is the program's own, so every word of it is
// Chinese whether or not Qt's translations are installed.
const std::vector<QCommandLineOption>& optionList() {
    // The order here is the order --help prints them in.
    static const std::vector<QCommandLineOption> options = {
        {kFolder,
         QStringLiteral(
             "程序文件夹（账本 data/、图片 pic/、备份 beifen/ 和设置 tarvento.ini 所在）。不给时用 "
             "$TARVENTO_HOME，再不然用 ~/Tarvento。"),
         QStringLiteral("DIR")},
        {kBackupNow, QStringLiteral("立即备份账本到 beifen/ 后退出（程序正在运行时也可以）。今天已有备份时，"
                                    "文件夹名为 YYYY-MM-DD-HHMMSS。失败时返回非零值，原因写到标准错误。")},
        {kResetPassword, QStringLiteral("忘记密码时重设管理员密码：在终端上输入两次新密码（不显示），"
                                        "不需要原密码。程序正在这个文件夹上运行时不能重设。")},
    };
    // Built once, on the first call, and kept for the program's life. The parser and helpText both
    // take this one list, so an option added here is at once accepted and shown.
    static const std::vector<QCommandLineOption> all = [] {
        std::vector<QCommandLineOption> list = options;
        for (const QCommandLineOption& option : serverOptions()) list.push_back(option);
        list.push_back({{QStringLiteral("v"), kVersion}, QStringLiteral("显示程序名称和版本后退出。")});
        list.push_back({{QStringLiteral("h"), kHelp}, QStringLiteral("显示这些选项后退出。")});
        return list;
    }();
    return all;
}

void defineOptions(QCommandLineParser& parser) {
    // Qt's single-dash options (-platform, -style) stay whole words.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QCommandLineOption& option : optionList()) parser.addOption(option);
}

// The parser's own error texts are English: the ones a user can meet are told in Chinese, anything
// else follows a Chinese sentence in brackets.
QString parseErrorText(const QCommandLineParser& parser) {
    // Qt gives unknown names without dashes; one letter gets "-" and longer names "--", so "-x
    // --foo" becomes "-x、--foo".
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        QStringList shown;
        for (const QString& name : unknown) shown << (name.size() == 1 ? "-" : "--") + name;
        return QStringLiteral("不认识的选项 %1。").arg(shown.join(QStringLiteral("、")));
    }
    // These match Qt's English texts for an option that needs a value but got none, and for a flag
    // given one (--help=1). The quoted option is captured so the Chinese sentence can name it.
    // Static, so each pattern is compiled only once.
    static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'\\.$"));
    static const QRegularExpression unexpected(QStringLiteral("^Unexpected value after '(.*)'\\.$"));
    const QString error = parser.errorText();
    if (const auto m = missing.match(error); m.hasMatch())
        return QStringLiteral("选项 %1 后面要跟一个值。").arg(m.captured(1));
    if (const auto m = unexpected.match(error); m.hasMatch())
        return QStringLiteral("选项 %1 不带值。").arg(m.captured(1));
    // Any other parser text, or a translated one that the patterns miss, is kept in full inside
    // the brackets.
    return QStringLiteral("命令行有误（%1）").arg(error);
}

// Only one of the options that do a job and end may be given.
QString conflictText(const ProgramOptions& options) {
    // Each job that was asked for adds its name. Fewer than two gives "", which readOptions keeps
    // as "no error". With --backup-now and --reset-password the text is "--backup-now 和
    // --reset-password 不能一起用。".
    QStringList jobs;
    if (options.backupNow) jobs << QStringLiteral("--") + kBackupNow;
    if (options.resetPassword) jobs << QStringLiteral("--") + kResetPassword;
    if (options.newBooks) jobs << QStringLiteral("--new-books");
    if (!options.moveToServer.isEmpty()) jobs << QStringLiteral("--move-to-server");
    if (jobs.size() < 2) return QString();
    return QStringLiteral("%1 不能一起用。").arg(jobs.join(QStringLiteral(" 和 ")));
}

// A message on standard error, under the program's name.
int fail(const QString& text, int code) {
    // The stream is temporary and flushes at the end of the statement, so the message is out
    // before the code is returned.
    QTextStream(stderr) << "tarvento: " << text << "\n";
    return code;
}

int runBackupNow(const QString& folder) {
    QString error;
    // An empty path means failure, and error then holds the reason.
    const QString made = backupNow(folder, &error);
    if (made.isEmpty())
        return fail(QStringLiteral("备份失败（%1）：%2").arg(QDir::toNativeSeparators(folder), error), 1);
    // Success goes to standard output with the new backup's path, failure to standard error with
    // exit code 1.
    QTextStream(stdout) << "tarvento: 备份成功：" << QDir::toNativeSeparators(made) << "\n";
    return 0;
}

}  // namespace

QString programFolderFor(const QString& folderOption, const QString& homeVariable, const QString& userHome) {
    // An empty option falls through to the next source. ("", "", "/home/a") gives
    // "/home/a/Tarvento"; "books/../shop" run from /srv gives "/srv/shop"; an absolute folder
    // stays as it is.
    QString folder = folderOption;
    if (folder.isEmpty()) folder = homeVariable;
    if (folder.isEmpty()) folder = QDir(userHome).filePath(QStringLiteral("Tarvento"));
    return QDir::cleanPath(QDir::current().absoluteFilePath(folder));
}

ProgramOptions readOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    defineOptions(parser);
    ProgramOptions options;
    // A failed parse does not stop the reading below: the flags and the folder are still filled
    // from what the parser recorded.
    if (!parser.parse(arguments)) {
        options.error = parseErrorText(parser);
        // A screen option makes withoutScreens false despite the error. main then reads the
        // command line again after the QApplication has taken Qt's options out, and only a real
        // error remains.
        for (const QString& name : parser.unknownOptionNames())
            if (kScreenOptions.contains(name)) options.hasScreenOptions = true;
    } else if (!parser.positionalArguments().isEmpty()) {
        // Only the first extra argument is named.
        options.error = QStringLiteral("多余的参数 %1。").arg(parser.positionalArguments().constFirst());
    } else if (parser.isSet(kFolder) && parser.value(kFolder).isEmpty()) {
        options.error = QStringLiteral("选项 --folder 后面要跟一个文件夹。");
    }
    options.version = parser.isSet(kVersion);
    options.help = parser.isSet(kHelp);
    options.backupNow = parser.isSet(kBackupNow);
    options.resetPassword = parser.isSet(kResetPassword);
    // readServerOptions and conflictText set an error only when none is there yet. The first
    // problem found wins: parse error, extra argument, empty folder, wrong server combination,
    // then two jobs at once.
    readServerOptions(parser, options);
    if (options.error.isEmpty()) options.error = conflictText(options);
    // Settled even when there is an error, since the screens may still start on it.
    options.folder =
        programFolderFor(parser.value(kFolder), qEnvironmentVariable("TARVENTO_HOME"), QDir::homePath());
    return options;
}

QString helpText() {
    // Each option gets its names joined by commas, its value name in angle brackets and its
    // description on the next line, indented: "  --folder <DIR>", then "      程序文件夹…".
    QString text = QStringLiteral("用法：tarvento [选项]\n%1\n\n选项：\n").arg(kDescription);
    for (const QCommandLineOption& option : optionList()) {
        QStringList names;
        for (const QString& name : option.names()) names << (name.size() == 1 ? "-" : "--") + name;
        QString shown = names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty()) shown += QStringLiteral(" <%1>").arg(option.valueName());
        text += QStringLiteral("  %1\n      %2\n").arg(shown, option.description());
    }
    return text;
}

QString versionText() {
    // TARVENTO_VERSION must expand to a string literal, since QStringLiteral takes only a literal.
    return QStringLiteral("Tarvento %1\n").arg(QStringLiteral(TARVENTO_VERSION));
}

int runWithoutScreens(const ProgramOptions& options) {
    // A wrong command line ends with 2 before any job runs. Help and version come before the jobs
    // and win over them. conflictText has already left at most one job. When main calls this only
    // as withoutScreens allows, reaching the backup means --backup-now was given.
    if (!options.error.isEmpty())
        return fail(options.error + QStringLiteral("\ntarvento --help 列出全部选项。"), 2);
    if (options.help) {
        QTextStream(stdout) << helpText();
        return 0;
    }
    if (options.version) {
        QTextStream(stdout) << versionText();
        return 0;
    }
    if (options.resetPassword) return resetPassword(options.folder);
    // runServerCommand itself chooses between fresh books and the move.
    if (options.newBooks || !options.moveToServer.isEmpty()) return runServerCommand(options);
    return runBackupNow(options.folder);
}

}  // namespace tarvento
