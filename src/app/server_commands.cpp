/*
 * Defines and checks the command-line options for books on a PostgreSQL server, and runs the two
 * server jobs. options.cpp adds serverOptions to its parser and its --help, calls
 * readServerOptions after reading its own flags, and passes --new-books or --move-to-server to
 * runServerCommand. Fresh books go through newServerBooks and a move through moveBooksToServer,
 * each with the seat taken from the folder's server settings.
 */
#include "app/server_commands.h"

#include <QDir>
#include <QTextStream>

#include "admin/move_to_server.h"
#include "common/seams.h"
#include "store/pg_error.h"
#include "store/server_books.h"
#include "store/server_settings.h"

namespace tarvento {

namespace {
// Option names without dashes.
const QString kServer = QStringLiteral("server");
const QString kNewBooks = QStringLiteral("new-books");
const QString kMoveToServer = QStringLiteral("move-to-server");
}  // namespace

const std::vector<QCommandLineOption>& serverOptions() {
    static const std::vector<QCommandLineOption> options = {
        {kServer,
         QStringLiteral("账本服务器（PostgreSQL）的地址，libpq 连接串，例如 "
                        "\"host=shop-server dbname=tarvento user=counter1\"。地址里不写密码。"),
         QStringLiteral("CONNINFO")},
        {kNewBooks, QStringLiteral("与 --server 一起用：在空数据库里放一套全新的空账本后退出。")},
        {kMoveToServer,
         QStringLiteral("把程序文件夹 data/ 里的九个账本文件搬到这个服务器的空数据库，核对行数和金额合计，"
                        "再把地址写进 tarvento.ini 的 [server]。文件原样留着。"),
         QStringLiteral("CONNINFO")},
    };
    return options;
}

void readServerOptions(const QCommandLineParser& parser, ProgramOptions& options) {
    options.server = parser.value(kServer);
    options.newBooks = parser.isSet(kNewBooks);
    options.moveToServer = parser.value(kMoveToServer);
    // The values are filled in even after an earlier error, but no check here replaces that error.
    if (!options.error.isEmpty()) return;
    // The first check that applies wins. --new-books alone gets the first message, and --server
    // given with --move-to-server gets the second. A server address is checked by
    // serverAddressProblem only when --server was given. "--move-to-server=" with an empty address
    // gets the last.
    if (options.newBooks && options.server.isEmpty())
        options.error = QStringLiteral("--new-books 要和 --server \"地址\" 一起用。");
    else if (!options.server.isEmpty() && !options.moveToServer.isEmpty())
        options.error = QStringLiteral("--server 和 --move-to-server 不能一起用。");
    else if (const QString problem = options.server.isEmpty() ? QString() : serverAddressProblem(options.server);
             !problem.isEmpty())
        options.error = problem;
    else if (parser.isSet(kMoveToServer) && options.moveToServer.isEmpty())
        options.error = QStringLiteral("--move-to-server 要给出服务器的地址。");
}

int runServerCommand(const ProgramOptions& options) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Read before either job and passed to both.
    const QString seat = serverSettings(options.folder).seat;
    if (options.newBooks) {
        // An empty text means success; anything else is the reason, printed on standard error with
        // exit code 1.
        if (const QString error = newServerBooks(options.server, seat); !error.isEmpty()) {
            err << "tarvento: 没有放新账本：" << error << "\n";
            return 1;
        }
        out << "tarvento: 已放好一套全新的空账本（" << describeServer(options.server) << "）。\n";
        return 0;
    }
    const MoveResult moved = moveBooksToServer(options.folder, options.moveToServer, seat);
    if (!moved.error.isEmpty()) {
        err << "tarvento: 账本没有搬：" << moved.error << "\n";
        return 1;
    }
    out << "tarvento: " << QDir::toNativeSeparators(options.folder) << " 的账本已搬到账本服务器（"
        << describeServer(options.moveToServer) << "），核对无误：\n";
    // One indented line per checked table, as moveBooksToServer reported it.
    for (const QString& line : moved.tables) out << "  " << line << "\n";
    out << "地址已写进 tarvento.ini 的 [server]；data/ 里的文件原样留着，作为最后一份文件账本。\n";
    return 0;
}

}  // namespace tarvento
