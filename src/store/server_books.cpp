/*
 * Sets up fresh books on a server: it checks the address, then creates the tables, the seat's free
 * basket rows and the change feed inside one transaction. Any StoreError raised along the way is
 * returned as its text.
 */
#include "store/server_books.h"

#include "store/change_feed.h"

#include "store/pg_connection.h"
#include "store/server_schema.h"
#include "store/server_settings.h"

namespace tarvento {

QString newServerBooks(const QString& address, const QString& seat) {
    // A malformed address is reported before any connection is opened.
    if (const QString problem = serverAddressProblem(address); !problem.isEmpty()) return problem;
    try {
        const auto connection = PgConnection::open(address, seat);
        PgTransaction tx(*connection);
        createServerTables(*connection);
        addFreeBasketRows(*connection, seat);
        layOutChangeFeed(*connection);
        // Commit is reached only after all three steps have succeeded.
        tx.commit();
        return {};
    } catch (const StoreError& e) {
        return e.text();
    }
}

}  // namespace tarvento
