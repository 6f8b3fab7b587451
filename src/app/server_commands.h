#pragma once
// The command-line jobs on the books' server: fresh books in an empty database
// (--server CONNINFO --new-books) and moving a folder's files onto a server
// (--folder DIR --move-to-server CONNINFO). Both print what they did, or why not, in Chinese.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <vector>

#include "app/options.h"

namespace tarvento {

// The server's options, for the command line and its --help.
const std::vector<QCommandLineOption>& serverOptions();
// Fills the server's options in; a wrong combination becomes options.error (unless it has one).
void readServerOptions(const QCommandLineParser& parser, ProgramOptions& options);

// Runs --new-books or --move-to-server: 0 when done, 1 when refused or failed.
int runServerCommand(const ProgramOptions& options);

}  // namespace tarvento
