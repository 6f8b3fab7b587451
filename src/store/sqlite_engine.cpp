/*
 * Carries out the engine's reads and writes on one SQLite handle whose main database is the file
 * opened here and whose other files are attached under their schema names, so every table is
 * addressed as "schema"."table". Row writes and one-row selects take their prepared statements
 * from the cache, keyed by SQL text, so each distinct text is prepared once. After an insert or
 * update the row is read back with a one-row select, and the sink sees the values as SQLite stored
 * them. Transactions are plain begin immediate, commit and rollback text on the handle.
 */
#include "store/sqlite_engine.h"

#include <sqlite3.h>

#include <algorithm>

#include "store/pinyin_sql.h"
#include "store/statement.h"
#include "store/whole_table_load.h"

namespace tarvento {

// SQLite's own allocated message is preferred; when err is null the handle's last message is used.
// err is freed before the throw, and the SQL text is appended in brackets so the failing statement
// shows in the error.
void execSqlite(sqlite3* db, const QString& sql) {
    char* err = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_exec(db, utf8.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        QString why = err ? QString::fromUtf8(err) : sqliteError(db);
        sqlite3_free(err);
        throw StoreError(why + QStringLiteral(" [") + sql + u']');
    }
}

SqliteEngine::~SqliteEngine() {
    close();
}

// Any earlier handle is closed first, so a second open leaves one handle. There is no
// SQLITE_OPEN_CREATE, so a missing main file fails rather than being made.
void SqliteEngine::open(const QString& mainFile) {
    close();
    const QByteArray path = mainFile.toUtf8();
    sqlite3* db = nullptr;
    // One thread uses the handle, so SQLite's own locking around every call is dropped.
    const int rc = sqlite3_open_v2(path.constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    // sqlite3_open_v2 can hand back a handle even when it fails, and that handle must still be
    // closed; a null handle means the allocation itself failed.
    if (rc != SQLITE_OK) {
        QString why = db ? sqliteError(db) : QStringLiteral("out of memory");
        sqlite3_close_v2(db);
        throw StoreError(why + QStringLiteral(": ") + mainFile);
    }
    db_ = db;
    // Another copy holding the lock makes calls wait up to 2000 ms before they report busy. SQL
    // functions belong to a handle rather than a file, so the pinyin function is registered again
    // on every new handle.
    sqlite3_busy_timeout(db_, 2000);
    sqlite3_extended_result_codes(db_, 1);
    registerPinyinFunction(db_);
}

// Kept statements are finalized before the handle closes, because sqlite3_close_v2 leaves a handle
// with live statements half-closed until they are gone.
void SqliteEngine::close() {
    statements_.clear();
    if (!db_) return;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteEngine::begin() {
    // immediate: the write lock now, not at the first write half-way through the operation.
    execSqlite(db_, QStringLiteral("begin immediate"));
}

void SqliteEngine::commit() {
    execSqlite(db_, QStringLiteral("commit"));
}

// Only runs while a transaction is open: SQLite can end one by itself after some errors, and a
// rollback with none open would fail.
void SqliteEngine::rollback() {
    if (!sqlite3_get_autocommit(db_)) execSqlite(db_, QStringLiteral("rollback"));
}

namespace {

QString tableOf(const TableDef& def) {
    return quoted(def.schemaName) + u'.' + quoted(def.tableName);
}

}  // namespace

// Prepared afresh rather than kept, because the where and order text changes with each query.
// Parameters are bound 1-based from the query's 0-based list. A single StatementRow is made before
// the loop, because it reads whatever row the statement currently holds.
void SqliteEngine::selectRows(const TableDef& def, const Query& query, const RowSink& row) {
    Statement st(db_, selectRowsSql(def, def.schemaName, query.where, query.orderBy));
    for (int i = 0; i < query.params.size(); ++i) st.bind(i + 1, query.params[i]);
    const StatementRow current(st);
    while (st.step()) row(current);
}

// An empty table still gives one row, whose max(rowid) is NULL, and columnInt reads that as 0.
qint64 SqliteEngine::largestRowId(const TableDef& def) {
    Statement st(db_, QStringLiteral("select max(rowid) from ") + tableOf(def));
    return st.step() ? st.columnInt(0) : 0;
}

// Reads one row back from the file, so the caller holds what the column affinity made of it.
void SqliteEngine::readBack(const TableDef& def, qint64 rowId, const RowSink& stored) {
    // A null sink means the caller does not need the stored row, so the extra select is skipped;
    // addRowBesideTheBooks passes an empty one.
    if (!stored) return;
    Statement st(db_, statements_, selectRowsSql(def, def.schemaName, QStringLiteral("rowid=?"), QString()));
    st.bind(1, rowId);
    if (!st.step()) throw StoreError(QStringLiteral("row vanished from ") + def.tableName);
    stored(StatementRow(st));
}

// Columns are named in def order and values are bound by position, so values must follow
// def.columns. For columns a,b the text is insert into "s"."t"("a","b") values(?,?). It depends
// only on def, so the cache prepares it once per table.
qint64 SqliteEngine::insertRow(const TableDef& def, const std::vector<QVariant>& values, const RowSink& stored) {
    QString cols, marks;
    for (size_t c = 0; c < def.columns.size(); ++c) {
        cols += (c ? QStringLiteral(",") : QString()) + quoted(def.columns[c].name);
        marks += c ? QStringLiteral(",?") : QStringLiteral("?");
    }
    Statement st(db_, statements_,
                 QStringLiteral("insert into ") + tableOf(def) + u'(' + cols + QStringLiteral(") values(") + marks +
                     u')');
    for (size_t c = 0; c < values.size(); ++c) st.bind(static_cast<int>(c) + 1, values[c]);
    st.step();
    const qint64 id = sqlite3_last_insert_rowid(db_);
    readBack(def, id, stored);
    return id;
}

// Each pair holds an index into def.columns and a value. The set marks are bound 1..n in pair
// order, and the rowid takes the last mark: two pairs give "x"=?,"y"=? where rowid=?, with the
// rowid at mark 3. Each distinct list of columns is a cache entry of its own.
void SqliteEngine::updateRow(const TableDef& def, qint64 rowId, const ColumnValues& values, const RowSink& stored) {
    QString sets;
    for (size_t i = 0; i < values.size(); ++i)
        sets += (i ? QStringLiteral(",") : QString()) + quoted(def.columns[values[i].first].name) +
                QStringLiteral("=?");
    Statement st(db_, statements_,
                 QStringLiteral("update ") + tableOf(def) + QStringLiteral(" set ") + sets +
                     QStringLiteral(" where rowid=?"));
    int k = 1;
    for (const auto& [c, v] : values) st.bind(k++, v);
    st.bind(k, rowId);
    st.step();
    readBack(def, rowId, stored);
}

void SqliteEngine::deleteRow(const TableDef& def, qint64 rowId) {
    Statement st(db_, statements_, QStringLiteral("delete from ") + tableOf(def) + QStringLiteral(" where rowid=?"));
    st.bind(1, rowId);
    st.step();
}

void SqliteEngine::deleteAllRows(const TableDef& def) {
    execSqlite(db_, QStringLiteral("delete from ") + tableOf(def));
}

// The write lock of "begin immediate" already keeps every other copy out of the files.
void SqliteEngine::lockRows(const TableDef& def, const std::vector<qint64>& rowIds, const RowSink& row) {
    // Ids with no row are skipped without error. Each pass takes the kept statement again, and its
    // destructor resets it and clears its bindings before the next id.
    const QString sql = selectRowsSql(def, def.schemaName, QStringLiteral("rowid=?"), QString());
    for (qint64 id : rowIds) {
        Statement st(db_, statements_, sql);
        st.bind(1, id);
        if (st.step()) row(StatementRow(st));
    }
}

// Counts every row changed on this handle since it opened; Store subtracts its own count from this
// to find the changes it did not make itself.
qint64 SqliteEngine::rowsWritten() const {
    return db_ ? sqlite3_total_changes64(db_) : 0;
}

// SQLite changes data_version for a file when another connection commits to it, so comparing two
// readings tells whether the file moved. It gives -1 when the handle is closed or no row comes
// back.
qint64 SqliteEngine::tableVersion(Table t) {
    if (!db_) return -1;
    Statement st(db_, statements_,
                 QStringLiteral("pragma ") + quoted(tableDef(t).schemaName) + QStringLiteral(".data_version"));
    return st.step() ? st.columnInt(0) : -1;
}

// The ids are sorted and deduplicated, so each row goes to the sink once and in rowid order,
// whatever order the caller gave. A single kept statement serves every id; the explicit reset
// between steps lets the next bind and step run again.
void SqliteEngine::selectRowsById(const TableDef& def, const std::vector<qint64>& rowIds, const RowSink& row) {
    std::vector<qint64> ids = rowIds;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    Statement st(db_, statements_, selectRowsSql(def, def.schemaName, QStringLiteral("rowid=?"), QString()));
    const StatementRow current(st);
    for (qint64 id : ids) {
        st.bind(1, id);
        if (st.step()) row(current);
        sqlite3_reset(st.raw());
    }
}

// The qualified name is needed: an unqualified call here would find this member function itself.
void SqliteEngine::loadWholeTables(Store& store, const std::vector<Table>& tables) {
    tarvento::loadWholeTables(store, tables);
}

}  // namespace tarvento
