/*
 * Keeps the books open, either in the data files (one SQLite handle with the memo book as the main
 * database and every other file attached) or on a server, and gives each table a RecordSet. open
 * picks between the two from the server settings, then loads every table whole and attaches the
 * operations log. Transactions nest by a depth count: only the outermost begin and commit reach
 * the engine, and a rollback inside dooms the whole unit, so its final commit rolls back and
 * throws. Connections close and reopen per table, and closing the main file takes every other with
 * it. One Store is current for the program, set through setStore.
 */
#include "store/store.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "oplog/operations_log.h"
#include "store/pg_error.h"
#include "store/server_engine.h"
#include "store/server_settings.h"
#include "store/sqlite_engine.h"
#include "store/statement.h"
#include "store/whole_table_load.h"

namespace tarvento {

// A single shared fault switch: readOnlyFile makes checkWritable refuse that file, and
// failAfterWrites makes countWrite throw once that many writes have passed.
StoreFaults& storeFaults() {
    static StoreFaults faults;
    return faults;
}

// Every table gets its record set at once, indexed by the Table's number, so sets_ never holds
// null.
Store::Store(const QString& programFolder) : programFolder_(programFolder) {
    for (int i = 0; i < kTableCount; ++i)
        sets_[i] = std::make_unique<RecordSet>(*this, static_cast<Table>(i));
}

Store::~Store() {
    for (auto& s : sets_) s->close();
    if (files_) files_->close();
}

PgConnection* Store::serverConnection() const {
    return server_ ? &server_->connection() : nullptr;
}

void Store::reconnectIfLost() {
    if (server_) server_->reconnectIfLost();
}

sqlite3* Store::handle() const {
    return files_ ? files_->handle() : nullptr;
}

QString Store::dataFolder() const {
    return QDir(programFolder_).filePath(QStringLiteral("data"));
}
QString Store::filePath(Table t) const {
    return QDir(dataFolder()).filePath(tableDef(t).fileName);
}

namespace {

std::vector<Table> allTables() {
    std::vector<Table> all;
    for (int i = 0; i < kTableCount; ++i) all.push_back(static_cast<Table>(i));
    return all;
}

}  // namespace

// Tables attach in Table order, and attaching any table other than Beiwanglu needs the handle that
// Beiwanglu's open creates. The loop therefore works only when Beiwanglu comes first; otherwise
// the first attach throws. files_ is a non-owning pointer into engine_.
std::unique_ptr<Store> Store::open(const QString& programFolder) {
    const ServerSettings server = serverSettings(programFolder);
    if (!server.address.isEmpty()) return openOnServer(programFolder, server.address, server.seat);
    std::unique_ptr<Store> s(new Store(programFolder));
    s->seat_ = server.seat;
    auto files = std::make_unique<SqliteEngine>();
    s->files_ = files.get();
    s->engine_ = std::move(files);
    for (int i = 0; i < kTableCount; ++i) s->attach(static_cast<Table>(i));
    s->addMissingIndexes();
    s->engine_->loadWholeTables(*s, allTables());
    s->attachOperationsLog();
    return s;
}

// files_ stays null here, and every step that works only on files checks for that. All tables
// count as connected at once, and no index step runs.
std::unique_ptr<Store> Store::openOnServer(const QString& programFolder, const QString& address,
                                           const QString& seat) {
    std::unique_ptr<Store> s(new Store(programFolder));
    std::unique_ptr<ServerEngine> server = ServerEngine::open(address, seat);
    s->server_ = server.get();
    s->engine_ = std::move(server);
    s->serverDescription_ = describeServer(address);
    s->seat_ = seat;
    s->connected_.fill(true);
    s->engine_->loadWholeTables(*s, allTables());
    s->attachOperationsLog();
    return s;
}

QString Store::operationsLogPath() const {
    return QDir(programFolder_).filePath(kOperationsLogFile);
}

QString Store::operationsLogProblem() const {
    if (logOpen_) return QString();
    // Empty while the log is open. Otherwise it gives the recorded reason, or a general message
    // naming the log path when none was recorded, as after the main file closed.
    return logProblem_.isEmpty() ? QStringLiteral("操作日志没有打开：") + operationsLogPath() : logProblem_;
}

// A log that cannot be used never fails the opening of the books: the reason goes into logProblem_
// and logOpen_ stays false. On a server, reading the log table's largest rowid is the test of
// whether the table can be used.
void Store::attachOperationsLog() {
    logOpen_ = false;
    logProblem_.clear();
    if (!files_) {
        // On a server the log is a table of the books' database, laid out with them.
        try {
            engine_->largestRowId(operationsLogTable());
            logOpen_ = true;
        } catch (const StoreError& e) {
            logProblem_ = QStringLiteral("账本服务器上的操作日志表不能用：") + e.text();
        }
        return;
    }
    const QString path = operationsLogPath();
    bool attached = false;
    try {
        // The log is no data file of the shop, so a missing one is simply begun anew: an empty file is
        // an empty database. (The handle may not create files, so neither may its attachments.)
        if (!QFileInfo::exists(path)) {
            QFile fresh(path);
            if (!fresh.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw StoreError(QStringLiteral("cannot create: ") + fresh.errorString());
        }
        const QString uri = sqliteFileUri(path, "rw");
        Statement st(handle(), QStringLiteral("attach database ? as ") + quoted(kOperationsLogSchema));
        st.bind(1, uri);
        st.step();
        attached = true;
        Statement probe(handle(), QStringLiteral("select count(*) from ") + quoted(kOperationsLogSchema) +
                                      QStringLiteral(".sqlite_master"));
        probe.step();
        prepareOperationsLog(*this);
        const QByteArray schema = kOperationsLogSchema.toUtf8();
        // A file that SQLite opened read-only would otherwise fail only at the first write to the
        // log, so it is refused here instead.
        if (sqlite3_db_readonly(handle(), schema.constData()) != 0)
            throw StoreError(QStringLiteral("read-only"));
        logOpen_ = true;
    } catch (const StoreError& e) {
        logProblem_ = QStringLiteral("操作日志文件不能写入（") + QDir::toNativeSeparators(path) +
                      QStringLiteral("）：") + e.text();
        // Only a log that was actually attached is detached again. A failure to detach is
        // swallowed, because logProblem_ already says why the log is closed.
        if (attached) {
            try {
                exec(QStringLiteral("detach database ") + quoted(kOperationsLogSchema));
            } catch (const StoreError&) {
            }
        }
    }
}

void Store::checkWritable(Table t) {
    const TableDef& d = tableDef(t);
    const QByteArray schema = d.schemaName.toUtf8();
    // Both a file that SQLite reports read-only and the injected fault refuse writes here, before
    // any transaction starts.
    if (sqlite3_db_readonly(handle(), schema.constData()) != 0 || storeFaults().readOnlyFile == d.fileName)
        throw StoreError(QStringLiteral("read-only data file: ") + filePath(t));
}

void Store::attach(Table t) {
    const TableDef& d = tableDef(t);
    const QString path = filePath(t);
    if (!QFileInfo(path).isFile()) throw StoreError(QStringLiteral("missing data file: ") + path);
    if (t == Table::Beiwanglu) {
        // The memo book is the handle's main database: a commit across attached files is then atomic.
        files_->open(path);
    } else {
        if (!handle()) throw StoreError(QStringLiteral("the memo book must be opened first"));
        // mode=rw: a missing file fails instead of being created.
        const QString uri = sqliteFileUri(path, "rw");
        Statement st(handle(), QStringLiteral("attach database ? as ") + quoted(d.schemaName));
        st.bind(1, uri);
        st.step();
    }
    // The flag is set before the probe, so that closeConnection in the catch really detaches the
    // file, or closes the handle for the memo book. Any failure leaves the table closed and
    // rethrows.
    connected_[static_cast<int>(t)] = true;
    try {
        // Reading the schema proves the file is a database at all.
        Statement probe(handle(), QStringLiteral("select count(*) from ") + quoted(d.schemaName) +
                                      QStringLiteral(".sqlite_master"));
        probe.step();
        exec(QStringLiteral("pragma ") + quoted(d.schemaName) + QStringLiteral(".journal_mode=delete"));
        exec(QStringLiteral("pragma ") + quoted(d.schemaName) + QStringLiteral(".synchronous=full"));
        checkWritable(t);
        // In delete journal mode SQLite creates the rollback journal beside the file, so the
        // folder must be writable as well as the file.
        if (!QFileInfo(dataFolder()).isWritable())
            throw StoreError(QStringLiteral("the data folder is read-only: ") + dataFolder());
    } catch (...) {
        closeConnection(t);
        throw;
    }
}

// Books made before the indexes existed get them at their first opening, in a transaction of their
// own. Indexes only make reads quicker: when one cannot be made (a full disk), the books open without.
void Store::addMissingIndexes() {
    // Each index is looked up by name in its own file's sqlite_master. One missing index is enough
    // to run every definition, all in one transaction. When the write lock cannot be had, the step
    // is skipped quietly.
    bool missing = false;
    for (const IndexDef& index : indexDefs()) {
        Statement st(handle(), QStringLiteral("select 1 from ") + quoted(tableDef(index.table).schemaName) +
                                   QStringLiteral(".sqlite_master where type='index' and name=?"));
        st.bind(1, index.name);
        if (!st.step()) missing = true;
    }
    if (!missing) return;  // the usual case: no write lock taken at start-up
    try {
        exec(QStringLiteral("begin immediate"));
    } catch (const StoreError&) {
        return;
    }
    try {
        for (const IndexDef& index : indexDefs()) exec(createIndexSql(index, true));
        exec(QStringLiteral("commit"));
    } catch (const StoreError&) {
        // The raw call ignores any error, so a failing rollback cannot turn the skipped indexes
        // into a failed opening.
        if (!sqlite3_get_autocommit(handle())) sqlite3_exec(handle(), "rollback", nullptr, nullptr, nullptr);
    }
}

void Store::exec(const QString& sql) {
    if (!handle()) throw StoreError(QStringLiteral("the books are not in files: ") + sql);
    execSqlite(handle(), sql);
}

// Kept statements are finalized on every call, as the engine asks before a file is detached. The
// record set closes even when its connection was already closed, and on a server only the flag
// changes.
void Store::closeConnection(Table t) {
    const int i = static_cast<int>(t);
    if (files_) files_->forgetStatements();
    sets_[i]->close();
    if (!connected_[i]) return;
    connected_[i] = false;
    if (!files_) return;  // a server's tables stay where they are
    if (t == Table::Beiwanglu) {
        // The main file carries the handle: closing it closes every connection.
        for (auto& s : sets_) s->close();
        connected_.fill(false);
        logOpen_ = false;
        files_->close();
        return;
    }
    exec(QStringLiteral("detach database ") + quoted(tableDef(t).schemaName));
}

// The main file brings a new handle, so the log has to be attached to it again.
void Store::openConnection(Table t) {
    if (connected_[static_cast<int>(t)]) return;
    if (!files_) {
        connected_[static_cast<int>(t)] = true;
        return;
    }
    attach(t);
    // The log rides on the main file's handle: a new handle needs it attached again.
    if (t == Table::Beiwanglu) attachOperationsLog();
}

void Store::closeBackupConnections() {
    for (Table t : backupTables()) closeConnection(t);
}

// The reopened tables are loaded whole again, so their record sets hold what the files contain
// now.
void Store::reopenBackupConnections() {
    for (Table t : backupTables()) openConnection(t);
    engine_->loadWholeTables(*this, std::vector<Table>(backupTables().begin(), backupTables().end()));
}

// Nothing is taken during a transaction. Changed row ids pile up per table in outsideRowsToMend_
// across calls; a call with mendInPlace applies each table's ids once, clears them and returns the
// tables it touched.
std::vector<Table> Store::followOtherSeats(bool mendInPlace) {
    if (inTransaction()) return {};
    for (auto& [t, ids] : engine_->takeOutsideChanges()) {
        std::vector<qint64>& waiting = outsideRowsToMend_[static_cast<size_t>(t)];
        waiting.insert(waiting.end(), ids.begin(), ids.end());
    }
    std::vector<Table> mended;
    if (!mendInPlace) return mended;
    for (int i = 0; i < kTableCount; ++i) {
        std::vector<qint64>& waiting = outsideRowsToMend_[static_cast<size_t>(i)];
        if (waiting.empty()) continue;
        recordSet(static_cast<Table>(i)).applyOutsideRows(waiting);
        waiting.clear();
        mended.push_back(static_cast<Table>(i));
    }
    return mended;
}

// The fault counter is checked first, then the set is marked touched so that a rollback reopens
// it. After the engine delete, the reopen makes the set show the empty table.
void Store::deleteAllRows(Table t) {
    RecordSet& rs = recordSet(t);
    if (!rs.isOpen()) throw StoreError(tableDef(t).recordSetName + QStringLiteral(" is closed"));
    if (!inTransaction()) throw StoreError(QStringLiteral("deleteAllRows needs a transaction"));
    const TableDef& d = tableDef(t);
    countWrite();
    rs.markTouched();
    engine_->deleteAllRows(d);
    rs.reopen();
}

// Rows written through the engine but not counted in recordSetChanges_: 120 written with 100
// counted gives 20.
qint64 Store::outsideChanges() const {
    return engine_ ? engine_->rowsWritten() - recordSetChanges_ : 0;
}

qint64 Store::fileVersion(Table t) {
    if (!engine_ || !connectionOpen(t)) return -1;
    return engine_->tableVersion(t);
}

// Its own changes are added to recordSetChanges_, so outsideChanges leaves them out. The empty
// sink skips the read-back.
void Store::addRowBesideTheBooks(const TableDef& def, const std::vector<QVariant>& values) {
    const qint64 before = engine_->rowsWritten();
    engine_->insertRow(def, values, {});
    recordSetChanges_ += engine_->rowsWritten() - before;
}

// A negative count means no limit. With a count of 2, two writes pass and the third throws.
void Store::countWrite() {
    int& left = storeFaults().failAfterWrites;
    if (left < 0) return;
    if (left == 0) throw StoreError(QStringLiteral("write failed (injected)"));
    --left;
}

// Only the step from depth 0 to 1 reaches the engine and clears touched_ and doomed_. If the
// engine cannot begin, the depth goes back to 0 so that a later begin tries again.
void Store::begin() {
    if (txDepth_++ == 0) {
        touched_.clear();
        doomed_ = false;
        try {
            engine_->begin();
        } catch (...) {
            txDepth_ = 0;
            throw;
        }
    }
}

// An unmatched commit is ignored, and inner commits only lower the depth. For a doomed unit or a
// failed engine commit, the depth is raised back to 1 so that rollback's decrement reaches 0 and
// really rolls back.
void Store::commit() {
    if (txDepth_ == 0) return;
    if (--txDepth_ > 0) return;
    if (doomed_) {  // a nested unit of work gave up: none of it may land
        ++txDepth_;
        rollback();
        throw StoreError(QStringLiteral("the operation was abandoned part-way"));
    }
    try {
        engine_->commit();
    } catch (...) {
        ++txDepth_;
        rollback();
        throw;
    }
    touched_.clear();
}

// An inner rollback only dooms the unit. The outer one rolls the engine back and reopens the
// touched record sets so they drop their unwritten changes; touched_ is swapped out first, so it
// is empty even if a reopen throws.
void Store::rollback() {
    if (txDepth_ == 0) return;
    if (--txDepth_ > 0) {
        doomed_ = true;
        return;
    }
    doomed_ = false;
    engine_->rollback();
    std::set<RecordSet*> touched;
    touched.swap(touched_);
    for (RecordSet* rs : touched)
        if (rs->isOpen()) rs->reopen();
}

// Begins on construction. commit acts only once, and a destructor reached without commit rolls
// back and swallows any error.
Transaction::Transaction(Store& store) : store_(store) {
    store_.begin();
}

void Transaction::commit() {
    if (done_) return;
    done_ = true;
    store_.commit();
}

Transaction::~Transaction() {
    if (done_) return;
    try {
        store_.rollback();
    } catch (...) {
        // Nothing more can be done here: the caller is already handling a failure.
    }
}

namespace {
// The one current Store lives in a function-local static. store() throws while it is empty, and
// setStore replaces it, which destroys the previous Store.
std::unique_ptr<Store>& current() {
    static std::unique_ptr<Store> s;
    return s;
}
}  // namespace

Store& store() {
    if (!current()) throw StoreError(QStringLiteral("the data store is not open"));
    return *current();
}
bool hasStore() {
    return current() != nullptr;
}
void setStore(std::unique_ptr<Store> s) {
    current() = std::move(s);
}

}  // namespace tarvento
