#pragma once
// The books and their nine shared record sets, as one object for the whole run.
//
// The books are the nine data files, or the same nine tables on a PostgreSQL server when the program
// folder's tarvento.ini names one ([server] address=..., store/server_settings.h). The Store reaches
// either through its Engine (store/engine.h); nothing outside store/ knows which one it is on.
//
// On the files, one sqlite3 handle holds all nine: beiwanglu.mdb is its main database and the other eight are
// attached, so one operation can write several files in one transaction. The program's logical
// "connections" are the attachments; closing one detaches its file. The program never creates a data
// file: opening fails on a missing, corrupt or read-only file or a missing table.

#include <QString>
#include <array>
#include <memory>
#include <set>

#include "store/engine.h"
#include "store/recordset.h"
#include "store/schema.h"
#include "store/statement.h"
#include "store/store_error.h"

struct sqlite3;

namespace tarvento {

class PgConnection;
class ServerEngine;
class SqliteEngine;

// Faults a test can inject, since tests run as root and cannot make a file read-only.
struct StoreFaults {
    QString readOnlyFile;      // this file name opens as if it were write-protected
    int failAfterWrites = -1;  // the write after this many further writes fails (-1: never)
    // Every operations-log entry fails to be written.
    bool failOperationsLog = false;
};
StoreFaults& storeFaults();

class Store {
public:
    // dakai_shujuku + dakai_jilu: opens the nine files in order (or connects to the folder's server)
    // and then the nine record sets with their start-up queries. Throws StoreError at the first step
    // that fails (a ServerError, with its text for the shop owner, for the server).
    static std::unique_ptr<Store> open(const QString& programFolder);
    // The books on the server at `address` (a libpq connection string), as the seat `seat`; the
    // program folder keeps the operations log's settings and the backups.
    static std::unique_ptr<Store> openOnServer(const QString& programFolder, const QString& address,
                                               const QString& seat);
    // Where the books are, for the status bar and the log: "" on the files, else the server's
    // description (no password is ever in it).
    QString serverDescription() const { return serverDescription_; }
    // This PC's name on the books' server and in the operations log ([server] seat=, else the host
    // name), read when the books are opened.
    QString seat() const { return seat_; }
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    QString programFolder() const { return programFolder_; }
    QString dataFolder() const;
    QString filePath(Table t) const;

    RecordSet& recordSet(Table t) { return *sets_[static_cast<int>(t)]; }
    RecordSet& rs_beiwanglu() { return recordSet(Table::Beiwanglu); }
    RecordSet& rs_ruku() { return recordSet(Table::Ruku); }
    RecordSet& rs_chuku() { return recordSet(Table::Chuku); }
    RecordSet& rs_zonghui() { return recordSet(Table::Zonghui); }
    RecordSet& rs_danwei() { return recordSet(Table::Danwei); }
    RecordSet& rs_lanzi() { return recordSet(Table::Lanzi); }
    RecordSet& rs_xss() { return recordSet(Table::Xss); }
    RecordSet& rs_kaizhi() { return recordSet(Table::Kaizhi); }
    RecordSet& rs_yunfei() { return recordSet(Table::Yunfei); }

    // Connections. Closing one also closes its record set; opening it again re-attaches the file
    // (the record set stays closed until it is opened again).
    void closeConnection(Table t);
    void openConnection(Table t);
    bool connectionOpen(Table t) const { return connected_[static_cast<int>(t)]; }

    // Around a backup or restore: the seven files closed, then re-opened with their record sets on
    // their start-up queries.
    void closeBackupConnections();
    void reopenBackupConnections();

    // The engine that holds the books.
    Engine& engine() { return *engine_; }
    // The server's connection when the books are on a server, else nullptr: for the jobs that copy
    // whole books in and out (backups and restores), which the files do with SQLite's own means.
    PgConnection* serverConnection() const;
    // Connects to the books' server again when the connection has dropped (nothing to do on the files
    // or on a sound connection). ServerError when the server still cannot be reached.
    void reconnectIfLost();
    // The shared handle of the files, for the few jobs that work on whole files (backup and restore);
    // nullptr when the books are on a server.
    sqlite3* handle() const;
    // A statement without parameters on the files' handle; StoreError on failure.
    void exec(const QString& sql);

    // Takes in what other seats wrote to the books since the last call (books on a server; nothing on
    // the files), between operations only. Sets of other queries than the whole table load again at
    // their next opening; the whole tables are mended in place by row id when `mendInPlace` (no screen
    // holds record positions picked from them), else at a later call that may. Returns the tables
    // whose record sets were mended now.
    std::vector<Table> followOtherSeats(bool mendInPlace);

    // Empties a whole table inside the current transaction in one statement and re-opens its record
    // set on its last query (a row-by-row delete over a big book costs quadratic time).
    void deleteAllRows(Table t);

    // Units of work. Only the outermost transaction begins and commits; nested ones join it.
    bool inTransaction() const { return txDepth_ > 0; }

    // The operations log (oplog/operations_log.h), attached to the same handle after the nine files
    // so that its entries commit with their operations. A missing log file is made; one that cannot
    // be used does not stop the books from opening, but every operation that writes then fails with
    // operationsLogProblem() until the file is mended. With the eight attached data files it takes
    // the ninth of SQLite's ten attachments; the restore's one backup file at a time takes the tenth.
    QString operationsLogPath() const;
    bool operationsLogOpen() const { return logOpen_; }
    QString operationsLogProblem() const;
    // Rows changed in the files by anything but the record sets' own writes (raw statements of a
    // restore, a clear-all, ...): a record set that saw this count change since it loaded is no
    // longer known to hold what the file holds.
    qint64 outsideChanges() const;
    // A count that moves whenever another connection (another program, the sqlite3 tool, another
    // copy's handle) commits to the table's file; this handle's own commits leave it alone. -1 when
    // the file is not open.
    qint64 fileVersion(Table t);
    // Adds a row to a table that no record set holds (the operations log), inside the current unit of
    // work: it leaves what the record sets hold true, so it does not count as an outside change.
    void addRowBesideTheBooks(const TableDef& def, const std::vector<QVariant>& values);

private:
    friend class RecordSet;
    friend class Transaction;
    explicit Store(const QString& programFolder);
    void attach(Table t);
    void attachOperationsLog();
    void addMissingIndexes();
    void checkWritable(Table t);
    void countWrite();  // applies the injected write failure
    void begin();
    void commit();
    void rollback();

    QString programFolder_;
    std::array<bool, kTableCount> connected_{};
    std::array<std::unique_ptr<RecordSet>, kTableCount> sets_;
    int txDepth_ = 0;
    qint64 recordSetChanges_ = 0;  // rows changed by the record sets' own writes
    bool doomed_ = false;
    std::set<RecordSet*> touched_;
    bool logOpen_ = false;
    QString logProblem_;

    std::unique_ptr<Engine> engine_;
    SqliteEngine* files_ = nullptr;  // the engine when the books are the files (it owns the handle)
    ServerEngine* server_ = nullptr;  // the engine when the books are on a server
    QString serverDescription_;
    QString seat_;
    std::array<std::vector<qint64>, kTableCount> outsideRowsToMend_;
};

// One user-level operation that writes: all of its writes land or none. Commit explicitly; the
// destructor rolls back an uncommitted transaction and re-opens every record set it touched with
// its last query, so counts, positions and values match the files again.
class Transaction {
public:
    explicit Transaction(Store& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Store& store_;
    bool done_ = false;
};

// The store of the running program (set by the start-up; tests set their own).
Store& store();
bool hasStore();
void setStore(std::unique_ptr<Store> s);  // nullptr drops the current store

}  // namespace tarvento
