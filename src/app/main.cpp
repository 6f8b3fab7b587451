// The program: its command line, then the login screen's start-up over the program folder and the
// event loop. The options that need no screens (--version, --help, --backup-now) run without a
// display, so a backup can run from cron.
#include <QApplication>
#include <QIcon>

#include "app/first_start.h"
#include "app/options.h"
#include "app/server_commands.h"
#include "shell/chinese_texts.h"
#include "shell/program.h"
#include "shell/qt_prompts.h"
#include "store/server_settings.h"

namespace {

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tarvento;
    ProgramOptions options = readOptions(argumentsOf(argc, argv));
    // --server: the books of this run are on that server, whatever the folder's tarvento.ini says.
    if (!options.newBooks) useServerFromCommandLine(options.server);
    if (options.withoutScreens()) {
        QCoreApplication app(argc, argv);
        return runWithoutScreens(options);
    }

    QApplication app(argc, argv);
    options = readOptions(QCoreApplication::arguments());  // without Qt's own options now
    if (options.withoutScreens()) return runWithoutScreens(options);

    // The menu entry's name and icon also mark the program's windows on the task bar.
    QGuiApplication::setDesktopFileName(QStringLiteral("tarvento"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tarvento")));
    installQtPrompts();
    loadChineseTexts();
    switch (offerFreshBooks(options.folder)) {
        case FirstStart::Declined:
            return 0;
        case FirstStart::Failed:
            return 1;
        case FirstStart::Go:
            break;
    }
    if (!startProgram(options.folder)) return 1;
    return app.exec();
}
