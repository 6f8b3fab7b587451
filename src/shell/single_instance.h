#pragma once
// One running copy per program folder. Two copies over the same books would each write back figures
// worked out from their own loaded record sets and overwrite each other's work, so a second start on
// a folder that a running copy holds is refused before it opens any data file. Logic (no widgets).

#include <QString>

namespace tarvento {

// Takes the program folder's lock for this run, dropping the one a previous start in this process
// held. A lock left behind by a copy that was killed or crashed is taken over. When another running
// copy holds the folder: shows "程序已经在运行，不能同时打开两次。" titled "提示" and returns false (the
// caller ends the program). A folder where no lock file can be written (missing, read-only) is not
// refused here: opening its books fails or succeeds on its own.
bool takeProgramFolderLock(const QString& programFolder);

// Lets the folder go (the next start in this process, and tests).
void releaseProgramFolderLock();

// The lock file's path in a program folder.
QString programFolderLockPath(const QString& programFolder);

}  // namespace tarvento
