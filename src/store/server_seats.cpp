#include "store/server_seats.h"

#include <algorithm>

#include "store/pg_connection.h"

namespace tarvento {

namespace {

// Any fixed number, other than the layout and daily backup locks': the key every seat holds shared.
constexpr qint64 kSeatLockKey = 0x746172736561;

}  // namespace

void joinSeats(PgConnection& connection) {
    const bool joined =
        connection.run(QStringLiteral("select pg_catalog.pg_try_advisory_lock_shared($1)"), {kSeatLockKey})
            .value(0, 0)
            .toBool();
    if (!joined)
        throw ServerError(ServerError::Kind::Other,
                          QStringLiteral("账本正在清空或还原，请稍后再试。（另一台电脑做完之前，别的电脑"
                                         "连不上账本。）"));
}

std::vector<ServerSeat> seatsOnServer(PgConnection& connection) {
    // A seat is a session holding the seat lock; the activity view names it (other connections to the
    // database, such as an administrator's psql, are no seats). A bigint key lies in classid and objid.
    const PgResult r = connection.run(
        QStringLiteral(
            "select a.application_name, l.pid = pg_catalog.pg_backend_pid() from pg_catalog.pg_locks l "
            "join pg_catalog.pg_stat_activity a on a.pid = l.pid "
            "where l.locktype = 'advisory' and l.mode = 'ShareLock' and l.granted and l.objsubid = 1 "
            "and l.database = (select oid from pg_catalog.pg_database where datname = "
            "pg_catalog.current_database()) "
            "and (l.classid::bigint << 32 | l.objid::bigint) = $1"),
        {kSeatLockKey});
    std::vector<ServerSeat> seats;
    for (int row = 0; row < r.rowCount(); ++row)
        seats.push_back({seatOfApplicationName(r.value(row, 0).toString()), r.value(row, 1).toBool()});
    std::sort(seats.begin(), seats.end(), [](const ServerSeat& a, const ServerSeat& b) {
        if (a.thisOne != b.thisOne) return a.thisOne;
        return a.name < b.name;
    });
    return seats;
}

bool tryHoldBooksAlone(PgConnection& connection) {
    // The connection's own shared lock does not stand in its way; any other seat's does.
    return connection.run(QStringLiteral("select pg_catalog.pg_try_advisory_lock($1)"), {kSeatLockKey})
        .value(0, 0)
        .toBool();
}

void releaseBooksAlone(PgConnection& connection) {
    connection.run(QStringLiteral("select pg_catalog.pg_advisory_unlock($1)"), {kSeatLockKey});
}

}  // namespace tarvento
