#pragma once
// Fresh, empty books in an empty database on a server (tarvento --server "..." --new-books), as the
// data-file maker lays out fresh files: the nine tables and the laying-out seat's ten free basket rows
// (every other seat gets its own at its first connection), in one transaction, so a failure leaves the
// database as it was.

#include <QString>

namespace tarvento {

// Returns "" when the books were laid out, else the reason (Chinese, for the user). Refuses a database
// that already holds any of the books' tables and leaves it untouched.
QString newServerBooks(const QString& address, const QString& seat);

}  // namespace tarvento
