#pragma once
// Backups of books kept on a server, and their restore onto it. A backup of a server's books is the
// same seven SQLite files as a backup of the data files (same tables, columns, indexes and row ids),
// so any backup restores to either kind of books and a one-PC shop can open it.
//
// These run on the connection they are given and never hand control to the event loop meanwhile: the
// connection is in the middle of a COPY or a transaction throughout.

#include <QString>

namespace tarvento {

class PgConnection;

// Writes the seven backup tables, read from one consistent snapshot of the server (a read-only
// repeatable read transaction of its own), into seven new files in `folder`, which must not exist yet
// (missing parent folders are made). The files are built in a hidden folder beside it, checked as a
// file backup is (integrity check, and as many rows as were read) and only then named `folder`.
// Throws StoreError, with the reason for the shop owner, and leaves no folder behind on failure; also
// when the connection is already inside a transaction (the snapshot must be the backup's own).
void writeServerBackup(PgConnection& server, const QString& folder);

// Replaces the server's seven backup tables with the rows of the backup in `folder`, row ids kept,
// inside the caller's transaction (which must be open: the caller commits or rolls back). Every file is
// checked before the server is touched; a missing, damaged or incomplete file throws StoreError then.
// A failure part-way also throws, and the caller's rollback leaves the books as they were. Other seats
// may read meanwhile but cannot write to the seven tables until the caller's transaction ends.
void restoreServerFromBackup(PgConnection& server, const QString& folder);

// The automatic daily backup is made by one seat only: the one that holds this lock (a session lock on
// the server, so a seat that goes away releases it). true when this connection got it.
bool tryServerBackupLock(PgConnection& server);
void releaseServerBackupLock(PgConnection& server);

}  // namespace tarvento
