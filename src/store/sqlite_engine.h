#pragma once
// The engine of the nine files: one SQLite handle with the files attached (store.h says how).

#include <QString>

#include "store/engine.h"

struct sqlite3;

namespace tarvento {

class SqliteEngine : public Engine {
public:
    SqliteEngine() = default;
    ~SqliteEngine() override;
    SqliteEngine(const SqliteEngine&) = delete;
    SqliteEngine& operator=(const SqliteEngine&) = delete;

    // Opens the handle on the main file, read-write and never creating it; StoreError naming the
    // file on failure. The other files are attached to it by the store.
    void open(const QString& mainFile);
    // Closes the handle, and with it every attached file; nothing to do when it is not open.
    void close();
    // The handle, or nullptr while it is closed.
    sqlite3* handle() const { return db_; }

    void begin() override;
    void commit() override;
    void rollback() override;

private:
    sqlite3* db_ = nullptr;
};

// Runs SQL text without values on a handle; StoreError on failure, naming the statement.
void execSqlite(sqlite3* db, const QString& sql);

}  // namespace tarvento
