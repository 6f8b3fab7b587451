#include "store/sqlite_engine.h"

#include <sqlite3.h>

#include "store/pinyin_sql.h"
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

SqliteEngine::~SqliteEngine() {
    close();
}

void SqliteEngine::open(const QString& mainFile) {
    close();
    const QByteArray path = mainFile.toUtf8();
    sqlite3* db = nullptr;
    // One thread uses the handle, so SQLite's own locking around every call is dropped.
    const int rc = sqlite3_open_v2(path.constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        QString why = db ? sqliteError(db) : QStringLiteral("out of memory");
        sqlite3_close_v2(db);
        throw StoreError(why + QStringLiteral(": ") + mainFile);
    }
    db_ = db;
    sqlite3_busy_timeout(db_, 2000);
    sqlite3_extended_result_codes(db_, 1);
    registerPinyinFunction(db_);
}

void SqliteEngine::close() {
    if (!db_) return;
    sqlite3_close_v2(db_);
    db_ = nullptr;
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
