#pragma once
// Copying the seven trading files into a backup folder and proving the copy sound. Every backup goes
// through here: the manual one (一键备份), the automatic one of each day, the safety copies before a
// restore or a clear-all, and a backup made from the command line. Logic only.
//
// The copy reads the live files through the program's own handle with SQLite's online backup API, a
// few pages at a time. Writes made by that handle meanwhile go into the pages already copied, so the
// copy never has to start over. All seven copies are finished in one step, after the row counts of the
// live files have been taken and found unchanged, so the seven copies show the books at one moment
// and a sale is never half in a backup. A copy counts only once every file passes
// `pragma integrity_check` and holds as many rows as the live file did at that moment; it is built in
// a hidden folder and gets its name only then, so a copy cut short never passes for a backup.

#include <QString>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "store/schema.h"
#include "store/store_error.h"

struct sqlite3;
struct sqlite3_backup;

namespace tarvento {

class Store;

// Rows of each of the seven tables, in the order of backupTables().
using RowCounts = std::array<qint64, 7>;

// A copy that did not pass its check; text() says why, for the shop owner.
class BackupCheckFailure : public StoreError {
public:
    using StoreError::StoreError;
};

// "" when the file is a sound database holding its table; otherwise why not, for the shop owner.
// Backups are opened read-only; a live data file is opened as the program opens it (a journal left by
// a crash is rolled back). `rows`, when given, receives the table's row count.
QString checkDataFile(const QString& path, Table t, bool readOnly, qint64* rows = nullptr);

// Checks every copied file of `folder` against the live row counts of the copy's moment and writes the
// files through to the disk. Touches no store, so it may run on a worker thread; `cancel` stops it
// early. "" when the copy is sound.
QString verifyCopiedFolder(const QString& folder, const RowCounts& liveRows,
                           const std::atomic<bool>* cancel = nullptr);

// How much one step of a copy does. Tests make the steps tiny so that a copy takes many of them.
struct BackupPacing {
    int pagesPerStep = 128;    // pages of one file per step of the backup API
    int rowsPerCount = 10000;  // rows counted per step
    int stepBudgetMs = 8;      // work done per turn of the event loop
    int noteDelayMs = 300;     // an automatic backup still running after this shows its note
};
BackupPacing& backupPacing();

// Fault points for tests: called after each file is copied by a backup, and after each table is
// replaced inside a restore's unit of work. A hook that throws makes the operation fail there.
struct BackupFaults {
    std::function<void(Table)> afterBackupFile;
    std::function<void(Table)> afterRestoreTable;
};
BackupFaults& backupFaults();

// One copy of the seven files into an existing, empty folder, done in small steps.
class BackupCopier {
public:
    BackupCopier(Store& store, const QString& folder);
    ~BackupCopier();  // an unfinished copy is abandoned; its files stay for the caller to remove
    BackupCopier(const BackupCopier&) = delete;
    BackupCopier& operator=(const BackupCopier&) = delete;

    // Works for about budgetMs; true once the seven copies are complete. StoreError on failure.
    bool advance(int budgetMs);
    bool complete() const { return phase_ == Phase::Complete; }
    int percent() const;
    // The live row counts at the copy's moment (once complete).
    RowCounts rowCounts() const;
    // The handle the copy reads; the copy is void once the store behind it has gone.
    sqlite3* source() const { return source_; }

private:
    enum class Phase { Copying, Counting, Complete };
    struct FileCopy;
    bool copySome();
    bool countSome();
    bool finishAll();
    unsigned dataVersion(const FileCopy& f) const;
    void release();

    sqlite3* source_;
    Phase phase_ = Phase::Copying;
    bool waiting_ = false;  // the handle is inside a write: nothing can be read this turn
    std::vector<std::unique_ptr<FileCopy>> files_;
};

// A whole verified backup of the seven files, made now: built in a hidden folder beside `folder`,
// checked, then named `folder` (which must not exist; missing parent folders are made). The event
// loop keeps running between steps. Throws StoreError when the copy fails and BackupCheckFailure
// when it does not pass its check; nothing is left behind either way.
void copyVerifiedBackup(Store& store, const QString& folder);

// The same, told as a result: true when the backup was made; otherwise *whyFailed says why.
// Other parts of the program that need a backup (a backup from the command line) call this.
bool makeVerifiedBackup(Store& store, const QString& folder, QString* whyFailed);

// The steps every whole backup takes, whatever it copies from: `folder` must not exist (missing parent
// folders are made); `write` fills the hidden staging folder beside it and returns the rows each file
// was given; the copy is checked (BackupCheckFailure), named `folder` and the name made durable.
// Nothing is left behind on failure.
void stageCheckAndName(const QString& folder, const std::function<RowCounts(const QString& staging)>& write);

// The hidden folder a backup is built in, and the removal of ones a killed run left behind.
QString stagingFolderFor(const QString& folder);
void removeLeftoverStagingFolders(const QString& backupRoot);

}  // namespace tarvento
