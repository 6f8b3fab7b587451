#pragma once
// An open, updatable cursor over one table: the rows of its last query, in that query's order.
// Positions run 1..count and stay contiguous: a delete moves later rows up, an added row joins the
// end. Writes go through to the file at once and to the loaded row, so what the set holds stays true.
//
// The rows are held by column: a number column as doubles, a text or date column as ids into the
// shared text pool. A value whose type differs from its column's (a text where a number belongs, an
// empty value, a whole number beyond 2^53) is kept aside as it was read and reads back unchanged.

#include <QString>
#include <QVariant>
#include <string>
#include <vector>

#include "common/text_pool.h"
#include "store/columns.h"
#include "store/query.h"
#include "store/row_block.h"
#include "store/schema.h"
#include "store/store_error.h"

namespace tarvento {

class Store;
class TextRows;

// A row that an operation was about to write is no longer in the books: another seat deleted it.
inline const QString kRowGoneElsewhere = QStringLiteral("该记录已被其他电脑删除或修改，请刷新后重试。");

class RecordSet {
public:
    RecordSet(Store& store, Table table);
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    Table table() const { return table_; }
    const TableDef& def() const;

    // Opening. open() closes the set and loads the rows of the query; the first row is current. A query
    // that only orders the whole table anew, while the set holds that whole table and its rows are
    // current (below), sorts the rows held instead of loading them again (same rows, same order, same
    // ties by row id). reopen() always loads.
    void open(const Query& query);
    void openStartup();  // the whole table in table order ("select * from" the table)
    void reopen();       // the last query again
    // The whole table in table order, read elsewhere (by several threads at start-up): as openStartup.
    void adoptWholeTable(RowBlock&& rows);
    void close();
    bool isOpen() const { return open_; }
    // Brings the rows of these row ids up to what the books hold now, after another seat wrote them:
    // a whole table in table order takes the changed rows in place, new rows at their place by row id,
    // and loses the deleted ones, the current row staying the same row; a set of any other query is
    // left to load again when it is next opened. Nothing while a row is being added or edited.
    void applyOutsideRows(const std::vector<qint64>& rowIds);
    const Query& lastQuery() const { return query_; }
    bool isStartupQuery() const { return query_ == Query{}; }
    int loadCount() const { return loads_; }  // loads from the file so far (tests and benchmarks)
    // Whether the rows held are still what the file holds: since the load nothing but the record sets
    // has written to it, neither on this program's handle nor on any other connection. Only then may
    // the rows be re-ordered or re-used in memory instead of loaded again.
    bool rowsCurrent() const;

    // Navigation.
    int recordCount() const;
    bool eof() const;  // past the last row, and on an empty set
    void moveFirst();
    void moveNext();
    int absolutePosition() const;            // 1..count of the current row; 0 when there is none
    void setAbsolutePosition(int position);  // makes that row current; out of range -> StoreError

    // Fields of the current row, by column name (a name the table lacks is a StoreError).
    QVariant value(const QString& column) const;  // as stored: a number, a text, or empty
    QString text(const QString& column) const;    // a number in its general form; never written -> ""
    double number(const QString& column) const;   // the leading number; never written -> 0
    void setValue(const QString& column, const QVariant& value);  // pending until update()

    // The same by column handle (a handle of another table is a StoreError).
    template <Table T>
    QVariant value(Column<T> c) const {
        return valueOf(checked(c));
    }
    template <Table T>
    QString text(Column<T> c) const {
        return textOf(checked(c));
    }
    template <Table T>
    double number(Column<T> c) const {
        return numberOf(checked(c));
    }
    template <Table T>
    void setValue(Column<T> c, const QVariant& v) {
        setValueOf(checked(c), v);
    }

    // The first row (0-based) whose cell in the column reads as `text` (as text() reads it), or -1.
    // The cursor does not move.
    template <Table T>
    int findText(Column<T> c, const QString& text) const {
        return findTextIn(checked(c), text);
    }

    // Inside a unit of work, before a write that computes from stored values: reads the held rows of
    // these row ids again from the books, in the order given, under the engine's row lock, and brings
    // them up to what is committed there (another seat may have written them since they were loaded).
    // Positions and the cursor stay. StoreError (kRowGoneElsewhere) when one of them is gone.
    void lockRows(const std::vector<qint64>& rowIds);
    // Inside a unit of work, for a key the set holds no row of (an article or dealer about to be
    // added): locks the key for the unit of work, then takes in, at the end of the set, the rows with
    // that text in the column that another seat has committed meanwhile. Returns the row id of the
    // first such row, or -1 when the books have none (the caller adds it).
    qint64 takeInNewKey(const QString& column, const QString& text);

    void addNew();         // a new empty row becomes current; it joins the end at update()
    void update();         // saves the current row's pending values (an add becomes a row)
    void deleteCurrent();  // removes the current row; moveNext() then lands on the row that followed

    // For screens' models: any row by index (0-based) without moving the cursor.
    QVariant valueAt(int index, int column) const;
    QString textAt(int index, int column) const;   // as text() reads it
    double numberAt(int index, int column) const;  // as number() reads it
    // The cell as a list shows it, added to a row being built: texts by their pool id, numbers as
    // stored numbers; no text is copied.
    void appendCellTo(TextRows& rows, int index, int column) const;
    int columnIndex(const QString& column) const;  // -1 when the table has no such column
    qint64 rowIdAt(int index) const;

private:
    friend class Store;
    template <Table T>
    int checked(Column<T> c) const {
        if (T != table_)
            throw StoreError(QStringLiteral("a column of another table asked of ") + def().recordSetName);
        return c.index;
    }
    QVariant valueOf(int column) const;
    QString textOf(int column) const;
    double numberOf(int column) const;
    void setValueOf(int column, const QVariant& value);
    const QVariant* pendingValue(int column) const;

    void requireCurrent() const;
    void savePending();
    void markTouched();
    QVariant cellValue(size_t index, int column) const;
    int findTextIn(int column, const QString& text) const;
    void load(const Query& query);
    bool sortInPlace(const Query& query);
    std::vector<quint32> rowIdOrder() const;

    Store& store_;
    Table table_;
    bool open_ = false;
    Query query_;
    int columns_ = 0;
    RowBlock rows_;
    RowReader reader_;
    qint64 outsideChangesAtLoad_ = -1;  // the store's count of writes made outside the record sets
    qint64 fileVersionAtLoad_ = -1;     // the file's version as other connections' commits move it
    int loads_ = 0;
    int current_ = 0;           // 0-based index; == count means end-of-file
    bool afterDelete_ = false;  // the row at current_ followed a deleted one
    bool adding_ = false;
    std::vector<std::pair<int, QVariant>> pending_;
};

}  // namespace tarvento
