#include "app/options.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include "admin/backup_now.h"
#include "app/server_commands.h"

namespace tarvento {

namespace {

const QString kFolder = QStringLiteral("folder");
const QString kBackupNow = QStringLiteral("backup-now");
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

void defineOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral("汽配进销存 Tarvento：汽配店的进货、库存、销售与账目。"));
    // Qt's single-dash options (-platform, -style) stay whole words.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({kFolder,
                      QStringLiteral("程序文件夹（账本 data/、图片 pic/、备份 beifen/ 所在）。不给时用 "
                                     "$TARVENTO_HOME，再不然用 ~/Tarvento。"),
                      QStringLiteral("DIR")});
    parser.addOption(
        {kBackupNow, QStringLiteral("立即备份账本到 beifen/ 后退出（程序正在运行时也可以）。今天已有备份时，"
                                    "文件夹名为 YYYY-MM-DD-HHMMSS。失败时返回非零值，原因写到标准错误。")});
    addServerOptions(parser);
    parser.addOption({{QStringLiteral("v"), kVersion}, QStringLiteral("显示程序名称和版本后退出。")});
    parser.addOption({{QStringLiteral("h"), kHelp}, QStringLiteral("显示这些选项后退出。")});
}

}  // namespace

QString programFolderFor(const QString& folderOption, const QString& homeVariable, const QString& userHome) {
    QString folder = folderOption;
    if (folder.isEmpty()) folder = homeVariable;
    if (folder.isEmpty()) folder = QDir(userHome).filePath(QStringLiteral("Tarvento"));
    return QDir::cleanPath(QDir::current().absoluteFilePath(folder));
}

ProgramOptions readOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    defineOptions(parser);
    ProgramOptions options;
    if (!parser.parse(arguments)) {
        options.error = parser.errorText();
        for (const QString& name : parser.unknownOptionNames())
            if (kScreenOptions.contains(name)) options.hasScreenOptions = true;
    } else if (!parser.positionalArguments().isEmpty()) {
        options.error =
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
    } else if (parser.isSet(kFolder) && parser.value(kFolder).isEmpty()) {
        options.error = QStringLiteral("--folder needs a folder.");
    }
    options.version = parser.isSet(kVersion);
    options.help = parser.isSet(kHelp);
    options.backupNow = parser.isSet(kBackupNow);
    readServerOptions(parser, options);
    options.folder =
        programFolderFor(parser.value(kFolder), qEnvironmentVariable("TARVENTO_HOME"), QDir::homePath());
    return options;
}

QString helpText() {
    QCommandLineParser parser;
    defineOptions(parser);
    return parser.helpText();
}

QString versionText() {
    return QStringLiteral("Tarvento %1\n").arg(QStringLiteral(TARVENTO_VERSION));
}

int runWithoutScreens(const ProgramOptions& options) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!options.error.isEmpty()) {
        err << "tarvento: " << options.error << "\n"
            << "tarvento --help 列出全部选项。\n";
        return 2;
    }
    if (options.help) {
        out << helpText();
        return 0;
    }
    if (options.version) {
        out << versionText();
        return 0;
    }
    if (options.newBooks || !options.moveToServer.isEmpty()) return runServerCommand(options);
    QString error;
    const QString made = backupNow(options.folder, &error);
    if (made.isEmpty()) {
        err << "tarvento: 备份失败（" << QDir::toNativeSeparators(options.folder) << "）：" << error << "\n";
        return 1;
    }
    out << "tarvento: 备份成功：" << QDir::toNativeSeparators(made) << "\n";
    return 0;
}

}  // namespace tarvento
