#pragma once
// An open, updatable cursor over one table: the rows of its last query, in that query's order.
// Positions run 1..count and stay contiguous: a delete moves later rows up, an added row joins the
// end. Writes go through to the file at once and to the loaded row, so what the set holds stays true.

#include <QString>
#include <QVariant>
#include <vector>

#include "store/query.h"
#include "store/schema.h"

struct sqlite3;

namespace tarvento {

class Store;

class RecordSet {
public:
    RecordSet(Store& store, Table table);
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    Table table() const { return table_; }
    const TableDef& def() const;

    // Opening. open() closes the set and loads the rows of the query; the first row is current.
    void open(const Query& query);
    void openStartup();  // the whole table in table order ("select * from" the table)
    void reopen();       // the last query again
    void close();
    bool isOpen() const { return open_; }
    const Query& lastQuery() const { return query_; }
    bool isStartupQuery() const { return query_ == Query{}; }

    // Navigation.
    int recordCount() const;
    bool eof() const;  // past the last row, and on an empty set
    void moveFirst();
    void moveNext();
    int absolutePosition() const;          // 1..count of the current row; 0 when there is none
    void setAbsolutePosition(int position);  // makes that row current; out of range -> StoreError

    // Fields of the current row, by column name (a name the table lacks is a StoreError).
    QVariant value(const QString& column) const;  // as stored: a number, a text, or empty
    QString text(const QString& column) const;    // a number in its general form; never written -> ""
    double number(const QString& column) const;   // the leading number; never written -> 0
    void setValue(const QString& column, const QVariant& value);  // pending until update()

    void addNew();         // a new empty row becomes current; it joins the end at update()
    void update();         // saves the current row's pending values (an add becomes a row)
    void deleteCurrent();  // removes the current row; moveNext() then lands on the row that followed

    // For screens' models: any row by index (0-based) without moving the cursor.
    QVariant valueAt(int index, int column) const;
    int columnIndex(const QString& column) const;  // -1 when the table has no such column
    qint64 rowIdAt(int index) const;

private:
    friend class Store;
    void requireCurrent() const;
    void savePending();
    void markTouched();

    Store& store_;
    Table table_;
    bool open_ = false;
    Query query_;
    int columns_ = 0;
    std::vector<qint64> rowIds_;
    std::vector<QVariant> values_;  // row-major, columns_ per row
    int current_ = 0;               // 0-based index; == count means end-of-file
    bool afterDelete_ = false;      // the row at current_ followed a deleted one
    bool adding_ = false;
    std::vector<std::pair<int, QVariant>> pending_;
};

}  // namespace tarvento
