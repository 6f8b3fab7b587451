#pragma once
// The automatic daily backup: the first time the main screen is shown on a day that has no automatic
// backup yet, the seven files are backed up into beifen/YYYY-MM-DD-自动 while the user keeps working.
// The copy advances in steps of a few milliseconds on the event loop through the program's own
// handle (so the user's writes meanwhile land in it instead of tearing it); the check of the finished
// copy runs on a worker thread. It closes no connection, re-opens no record set and shows nothing on
// success; a failure removes the folder and is told once, and the next start tries again. After a
// success only the newest automatic backups are kept. Logic only: the screen passes in how to show
// its progress note.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace tarvento {

// Settings in tarvento.ini: [backup] automatic (default true) and keep (default 30).
inline const QString kAutomaticBackupKey = QStringLiteral("backup/automatic");
inline constexpr bool kAutomaticBackupDefault = true;
inline const QString kBackupsKeptKey = QStringLiteral("backup/keep");
inline constexpr int kBackupsKeptDefault = 30;
bool automaticBackupEnabled();
int automaticBackupsToKeep();

// "YYYY-MM-DD-自动"
QString automaticBackupName(const QDate& day);

// Shows a progress note ("" when the backup is over).
using BackupNote = std::function<void(const QString&)>;

// Starts today's automatic backup when it is due: switched on, none made today, none running, none
// failed in this run, and a store open. True when one was started.
bool startAutomaticBackupIfDue(const BackupNote& note);

// Finishes at once the part of a running automatic backup that reads the live files (before
// something closes them); the check of the copy may still go on afterwards.
void settleAutomaticBackup();

// Abandons a running automatic backup without a word and lets the next start try again (a new start
// of the program, tests).
void stopAutomaticBackup();

bool automaticBackupRunning();

// Deletes the oldest automatic backups in root beyond `keep`; never a folder of another name.
// Returns the names deleted.
QStringList pruneAutomaticBackups(const QString& root, int keep);

}  // namespace tarvento
