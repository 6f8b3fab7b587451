#pragma once
// The narrow interface between the store and the engine that holds the books: the nine files (SQLite,
// sqlite_engine.h) or a PostgreSQL server (server_engine.h). The Store, its record sets and its
// queries speak to the engine only through it, so nothing above store/ knows which engine it is on.
//
// Tables are named by their TableDef and rows by their row id; a query's filter and order are written
// as for the files (store/query.h) and each engine says them in its own SQL. Values go in as QVariant
// and come back through EngineRow as the files would hold them: a number column's value as an integer
// (whole, up to 2^53) or a real, a value that is no number as text, a value never written as null.

#include <QString>
#include <QVariant>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "store/query.h"
#include "store/schema.h"

namespace tarvento {

class Store;

enum class CellType { Null, Integer, Real, Text };

// One row handed over by an engine; valid only during the call that receives it. Column 0 is the
// row id, then the table's columns in order.
class EngineRow {
public:
    virtual CellType type(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
    virtual double real(int column) const = 0;
    virtual std::string_view utf8(int column) const = 0;  // of a text cell
    QVariant value(int column) const;                     // null, qint64, double or QString

protected:
    ~EngineRow() = default;
};
using RowSink = std::function<void(const EngineRow&)>;

// Where a column of the table lies in an engine row (after the row id); StoreError when it has none.
int rowColumnOf(const TableDef& def, const QString& column);

// The values of a row being written: column index (of the TableDef) and value.
using ColumnValues = std::vector<std::pair<int, QVariant>>;

class Engine {
public:
    virtual ~Engine() = default;

    // One unit of work: every write between begin and commit lands, or none does. Failures are
    // StoreErrors. begin takes the write lock at once, so no operation finds the books locked half-way.
    virtual void begin() = 0;
    virtual void commit() = 0;
    // Undoes the unit of work; nothing to do when the engine has already ended it (a failed commit).
    virtual void rollback() = 0;

    // The rows of the table that the query selects, in its order with ties by row id.
    virtual void selectRows(const TableDef& def, const Query& query, const RowSink& row) = 0;
    // The highest row id of the table; 0 when it is empty.
    virtual qint64 largestRowId(const TableDef& def) = 0;
    // Adds a row with a value for every column and hands it back as stored; returns its row id.
    virtual qint64 insertRow(const TableDef& def, const std::vector<QVariant>& values,
                             const RowSink& stored) = 0;
    // Writes the values into the row and hands the whole row back as stored.
    virtual void updateRow(const TableDef& def, qint64 rowId, const ColumnValues& values,
                           const RowSink& stored) = 0;
    virtual void deleteRow(const TableDef& def, qint64 rowId) = 0;
    virtual void deleteAllRows(const TableDef& def) = 0;
    // Inside a unit of work: reads the rows again as the books hold them now, in the order given, and
    // keeps any other seat from changing them until the unit of work ends. A row that is no longer
    // there is left out. Callers lock in one fixed order, so two seats never wait on each other.
    virtual void lockRows(const TableDef& def, const std::vector<qint64>& rowIds, const RowSink& row) = 0;
    // Inside a unit of work: holds a lock on a key that names no row yet (an article code or a dealer
    // name about to be added) until the unit of work ends, so two seats never add the same one twice.
    // Nothing to do where one copy writes at a time (the files).
    virtual void lockNewKey(const QString&) {}

    // Rows written by this engine's statements so far, of every kind: the store tells its record
    // sets' own writes from the others by it.
    virtual qint64 rowsWritten() const = 0;
    // A count that moves whenever another connection commits to the table; -1 when unknown.
    virtual qint64 tableVersion(Table t) = 0;

    // Loads the whole tables into their record sets at start-up, as fast as the engine can.
    virtual void loadWholeTables(Store& store, const std::vector<Table>& tables) = 0;

    // The rows of these row ids that are still there, in row-id order.
    virtual void selectRowsById(const TableDef& def, const std::vector<qint64>& rowIds, const RowSink& row) = 0;
    // The row ids that other seats wrote since the last call, by table: only books shared by several
    // seats have any. Called between operations, never inside one.
    virtual std::vector<std::pair<Table, std::vector<qint64>>> takeOutsideChanges() { return {}; }
};

}  // namespace tarvento
