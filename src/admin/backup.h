#pragma once
// Dated backups of the seven trading files (beifen/YYYY-MM-DD beside the program) and their
// restore. Logic only: the screen supplies the busy lock and refreshes its list.
//
// A backup copies the live files with SQLite's online backup API from the shared handle and is
// verified before it counts (admin/backup_copy.h). A restore is preceded by a safety copy of the live
// books (admin/safety_copy.h) and replaces the seven live tables all at once: a
// failure or a crash leaves either the old books or the backup's, never a mix of the two.

#include <QString>
#include <QStringList>
#include <functional>

#include "admin/backup_copy.h"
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
// 一键恢复: with the books held by this PC alone ("还有其他电脑在使用账本：…" while other PCs are
// connected to the books' server), a safety copy of the live books (beifen/...-恢复前), then the backup
// of the selected entry brought back, told to the user. Without the safety copy nothing is restored.
// True on success.
bool beifenHuifu(const QString& selectedEntry, const BusySwitch& busy = {});
// 删除备份: the selected backup deleted after the question. True when the list should be refreshed.
bool beifenDel(const QString& selectedEntry);

// fuzhiwenjian: copies the seven live files into `folder` (which must not exist yet) and verifies the
// copy. Throws StoreError (BackupCheckFailure when the copy fails its check), leaving no folder; the
// seven connections and record sets are open again afterwards either way.
void fuzhiwenjian(const QString& folder);
// huifu: checks every file of `folder` and then replaces the seven live tables with its rows in one
// unit of work. Throws StoreError (and changes nothing) when any file is missing, unreadable, damaged
// or lacks its table; the seven connections and record sets are open again afterwards either way.
void huifu(const QString& folder);

}  // namespace tarvento
