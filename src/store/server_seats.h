#pragma once
// The seats on the books' server: every copy of the program working on the server's books holds a
// shared advisory lock on one fixed key for as long as its connection lives. A job that needs the
// books to itself (a clear-all, a restore) takes the same key exclusively: the server grants it only
// while no other seat holds the shared one, and while it is held no seat can join. The server lets a
// session's locks go with the session, so a seat that dies or loses its connection keeps nobody out.

#include <QString>
#include <vector>

namespace tarvento {

class PgConnection;

// Takes the connection's seat lock. Throws ServerError while another seat holds the books alone.
void joinSeats(PgConnection& connection);

struct ServerSeat {
    QString name;          // the seat's name, as its tarvento.ini gives it
    bool thisOne = false;  // the connection asking
};
// The seats connected to the books now: this connection first, then the others by name.
std::vector<ServerSeat> seatsOnServer(PgConnection& connection);

// Takes the books for this connection alone: false while any other seat is connected. Held until
// releaseBooksAlone or the end of the connection.
bool tryHoldBooksAlone(PgConnection& connection);
void releaseBooksAlone(PgConnection& connection);

}  // namespace tarvento
