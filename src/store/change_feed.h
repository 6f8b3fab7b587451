#pragma once
// The change feed of books on a server: how one seat learns of the rows the other seats wrote.
//
// Every write to a table of the books (the basket aside: each seat has its own) is noted by the
// writing transaction itself, through a trigger, in the table "变更" (sequence, table, row id, kind of
// write: insert, update or delete, the writing session), and announced with NOTIFY on the channel kChangeChannel when it commits. Each
// seat LISTENs; between operations it reads the notes after the last one it applied and brings the
// rows of its record sets up to the server's by row id (RecordSet::applyOutsideRows), without
// loading whole tables again. Notes older than a day are dropped by the seats as they connect.

#include <QString>
#include <QStringList>
#include <vector>

#include "store/schema.h"

namespace tarvento {

class PgConnection;

inline const QString kChangeChannel = QStringLiteral("tarvento_books");

// The note table, its trigger function and one trigger per table of the books, as statements; each
// may be run again ("if not exists", "or replace").
QStringList changeFeedLayoutSql();
// Within a transaction: its writes are not noted (a restore or a clear-all, made while every other
// seat is away, would otherwise note every row of the books).
inline const QString kQuietWritesSql = QStringLiteral("set local tarvento.quiet = 'on'");

// Lays the feed out inside the caller's transaction: after the rows of new or moved books are in, so
// that they are not noted one by one.
void layOutChangeFeed(PgConnection& connection);
// Lays the feed out when the database lacks it (books laid out before the feed). False when it could
// not be laid out (a seat without the right to): the seat then works without hearing of the others.
bool ensureChangeFeed(PgConnection& connection);

// One row another session wrote since `afterSequence`.
struct OutsideChange {
    qint64 sequence = 0;
    Table table = Table::Beiwanglu;
    qint64 rowId = 0;
};
// The notes after `afterSequence` written by other sessions than this connection's, in order.
std::vector<OutsideChange> outsideChangesAfter(PgConnection& connection, qint64 afterSequence);
// The last note's sequence (0 when there is none).
qint64 lastChangeSequence(PgConnection& connection);

}  // namespace tarvento
