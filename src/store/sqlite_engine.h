#pragma once
// The engine of the nine files: one SQLite handle with the files attached (store.h says how).

#include <QString>

#include "store/engine.h"

struct sqlite3;

namespace tarvento {

class SqliteEngine : public Engine {
public:
    // `handle` is the store's handle, which changes when the memo book's file is closed and opened.
    explicit SqliteEngine(sqlite3* const& handle) : db_(handle) {}

    void begin() override;
    void commit() override;
    void rollback() override;

private:
    sqlite3* const& db_;
};

// Runs SQL text without values on a handle; StoreError on failure, naming the statement.
void execSqlite(sqlite3* db, const QString& sql);

}  // namespace tarvento
