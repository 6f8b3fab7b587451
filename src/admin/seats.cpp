/*
 * Lists the seats connected to the server, marking this PC's own seat. BooksAlone tries up to
 * three times to take the server's books-alone lock, and names the other seats when refused. Its
 * destructor releases the lock only if it was taken.
 */
#include "admin/seats.h"

#include "store/pg_connection.h"
#include "store/server_seats.h"
#include "store/store.h"

namespace tarvento {

namespace {

// Appended to this PC's seat name in the list that is shown.
const QString kThisPc = QStringLiteral("（本机）");

QStringList otherSeats(PgConnection& server) {
    QStringList names;
    for (const ServerSeat& seat : seatsOnServer(server))
        if (!seat.thisOne) names << seat.name;
    // The same seat name can appear on more than one connection; the refusal names each seat once.
    names.removeDuplicates();
    return names;
}

}  // namespace

QStringList seatsOnTheBooks() {
    Store& s = store();
    s.reconnectIfLost();
    PgConnection* server = s.serverConnection();
    // On files, only this PC can be on the books, so the list holds just its own seat.
    if (!server) return {s.seat() + kThisPc};
    QStringList shown;
    for (const ServerSeat& seat : seatsOnServer(*server))
        shown << (seat.thisOne ? seat.name + kThisPc : seat.name);
    return shown;
}

BooksAlone::BooksAlone(Store& store) : store_(store) {
    try {
        store_.reconnectIfLost();
        PgConnection* server = store_.serverConnection();
        // With no server connection, refusal_ stays empty, so held() is true without taking a
        // lock.
        if (!server) return;
        // A seat that leaves between the try and the look at who is there is tried again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (tryHoldBooksAlone(*server)) {
                locked_ = true;
                return;
            }
            const QStringList others = otherSeats(*server);
            if (!others.isEmpty()) {
                refusal_ = QStringLiteral("还有其他电脑在使用账本：") + others.join(QStringLiteral("、"));
                return;
            }
        }
        // Reached only after three failed tries in which no other seat was seen.
        refusal_ = QStringLiteral("还有其他电脑在使用账本：另一台电脑");
    } catch (const StoreError& e) {
        refusal_ = e.text();
    }
}

BooksAlone::~BooksAlone() {
    if (!locked_) return;
    try {
        if (PgConnection* server = store_.serverConnection()) releaseBooksAlone(*server);
    } catch (const StoreError&) {
        // A connection that has gone took the lock with it.
    }
}

}  // namespace tarvento
