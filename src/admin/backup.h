#pragma once
// Dated backups of the seven trading files (beifen/YYYY-MM-DD beside the program) and their
// restore. Logic only: the screen supplies the busy lock and refreshes its list.
//
// A backup copies each live file with SQLite's online backup API from the shared handle, so a file
// in use is never copied half-written. A restore replaces the seven live tables all at once: a
// failure or a crash leaves either the old books or the backup's, never a mix of the two.

#include <QString>
#include <QStringList>
#include <functional>

#include "store/schema.h"

namespace tarvento {

// The backup folder beside the program, and the name of today's backup ("YYYY-MM-DD").
QString backupRootFolder();
QString todaysBackupName();

// FindDirectry: every folder below `folder`, at any depth, as the entry "beifen\<name>".
QStringList FindDirectry(const QString& folder);
// The entries of every backup made so far (empty when there is no backup folder).
QStringList listBackups();
// The folder an entry names: the program's folder joined with the entry.
QString backupEntryPath(const QString& entry);

// Turns the screen's busy lock on (true) and off (false) around a copy.
using BusySwitch = std::function<void(bool)>;

// 一键备份: today's backup, told to the user. True when a backup was made (the list changed).
bool beifenToday(const BusySwitch& busy = {});
// 一键恢复: the backup of the selected entry brought back, told to the user. True on success.
bool beifenHuifu(const QString& selectedEntry, const BusySwitch& busy = {});
// 删除备份: the selected backup deleted after the question. True when the list should be refreshed.
bool beifenDel(const QString& selectedEntry);

// fuzhiwenjian: copies the seven live files into `folder` (which must exist and be empty).
// Throws StoreError; the seven connections and record sets are open again afterwards either way.
void fuzhiwenjian(const QString& folder);
// huifu: checks every file of `folder` and then replaces the seven live tables with its rows in one
// unit of work. Throws StoreError (and changes nothing) when any file is missing, unreadable, damaged
// or lacks its table; the seven connections and record sets are open again afterwards either way.
void huifu(const QString& folder);

// Fault points for tests: called after each file is copied by a backup, and after each table is
// replaced inside a restore's unit of work. A hook that throws makes the operation fail there.
struct BackupFaults {
    std::function<void(Table)> afterBackupFile;
    std::function<void(Table)> afterRestoreTable;
};
BackupFaults& backupFaults();

}  // namespace tarvento
