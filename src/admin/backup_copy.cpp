/*
 * Makes and proves whole backups of the seven data files. BackupCopier opens one destination
 * database per table, with a sqlite3_backup reading from the program's shared handle. advance()
 * then moves it through three phases: copying pages in small steps, counting each live table's
 * rows in rowid slices, and finishing all copies together only while every count still matches its
 * file's data version. stageCheckAndName wraps any writer: it makes a hidden staging folder and
 * lets the writer fill it. It checks the folder with verifyCopiedFolder and only then renames it
 * to the target. copyVerifiedBackup either hands the work to the server path or drives a
 * BackupCopier, pumping the event loop between turns.
 */
#include "admin/backup_copy.h"

#include "admin/server_backup.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <limits>

#include "admin/safety_texts.h"
#include "common/pump.h"
#include "store/statement.h"
#include "store/store.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tarvento {

namespace {

// Staging folders are named ".<name>.partial" beside their target, the pattern
// removeLeftoverStagingFolders looks for.
const QString kStagingSuffix = QStringLiteral(".partial");

// The path is percent-encoded with "/" kept, so spaces and non-ASCII letters survive inside the
// URI; mode=ro or mode=rw never creates a missing file.
QString fileUri(const QString& path, bool readOnly) {
    return QStringLiteral("file:") +
           QString::fromLatin1(QUrl::toPercentEncoding(QDir::fromNativeSeparators(path), "/")) +
           (readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw"));
}

// Forces a file (or a folder's entries) onto the disk: a backup must outlast a power cut.
bool syncToDisk(const QString& path, bool folder) {
#ifdef Q_OS_UNIX
    const QByteArray p = QFile::encodeName(path);
    // A folder is opened read-only with O_DIRECTORY so that fsync covers its entries, such as the
    // rename that names a backup.
    const int fd = ::open(p.constData(), folder ? (O_RDONLY | O_DIRECTORY) : O_RDWR);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#else
    // On other systems a folder counts as synced, and a file counts once it opens for reading and
    // writing.
    Q_UNUSED(folder);
    QFile f(path);
    return folder || f.open(QIODevice::ReadWrite);
#endif
}

}  // namespace

// One pacing is shared by every copier, a function-local static built on first use; tests change
// its fields before a copy starts.
BackupPacing& backupPacing() {
    static BackupPacing pacing;
    return pacing;
}

BackupFaults& backupFaults() {
    static BackupFaults faults;
    return faults;
}

QString checkDataFile(const QString& path, Table t, bool readOnly, qint64* rows) {
    const TableDef& d = tableDef(t);
    // A missing path gets its own message instead of the "damaged" one a failed open would give.
    if (!QFileInfo(path).isFile()) return safety_texts::fileMissing(d.fileName);
    sqlite3* db = nullptr;
    const QByteArray uri = fileUri(path, readOnly).toUtf8();
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_URI;
    if (sqlite3_open_v2(uri.constData(), &db, flags, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can leave a handle behind even when it fails, so it is closed here too.
        sqlite3_close_v2(db);
        return safety_texts::fileDamaged(d.fileName);
    }
    QString why;
    try {
        Statement check(db, QStringLiteral("pragma integrity_check"));
        // A sound file answers with the single row "ok"; any other first row, or no row at all,
        // marks it damaged.
        if (!check.step() || check.column(0).toString() != QStringLiteral("ok")) {
            why = safety_texts::fileDamaged(d.fileName);
        } else {
            Statement hasTable(
                db, QStringLiteral("select count(*) from sqlite_master where type='table' and name=?"));
            hasTable.bind(1, d.tableName);
            // Exactly one table of the expected name must exist; a count of 0 means the file holds
            // some other database.
            if (!hasTable.step() || hasTable.columnInt(0) != 1) {
                why = safety_texts::tableMissing(d.fileName);
            } else if (rows) {
                Statement count(db, QStringLiteral("select count(*) from ") + quoted(d.tableName));
                count.step();
                *rows = count.columnInt(0);
            }
        }
    } catch (const StoreError&) {
        // Any failing statement counts as damage, including a file that opened without complaint
        // but is no database.
        why = safety_texts::fileDamaged(d.fileName);
    }
    sqlite3_close_v2(db);
    return why;
}

QString verifyCopiedFolder(const QString& folder, const RowCounts& liveRows,
                           const std::atomic<bool>* cancel) {
    const auto& tables = backupTables();
    // Files are checked in backupTables() order, the order RowCounts uses, so liveRows[i] belongs
    // to tables[i].
    for (size_t i = 0; i < tables.size(); ++i) {
        // Cancel is only looked at between files, so a file whose check has started is finished
        // first.
        if (cancel && cancel->load()) return safety_texts::backupInterrupted();
        const QString name = tableDef(tables[i]).fileName;
        const QString path = QDir(folder).filePath(name);
        qint64 rows = -1;
        const QString why = checkDataFile(path, tables[i], true, &rows);
        if (!why.isEmpty()) return why;
        // Example: a copy holding 1200 rows against a live count of 1201 fails here, even though
        // integrity_check passed.
        if (rows != liveRows[i]) return safety_texts::rowCountDiffers(name, rows, liveRows[i]);
        if (!syncToDisk(path, false)) return safety_texts::cannotSync(name);
    }
    // The folder is synced after all its files, so its entries reach the disk as well.
    if (!syncToDisk(folder, true)) return safety_texts::cannotSync(folder);
    return QString();
}

// ---- BackupCopier ----

struct BackupCopier::FileCopy {
    Table table;
    QString schema;
    QString path;
    sqlite3* dest = nullptr;
    sqlite3_backup* backup = nullptr;
    bool started = false;
    // Pages still to copy, as the backup API last reported them; meaningful only once started.
    int remaining = 0;
    int pages = 0;
    // The live row count, taken in steps; it holds for the data version it was taken at.
    bool counting = false;
    bool counted = false;
    // The source file's data version when counting began; a different version later means the
    // count no longer holds.
    unsigned countVersion = 0;
    qint64 rows = 0;
    // Starts below any rowid, so the first slice's "rowid > ?" takes the table from its smallest
    // row id, negative ones included.
    qint64 lastRowid = std::numeric_limits<qint64>::min();
};

BackupCopier::BackupCopier(Store& store, const QString& folder) : source_(store.handle()) {
    if (!source_) throw StoreError(safety_texts::backupInterrupted());
    try {
        for (Table t : backupTables()) {
            auto f = std::make_unique<FileCopy>();
            const TableDef& d = tableDef(t);
            f->table = t;
            f->schema = d.schemaName;
            f->path = QDir(folder).filePath(d.fileName);
            const QByteArray p = f->path.toUtf8();
            if (sqlite3_open_v2(p.constData(), &f->dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                nullptr) != SQLITE_OK)
                throw StoreError(safety_texts::copyFailed(d.fileName, sqliteError(f->dest)));
            // The copy is checked and written through to the disk as a whole once it is complete.
            sqlite3_exec(f->dest, "pragma journal_mode=off; pragma synchronous=off", nullptr, nullptr,
                         nullptr);
            const QByteArray schema = f->schema.toUtf8();
            // Each backup reads the schema its live file is attached under on the shared handle
            // and writes into the destination's main database.
            f->backup = sqlite3_backup_init(f->dest, "main", source_, schema.constData());
            if (!f->backup) throw StoreError(safety_texts::copyFailed(d.fileName, sqliteError(f->dest)));
            files_.push_back(std::move(f));
        }
    } catch (...) {
        // The destructor does not run when a constructor throws, so the files opened so far are
        // released here.
        release();
        throw;
    }
}

BackupCopier::~BackupCopier() {
    release();
}

// Finishing an unfinished backup abandons it and leaves the destination file on disk; nulled
// pointers make a second call harmless.
void BackupCopier::release() {
    for (auto& f : files_) {
        if (f->backup) sqlite3_backup_finish(f->backup);
        f->backup = nullptr;
        if (f->dest) sqlite3_close_v2(f->dest);
        f->dest = nullptr;
    }
}

unsigned BackupCopier::dataVersion(const FileCopy& f) const {
    unsigned version = 0;
    const QByteArray schema = f.schema.toUtf8();
    // SQLITE_FCNTL_DATA_VERSION changes whenever the attached file's content changes, this
    // handle's own writes included; version stays 0 if the call fails.
    sqlite3_file_control(source_, schema.constData(), SQLITE_FCNTL_DATA_VERSION, &version);
    return version;
}

// Copying maps to 0..90 and counting adds up to 9, capped at 99 until complete. Example: 1000
// pages with 250 left gives 67; with 3 of 7 files counted, 3*9/7 adds 3, so 70.
int BackupCopier::percent() const {
    if (phase_ == Phase::Complete) return 100;
    qint64 pages = 0, left = 0;
    for (const auto& f : files_) {
        pages += f->pages;
        left += f->started ? f->remaining : f->pages;
    }
    // Unstarted files still report 0 pages, so they weigh nothing yet.
    const int copied = pages > 0 ? int((pages - left) * 90 / pages) : 0;
    int counted = 0;
    for (const auto& f : files_) counted += f->counted ? 1 : 0;
    return std::min(99, copied + (phase_ == Phase::Counting ? counted * 9 / int(files_.size()) : 0));
}

RowCounts BackupCopier::rowCounts() const {
    RowCounts counts{};
    for (size_t i = 0; i < files_.size(); ++i) counts[i] = files_[i]->rows;
    return counts;
}

// One step of the backup API over the first file that still has pages to copy. A copy is held one
// page short of its end, so that the copies are all completed together.
bool BackupCopier::copySome() {
    for (auto& f : files_) {
        // A started file down to one page is skipped; finishAll copies that last page.
        if (f->started && f->remaining <= 1) continue;
        // A file's first step copies 0 pages, only to learn its size. Example: 300 remaining at
        // 128 per step goes 128, 128, 43, leaving 1.
        const int pages = f->started ? std::min(backupPacing().pagesPerStep, f->remaining - 1) : 0;
        const int rc = sqlite3_backup_step(f->backup, pages);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {  // the handle is writing: later
            waiting_ = true;
            // waiting_ ends advance's loop for this turn; the same file is stepped again next
            // turn.
            return true;
        }
        if (rc != SQLITE_OK)
            throw StoreError(safety_texts::copyFailed(tableDef(f->table).fileName, sqlite3_errstr(rc)));
        f->started = true;
        f->remaining = sqlite3_backup_remaining(f->backup);
        f->pages = sqlite3_backup_pagecount(f->backup);
        return true;
    }
    // False once every file is held at its last page, which sends advance into Counting.
    return false;
}

// Counts a slice of the first table not yet counted at its current data version.
bool BackupCopier::countSome() {
    for (auto& f : files_) {
        const unsigned version = dataVersion(*f);
        if (f->counted && f->countVersion == version) continue;
        // A change of data version throws the partial count away and starts again from the
        // smallest rowid.
        if (!f->counting || f->countVersion != version) {  // (re)start: the file changed meanwhile
            f->counting = true;
            f->counted = false;
            f->countVersion = version;
            f->rows = 0;
            f->lastRowid = std::numeric_limits<qint64>::min();
        }
        const TableDef& d = tableDef(f->table);
        // Each slice counts at most rowsPerCount rows above lastRowid in rowid order and returns
        // the largest rowid it saw, where the next slice starts.
        Statement slice(source_, QStringLiteral("select count(*), max(rowid) from (select rowid from ") +
                                     quoted(d.schemaName) + u'.' + quoted(d.tableName) +
                                     QStringLiteral(" where rowid > ? order by rowid limit ?)"));
        slice.bind(1, QVariant(static_cast<qlonglong>(f->lastRowid)));
        slice.bind(2, backupPacing().rowsPerCount);
        slice.step();
        const qint64 n = slice.columnInt(0);
        f->rows += n;
        // Example: 25000 rows at 10000 per count take slices of 10000, 10000 and 5000; exactly
        // 20000 rows need a third, empty slice.
        if (n < backupPacing().rowsPerCount) {
            f->counting = false;
            f->counted = true;
        } else {
            f->lastRowid = slice.columnInt(1);
        }
        return true;
    }
    return false;
}

// Completes the seven copies in one go, at a moment when every row count still holds.
bool BackupCopier::finishAll() {
    for (auto& f : files_)
        if (!f->counted || f->countVersion != dataVersion(*f)) return false;  // count again first
    for (auto& f : files_) {
        // A zero-page step copies nothing but refreshes remaining to include writes made since the
        // last step.
        const int rc = sqlite3_backup_step(f->backup, 0);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            waiting_ = true;
            return false;
        }
        if (rc != SQLITE_OK && rc != SQLITE_DONE)
            throw StoreError(safety_texts::copyFailed(tableDef(f->table).fileName, sqlite3_errstr(rc)));
        f->remaining = sqlite3_backup_remaining(f->backup);
        // The file grew a lot since: copy most of it in small steps again.
        if (f->remaining > 4 * backupPacing().pagesPerStep) {
            phase_ = Phase::Copying;
            return false;
        }
    }
    for (auto& f : files_) {
        // The seven final steps run one right after another, straight after the counts were found
        // current, so all copies show one moment.
        const int rc = sqlite3_backup_step(f->backup, -1);
        if (rc != SQLITE_DONE)
            throw StoreError(safety_texts::copyFailed(tableDef(f->table).fileName, sqlite3_errstr(rc)));
    }
    for (auto& f : files_) {
        const int rc = sqlite3_backup_finish(f->backup);
        f->backup = nullptr;
        const int closed = sqlite3_close(f->dest);
        // dest is nulled only when it closed, so release() tries again to close one that failed.
        if (closed == SQLITE_OK) f->dest = nullptr;
        if (rc != SQLITE_OK || closed != SQLITE_OK)
            throw StoreError(safety_texts::copyFailed(tableDef(f->table).fileName, sqlite3_errstr(rc)));
        if (backupFaults().afterBackupFile) backupFaults().afterBackupFile(f->table);
    }
    return true;
}

// waiting_ is cleared each turn, and a busy handle ends the turn early. In Counting, a finishAll
// refused for stale counts loops back to recount while time remains; one that returned to Copying
// goes on under the budget check.
bool BackupCopier::advance(int budgetMs) {
    QElapsedTimer clock;
    clock.start();
    waiting_ = false;
    while (phase_ != Phase::Complete && !waiting_) {
        if (phase_ == Phase::Copying) {
            if (!copySome()) phase_ = Phase::Counting;
        } else if (!countSome()) {
            if (finishAll()) {
                phase_ = Phase::Complete;
                break;
            }
            if (phase_ == Phase::Counting && clock.elapsed() < budgetMs) continue;
        }
        if (clock.elapsed() >= budgetMs) break;
    }
    return phase_ == Phase::Complete;
}

// ---- whole backups ----

QString stagingFolderFor(const QString& folder) {
    // Example: root/abc gives root/.abc.partial; cleanPath drops a trailing slash first so the
    // file name is not empty.
    const QFileInfo fi(QDir::cleanPath(folder));
    return fi.dir().filePath(u'.' + fi.fileName() + kStagingSuffix);
}

void removeLeftoverStagingFolders(const QString& backupRoot) {
    const QDir root(backupRoot);
    const QStringList leftovers = root.entryList({u'.' + QStringLiteral("*") + kStagingSuffix},
                                                 QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : leftovers) QDir(root.filePath(name)).removeRecursively();
}

void stageCheckAndName(const QString& folder, const std::function<RowCounts(const QString& staging)>& write) {
    const QString target = QDir::cleanPath(folder);
    const QString root = QFileInfo(target).path();
    const QString staging = stagingFolderFor(target);
    // An existing target is refused before anything is written; the parent folder is made when
    // missing.
    if (QFileInfo::exists(target) || !QDir().mkpath(root))
        throw StoreError(safety_texts::cannotMakeFolder(target));
    // A staging folder left by an earlier try at the same name is cleared first.
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging)) throw StoreError(safety_texts::cannotMakeFolder(staging));
    try {
        const RowCounts rows = write(staging);
        const QString why = verifyCopiedFolder(staging, rows);
        if (!why.isEmpty()) throw BackupCheckFailure(why);
        // The rename comes only after the check, so a visible folder of this name has passed it;
        // the parent is then synced, its result unchecked.
        if (!QDir().rename(staging, target)) throw StoreError(safety_texts::cannotName(target));
        syncToDisk(root, true);
    } catch (...) {
        // Every failure, a failed check included, removes the staging folder before the exception
        // goes on.
        QDir(staging).removeRecursively();
        throw;
    }
}

void copyVerifiedBackup(Store& store, const QString& folder) {
    // The copy reads through the program's own handle, which cannot be read for a copy in the middle
    // of its own unit of work: a copy is made before such work, never inside it.
    if (store.inTransaction()) throw StoreError(safety_texts::backupDuringWrite());
    if (PgConnection* server = store.serverConnection()) {
        // The server's books are written into the same seven files from one snapshot.
        writeServerBackup(*server, folder);
        return;
    }
    stageCheckAndName(folder, [&](const QString& staging) {
        // The copier is destroyed when the writer returns, so no destination handle stays open
        // while verifyCopiedFolder reopens the files.
        BackupCopier copier(store, staging);
        while (!copier.advance(backupPacing().stepBudgetMs)) pump();
        return copier.rowCounts();
    });
}

// Only StoreError, BackupCheckFailure included, becomes false; any other exception passes through.
bool makeVerifiedBackup(Store& store, const QString& folder, QString* whyFailed) {
    try {
        copyVerifiedBackup(store, folder);
        return true;
    } catch (const StoreError& e) {
        if (whyFailed) *whyFailed = e.text();
        return false;
    }
}

}  // namespace tarvento
