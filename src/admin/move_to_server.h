#pragma once
// Moving a shop's books from its nine files onto a server (tarvento --folder DIR --move-to-server
// "CONNINFO"): every row of the nine tables is copied, with its row id, into an empty database in one
// server transaction; each table's row count and money sums are then read back from the server and
// checked against the files' before the transaction commits; only then is the address written into
// DIR/tarvento.ini. The files are opened read-only and stay as they were, the shop's last file copy.
// Any failure rolls the server back, so the database is left as empty as it was.

#include <QString>
#include <QStringList>

namespace tarvento {

struct MoveResult {
    QString error;       // "" when the books were moved; else why not (Chinese, for the user)
    QStringList tables;  // when moved: one line per table, its rows and money sums as checked
};

// Refuses (before touching anything) an address with a password in it, a folder whose books a running
// copy of the program holds (tarvento.lock), and a database that already holds any of the books'
// tables. Holds the folder's lock while it works, so no copy of the program starts on the files meanwhile.
MoveResult moveBooksToServer(const QString& programFolder, const QString& address, const QString& seat);

}  // namespace tarvento
