#pragma once
// A backup made from the command line (tarvento --backup-now), so a shop can back up from cron.
//
// It makes the same copy as 一键备份, through the same backup routine, into beifen/ of the program
// folder: today's folder "YYYY-MM-DD", or "YYYY-MM-DD-HHMMSS" when today's backup exists already. It
// opens the books on a connection of its own and only reads them (SQLite's backup API gives a
// consistent copy), so it works while a copy of the program runs on the same folder.

#include <QString>

namespace tarvento {

// Backs up programFolder. Returns the folder of the new backup, or "" with the reason in *error; a
// failed backup leaves no folder behind. The program's store is this backup's for its time and is
// dropped afterwards.
QString backupNow(const QString& programFolder, QString* error);

}  // namespace tarvento
