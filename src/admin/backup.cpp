#include "admin/backup.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QUrl>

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

void copyWithBackupApi(sqlite3* source, const TableDef& d, const QString& destination) {
    sqlite3* dest = nullptr;
    const QByteArray path = destination.toUtf8();
    if (sqlite3_open_v2(path.constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const QString why = dest ? sqliteError(dest) : QStringLiteral("out of memory");
        sqlite3_close_v2(dest);
        throw StoreError(why + QStringLiteral(": ") + destination);
    }
    const QByteArray schema = d.schemaName.toUtf8();
    sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source, schema.constData());
    if (!backup) {
        const QString why = sqliteError(dest);
        sqlite3_close_v2(dest);
        throw StoreError(why + QStringLiteral(": ") + destination);
    }
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    const QString why = sqliteError(dest);
    const int closed = sqlite3_close(dest);
    if (stepped != SQLITE_DONE || closed != SQLITE_OK)
        throw StoreError(QStringLiteral("backup of %1 failed: %2").arg(d.fileName, why));
}

// Closing and re-opening the seven files brings their record sets back on their start-up queries.
void cycleBackupConnections(Store& s) {
    s.closeBackupConnections();
    s.reopenBackupConnections();
}

// Attaches one backup file, proves it sound and copies its rows into a temporary table of the shared
// handle. One file at a time: a handle holds only a few attachments and none can be added inside a
// transaction, so the one unit of work that replaces the live tables reads from these copies.
void stageBackupFile(Store& s, const QString& folder, Table t) {
    const TableDef& d = tableDef(t);
    const QString path = QDir(folder).filePath(d.fileName);
    if (!QFileInfo(path).isFile()) throw StoreError(QStringLiteral("missing backup file: ") + path);
    {
        Statement attach(s.handle(), QStringLiteral("attach database ? as ") + quoted(kSourceSchema));
        attach.bind(1, readOnlyUri(path));
        attach.step();
    }
    try {
        {
            Statement check(s.handle(), QStringLiteral("pragma ") + quoted(kSourceSchema) +
                                            QStringLiteral(".integrity_check"));
            if (!check.step() || check.column(0).toString() != QStringLiteral("ok"))
                throw StoreError(QStringLiteral("damaged backup file: ") + path);
        }
        {
            Statement hasTable(s.handle(),
                               QStringLiteral("select count(*) from ") + quoted(kSourceSchema) +
                                   QStringLiteral(".sqlite_master where type='table' and name=?"));
            hasTable.bind(1, d.tableName);
            if (!hasTable.step() || hasTable.columnInt(0) != 1)
                throw StoreError(QStringLiteral("backup file %1 lacks the table %2").arg(path, d.tableName));
        }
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

BackupFaults& backupFaults() {
    static BackupFaults faults;
    return faults;
}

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
    QString failure;
    try {
        for (Table t : backupTables()) {
            const TableDef& d = tableDef(t);
            copyWithBackupApi(s.handle(), d, QDir(folder).filePath(d.fileName));
            if (backupFaults().afterBackupFile) backupFaults().afterBackupFile(t);
            pump();
        }
    } catch (const StoreError& e) {
        failure = e.text();
    }
    try {
        cycleBackupConnections(s);
    } catch (const StoreError& e) {
        failure += (failure.isEmpty() ? QString() : QStringLiteral("; ")) + e.text();
    }
    if (!failure.isEmpty()) throw StoreError(failure);
}

void huifu(const QString& folder) {
    Store& s = store();
    QString failure;
    try {
        for (Table t : backupTables()) stageBackupFile(s, folder, t);
        replaceLiveTables(s, folder);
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
    bool made = QDir(root).mkdir(name);
    if (made) {
        Busy lock(busy);
        try {
            fuzhiwenjian(folder);
            logBackup(folder);
        } catch (const StoreError&) {
            made = false;
        }
        // A half-filled folder would pass for today's backup and refuse the next try.
        if (!made) QDir(folder).removeRecursively();
    }
    if (!made) {
        prompts().message(QStringLiteral("备份失败！未知错误！"), QString());
        return false;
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
