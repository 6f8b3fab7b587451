#pragma once
// A prepared statement that finalizes itself, with values bound and read as QVariant.

#include <sqlite3.h>

#include <QString>
#include <QVariant>
#include <string>
#include <string_view>
#include <vector>

#include "store/store_error.h"

namespace tarvento {

// Shares one QString among equal texts read in one pass: a column repeats the same payment states,
// dates, dealers and suppliers over and over, so a whole book loads with far fewer allocations and
// much less memory. A small direct-mapped cache that stays in the processor's cache (a map of every
// distinct text was slower than allocating); a column that hardly repeats (codes, names, free text)
// soon stops using it.
class TextPool {
public:
    QVariant value(const char* utf8, int size);

private:
    static constexpr size_t kSlots = 1024;
    struct Slot {
        std::string key;
        QString text;
        bool used = false;
    };
    std::vector<Slot> slots_;
    int lookups_ = 0;
    int hits_ = 0;
    bool off_ = false;
};

class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const QVariant& value);  // 1-based
    bool step();                                  // true while a row is there; StoreError on failure
    QVariant column(int index) const;             // 0-based
    QVariant column(int index, TextPool& pool) const;  // texts shared through the pool
    qint64 columnInt(int index) const { return sqlite3_column_int64(stmt_, index); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

QString sqliteError(sqlite3* db);
// A name or identifier in double quotes for SQL text.
QString quoted(const QString& identifier);

}  // namespace tarvento
