#pragma once
// The program's command line: --folder DIR, --backup-now, --reset-password, --version, --help and
// the books' server (--server CONNINFO --new-books, --move-to-server CONNINFO). Every message it
// prints is Chinese.

#include <QString>
#include <QStringList>

namespace tarvento {

struct ProgramOptions {
    QString folder;  // the program folder, absolute
    bool version = false;
    bool help = false;
    bool backupNow = false;
    bool resetPassword = false;
    QString error;  // what is wrong with the command line ("" when nothing)
    // Qt's own options for the screens (-platform, -style, ...): only the QApplication understands
    // them, so the command line is read again once it has taken them out.
    bool hasScreenOptions = false;

    QString server;         // --server: the books' server, a libpq connection string
    bool newBooks = false;  // --new-books: fresh, empty books on that server
    QString moveToServer;   // --move-to-server: the server the folder's files move to

    // Runs and ends without starting the screens.
    bool withoutScreens() const {
        return !hasScreenOptions && (version || help || backupNow || resetPassword || newBooks ||
                                     !moveToServer.isEmpty() || !error.isEmpty());
    }
};

// The program folder: the folder given with --folder, else $TARVENTO_HOME, else ~/Tarvento; a
// relative folder is taken from the current folder.
QString programFolderFor(const QString& folderOption, const QString& homeVariable, const QString& userHome);

// Reads a command line (arguments[0] is the program), with $TARVENTO_HOME and the user's home.
ProgramOptions readOptions(const QStringList& arguments);

// What --help and --version print. Need the QCoreApplication.
QString helpText();
QString versionText();

// Runs an option that needs no screens (version, help, backup, password reset, fresh books on a
// server, moving the books onto one, or a command-line error) and returns the exit code: 0 when
// done, 1 when the job failed, 2 for a wrong command line.
int runWithoutScreens(const ProgramOptions& options);

}  // namespace tarvento
