#pragma once
// Where a program folder's books are: the [server] lines of its tarvento.ini. Without them the books
// are the nine files in data/.
//
//     [server]
//     address="host=shop-server dbname=tarvento user=counter1"   ; a libpq connection string
//     seat=counter1                                              ; this PC's name on the server
//
// No password is ever kept here: the seat's password lives in libpq's password file (~/.pgpass, mode
// 0600) or the server trusts the PC by peer or certificate authentication.

#include <QString>

namespace tarvento {

struct ServerSettings {
    QString address;  // "" when the books are the files
    QString seat;     // the seat's name; the host name when the setting is missing
};

// The command line's --server, which stands in for the address of every folder for this run ("": none).
void useServerFromCommandLine(const QString& address);

ServerSettings serverSettings(const QString& programFolder);

// Writes the address into the folder's tarvento.ini, keeping every other setting. Returns "" or why
// the file could not be written.
QString writeServerAddress(const QString& programFolder, const QString& address);

// "" when the address is a connection string libpq reads and that holds no password; else the reason,
// for the user.
QString serverAddressProblem(const QString& address);

// This PC's name, the default seat.
QString defaultSeat();

}  // namespace tarvento
