#include "store/sqlite_engine.h"

#include <sqlite3.h>

#include "store/statement.h"

namespace tarvento {

void execSqlite(sqlite3* db, const QString& sql) {
    char* err = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_exec(db, utf8.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        QString why = err ? QString::fromUtf8(err) : sqliteError(db);
        sqlite3_free(err);
        throw StoreError(why + QStringLiteral(" [") + sql + u']');
    }
}

void SqliteEngine::begin() {
    // immediate: the write lock now, not at the first write half-way through the operation.
    execSqlite(db_, QStringLiteral("begin immediate"));
}

void SqliteEngine::commit() {
    execSqlite(db_, QStringLiteral("commit"));
}

void SqliteEngine::rollback() {
    if (!sqlite3_get_autocommit(db_)) execSqlite(db_, QStringLiteral("rollback"));
}

}  // namespace tarvento
