#pragma once
// The floor of the benchmarks on the files: the same rows read by SQLite's C API alone, in a plain
// loop over the nine data files of a program folder attached to one handle of its own (numbers read
// as numbers where the program computes with them, cells read as text where the program lists them).

#include <QString>
#include <QVariantList>

#include "store/schema.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tarvento::bench {

class SqliteFloor {
public:
    explicit SqliteFloor(const QString& programFolder);
    ~SqliteFloor();
    SqliteFloor(const SqliteFloor&) = delete;
    SqliteFloor& operator=(const SqliteFloor&) = delete;

    // Every column of a table, rows in the given order, each value read in its stored type.
    qint64 readTyped(const TableDef& d, const char* order = "rowid");
    // Every column as text, as a list shows it.
    qint64 readText(const QString& sql, const QVariantList& params = {});
    // The select of every column of a table (the row id first) in the given order.
    QString select(const TableDef& d, const char* order) const;

    // The main screen's reads: the memos, the stock summary by stock, and the sales amount, profit and
    // freight of the last 30 days summed per day by SQL over the date indexes.
    double mainScreen();
    // What the check whether a record set's rows are current costs SQLite alone: the file's version.
    qint64 dataVersion();
    // The start-up's reads: the nine tables whole, in row-id order.
    double startup();

private:
    template <class Row>
    qint64 each(const QString& sql, Row row, const QVariantList& params = {});

    sqlite3* db_ = nullptr;
};

}  // namespace tarvento::bench
