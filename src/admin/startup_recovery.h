#pragma once
// The way back when the books cannot be opened at start-up. After the start-up message, when the
// damage can be put right, the program offers it: the newest backup whose seven files all pass their
// check (for damaged or missing trading files), and a fresh memo book or basket (which are in no
// backup). Behind the back-office password the chosen files are put in place; every file they
// replace is kept beside them as <file>.damaged-YYYYMMDDHHMMSS, never deleted. Logic only.

#include <QString>

namespace tarvento {

// Offers and, when the user agrees and gives the password, carries out the recovery of the program
// folder's data files. True when the files were put right (the caller opens the books again); false
// when there is nothing to offer, the user says no or gives a wrong password, or the recovery fails,
// and then every file is as it was.
bool offerStartupRecovery(const QString& programFolder);

// The newest backup entry ("beifen\NAME") whose seven files all pass their check, or "".
QString newestUsableBackup(const QString& programFolder);

}  // namespace tarvento
