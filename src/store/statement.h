#pragma once
// A prepared statement that finalizes itself, with values bound and read as QVariant.

#include <sqlite3.h>

#include <QString>
#include <QVariant>

#include "store/store_error.h"

namespace tarvento {

class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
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
};

QString sqliteError(sqlite3* db);
// A name or identifier in double quotes for SQL text.
QString quoted(const QString& identifier);

}  // namespace tarvento
