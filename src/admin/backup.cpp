#include "admin/backup.h"

#include "admin/server_backup.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "admin/auto_backup.h"
#include "admin/safety_copy.h"
#include "admin/safety_texts.h"
#include "admin/seats.h"
#include "common/pump.h"
#include "common/seams.h"
#include "oplog/operation_entries.h"
#include "store/statement.h"
#include "store/store.h"

namespace tarvento {
namespace {

const QString kRootName = QStringLiteral("beifen");
const QString kSourceSchema = QStringLiteral("beifen_src");

QString stagedTable(Table t) {
    return QStringLiteral("beifen_") + tableDef(t).schemaName;
}

QString columnList(const TableDef& d) {
    QString cols;
    for (size_t i = 0; i < d.columns.size(); ++i)
        cols += (i ? QStringLiteral(",") : QString()) + quoted(d.columns[i].name);
    return cols;
}

// A read-only URI, so a missing backup file fails instead of being created empty.
QString readOnlyUri(const QString& path) {
    return QStringLiteral("file:") +
           QString::fromLatin1(QUrl::toPercentEncoding(QDir::fromNativeSeparators(path), "/")) +
           QStringLiteral("?mode=ro");
}

class Busy {
public:
    explicit Busy(const BusySwitch& busy) : busy_(busy) {
        if (busy_) busy_(true);
    }
    ~Busy() {
        if (busy_) busy_(false);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    const BusySwitch& busy_;
};

// Closing and re-opening the seven files brings their record sets back on their start-up queries.
void cycleBackupConnections(Store& s) {
    // An automatic backup still reading the files would keep them from closing: it finishes first.
    settleAutomaticBackup();
    s.closeBackupConnections();
    s.reopenBackupConnections();
}

// Attaches one backup file, proves it sound and copies its rows into a temporary table of the shared
// handle. One file at a time: a handle holds only a few attachments and none can be added inside a
// transaction, so the one unit of work that replaces the live tables reads from these copies.
void stageBackupFile(Store& s, const QString& folder, Table t) {
    const TableDef& d = tableDef(t);
    const QString path = QDir(folder).filePath(d.fileName);
    const QString unsound = checkDataFile(path, t, true);
    if (!unsound.isEmpty()) throw StoreError(unsound + QStringLiteral(": ") + path);
    {
        Statement attach(s.handle(), QStringLiteral("attach database ? as ") + quoted(kSourceSchema));
        attach.bind(1, readOnlyUri(path));
        attach.step();
    }
    try {
        s.exec(QStringLiteral("drop table if exists temp.") + quoted(stagedTable(t)));
        s.exec(QStringLiteral("create temp table ") + quoted(stagedTable(t)) +
               QStringLiteral(" as select rowid as rid,") + columnList(d) + QStringLiteral(" from ") +
               quoted(kSourceSchema) + u'.' + quoted(d.tableName));
    } catch (...) {
        try {
            s.exec(QStringLiteral("detach database ") + quoted(kSourceSchema));
        } catch (...) {
        }
        throw;
    }
    s.exec(QStringLiteral("detach database ") + quoted(kSourceSchema));
}

void dropStagedTables(Store& s) {
    for (Table t : backupTables()) {
        try {
            s.exec(QStringLiteral("drop table if exists temp.") + quoted(stagedTable(t)));
        } catch (...) {
        }
    }
}

void replaceLiveTables(Store& s, const QString& folder) {
    WritingScope writing;
    Transaction tx(s);
    for (Table t : backupTables()) {
        const TableDef& d = tableDef(t);
        const QString live = quoted(d.schemaName) + u'.' + quoted(d.tableName);
        const QString cols = columnList(d);
        s.exec(QStringLiteral("delete from ") + live);
        // The backup's row ids keep its table order.
        s.exec(QStringLiteral("insert into ") + live + QStringLiteral("(rowid,") + cols +
               QStringLiteral(") select rid,") + cols + QStringLiteral(" from temp.") +
               quoted(stagedTable(t)) + QStringLiteral(" order by rid"));
        if (backupFaults().afterRestoreTable) backupFaults().afterRestoreTable(t);
        pump();
    }
    logRestore(folder);
    tx.commit();
}

}  // namespace

QString backupRootFolder() {
    return QDir(store().programFolder()).filePath(kRootName);
}

QString todaysBackupName() {
    return today().toString(QStringLiteral("yyyy-MM-dd"));
}

static void findFolders(const QDir& dir, QStringList& entries) {
    const QFileInfoList found = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& fi : found) {
        entries << kRootName + u'\\' + fi.fileName();
        findFolders(QDir(fi.filePath()), entries);
    }
}

QStringList FindDirectry(const QString& folder) {
    QStringList entries;
    if (QFileInfo(folder).isDir()) findFolders(QDir(folder), entries);
    return entries;
}

QStringList listBackups() {
    return FindDirectry(backupRootFolder());
}

QString backupEntryPath(const QString& entry) {
    QString relative = entry;
    relative.replace(u'\\', u'/');
    return QDir::cleanPath(QDir(store().programFolder()).filePath(relative));
}

void fuzhiwenjian(const QString& folder) {
    Store& s = store();
    std::exception_ptr failure;
    try {
        copyVerifiedBackup(s, folder);
    } catch (const StoreError&) {
        failure = std::current_exception();
    }
    try {
        cycleBackupConnections(s);
    } catch (const StoreError&) {
        if (!failure) throw;
    }
    if (failure) std::rethrow_exception(failure);
}

void huifu(const QString& folder) {
    Store& s = store();
    QString failure;
    try {
        if (PgConnection* server = s.serverConnection()) {
            // The server checks every file and replaces its seven tables in one transaction.
            WritingScope writing;
            Transaction tx(s);
            restoreServerFromBackup(*server, folder);
            logRestore(folder);
            tx.commit();
        } else {
            for (Table t : backupTables()) stageBackupFile(s, folder, t);
            replaceLiveTables(s, folder);
        }
    } catch (const StoreError& e) {
        failure = e.text();
    }
    dropStagedTables(s);
    try {
        cycleBackupConnections(s);
    } catch (const StoreError& e) {
        failure += (failure.isEmpty() ? QString() : QStringLiteral("; ")) + e.text();
    }
    if (!failure.isEmpty()) throw StoreError(failure);
}

bool beifenToday(const BusySwitch& busy) {
    const QString root = backupRootFolder();
    const QString name = todaysBackupName();
    const QString folder = QDir(root).filePath(name);
    if (QFileInfo::exists(folder)) {
        prompts().message(QStringLiteral("备份失败！今天已经备份过了！"), QString());
        return false;
    }
    // The backup folder must be there beforehand; only automatic and safety copies make it.
    if (!QFileInfo(root).isDir()) {
        prompts().message(QStringLiteral("备份失败！未知错误！"), QString());
        return false;
    }
    {
        Busy lock(busy);
        try {
            fuzhiwenjian(folder);
        } catch (const BackupCheckFailure& e) {
            prompts().message(safety_texts::manualBackupCheckFailed(e.text()), QString());
            return false;
        } catch (const StoreError&) {
            prompts().message(QStringLiteral("备份失败！未知错误！"), QString());
            return false;
        }
        try {
            logBackup(folder);
        } catch (const StoreError&) {
            // A backup the log cannot account for does not count; the folder would also refuse
            // today's next try.
            QDir(folder).removeRecursively();
            prompts().message(QStringLiteral("备份失败！未知错误！"), QString());
            return false;
        }
    }
    prompts().message(QStringLiteral("备份成功！"), QString());
    return true;
}

bool beifenHuifu(const QString& selectedEntry, const BusySwitch& busy) {
    if (selectedEntry.isEmpty()) {
        prompts().message(QStringLiteral("请选择要还原的数据！"), QString());
        return false;
    }
    bool restored = true;
    {
        Busy lock(busy);
        // Other PCs would go on working on the books the restore replaces under them.
        const BooksAlone alone(store());
        if (!alone.held()) {
            prompts().message(alone.refusal(), QString());
            return false;
        }
        QString why;
        if (!makeSafetyCopy(store(), safety_texts::beforeRestoreSuffix(), &why)) {
            prompts().message(safety_texts::restoreStoppedBySafetyCopy(why), QString());
            return false;
        }
        try {
            huifu(backupEntryPath(selectedEntry));
        } catch (const StoreError&) {
            restored = false;
        }
    }
    prompts().message(restored ? QStringLiteral("还原成功！") : QStringLiteral("还原失败！未知错误！"),
                      QString());
    return restored;
}

bool beifenDel(const QString& selectedEntry) {
    if (selectedEntry.isEmpty()) {
        prompts().message(QStringLiteral("请选择要删除的数据！"), QString());
        return false;
    }
    const QString folder = backupEntryPath(selectedEntry);
    if (!prompts().question(QStringLiteral("确认要删除此数据吗吗？") + QDir::toNativeSeparators(folder),
                            QString()))
        return false;
    QDir dir(folder);
    while (dir.exists()) {
        const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
        if (files.isEmpty()) {
            if (!QDir().rmdir(folder)) {
                // A folder nested inside the backup keeps it from going; it is left as it is.
                prompts().message(QStringLiteral("删除备份失败！"), QString());
            }
            return true;
        }
        bool removedAny = false;
        for (const QFileInfo& f : files) removedAny |= QFile::remove(f.filePath());
        if (!removedAny) {
            prompts().message(QStringLiteral("删除备份失败！"), QString());
            return true;
        }
    }
    return true;
}

}  // namespace tarvento
