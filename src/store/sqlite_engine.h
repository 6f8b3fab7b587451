#pragma once
// The engine of the nine files: one SQLite handle with the files attached (store.h says how).

#include <QString>

#include "store/engine.h"
#include "store/statement.h"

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
    // Finalizes the kept statements: before a file is detached or the handle closed.
    void forgetStatements() { statements_.clear(); }

    void begin() override;
    void commit() override;
    void rollback() override;

    void selectRows(const TableDef& def, const Query& query, const RowSink& row) override;
    qint64 largestRowId(const TableDef& def) override;
    qint64 insertRow(const TableDef& def, const std::vector<QVariant>& values, const RowSink& stored) override;
    void updateRow(const TableDef& def, qint64 rowId, const ColumnValues& values, const RowSink& stored) override;
    void deleteRow(const TableDef& def, qint64 rowId) override;
    void deleteAllRows(const TableDef& def) override;
    void lockRows(const TableDef& def, const std::vector<qint64>& rowIds, const RowSink& row) override;
    qint64 rowsWritten() const override;
    qint64 tableVersion(Table t) override;
    void loadWholeTables(Store& store, const std::vector<Table>& tables) override;
    void selectRowsById(const TableDef& def, const std::vector<qint64>& rowIds, const RowSink& row) override;

private:
    void readBack(const TableDef& def, qint64 rowId, const RowSink& stored);

    sqlite3* db_ = nullptr;
    // The row writes and read-backs, run again and again (every row of a large import).
    StatementCache statements_;
};

// Runs SQL text without values on a handle; StoreError on failure, naming the statement.
void execSqlite(sqlite3* db, const QString& sql);

}  // namespace tarvento
