#include "admin/server_backup.h"
#include "store/pg_connection.h"

namespace tarvento {

namespace {

// Any fixed number, other than the layout lock's: the key of the lock the daily backup is made under.
constexpr qint64 kDailyBackupLockKey = 0x74617262616b;

}  // namespace

bool tryServerBackupLock(PgConnection& server) {
    return server.run(QStringLiteral("select pg_catalog.pg_try_advisory_lock($1)"), {kDailyBackupLockKey})
        .value(0, 0)
        .toBool();
}

void releaseServerBackupLock(PgConnection& server) {
    server.run(QStringLiteral("select pg_catalog.pg_advisory_unlock($1)"), {kDailyBackupLockKey});
}

}  // namespace tarvento
