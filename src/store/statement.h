#pragma once
// A prepared statement that finalizes itself, with values bound and read as QVariant.

#include <sqlite3.h>

#include <QHash>
#include <QString>
#include <QVariant>

#include "store/engine.h"
#include "store/store_error.h"

namespace tarvento {

// Statements run again and again (a record set's insert, update, delete and read-back of one row)
// are prepared once and kept: preparing them anew for every row of a large import cost more than
// the writes themselves.
class StatementCache {
public:
    StatementCache() = default;
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    sqlite3_stmt* take(sqlite3* db, const QString& sql);  // prepared once; StoreError on failure
    void clear();  // finalizes every kept statement (before a file is detached or the handle closed)

private:
    QHash<QString, sqlite3_stmt*> kept_;
};

class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    // A kept statement of the cache: reset and its bindings cleared when this object ends.
    Statement(sqlite3* db, StatementCache& cache, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const QVariant& value);  // 1-based
    bool step();                                  // true while a row is there; StoreError on failure
    QVariant column(int index) const;             // 0-based
    qint64 columnInt(int index) const { return sqlite3_column_int64(stmt_, index); }
    sqlite3_stmt* raw() const { return stmt_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    bool kept_ = false;
};

// The current row of a statement as an engine row, its columns from `first` on (column 0 of the row
// is the statement's column `first`).
class StatementRow final : public EngineRow {
public:
    explicit StatementRow(const Statement& st, int first = 0) : stmt_(st.raw()), first_(first) {}
    CellType type(int column) const override;
    qint64 integer(int column) const override { return sqlite3_column_int64(stmt_, first_ + column); }
    double real(int column) const override { return sqlite3_column_double(stmt_, first_ + column); }
    std::string_view utf8(int column) const override;

private:
    sqlite3_stmt* stmt_;
    int first_;
};

QString sqliteError(sqlite3* db);
// The URI that opens a file with SQLite's `mode` ("rw": a missing file fails instead of being made).
QString sqliteFileUri(const QString& path, const char* mode);
// A name or identifier in double quotes for SQL text.
QString quoted(const QString& identifier);

}  // namespace tarvento
