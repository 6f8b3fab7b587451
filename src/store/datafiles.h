#pragma once
// Making a fresh set of data files: the nine files, each with its one empty table, and the basket's
// ten free rows. Used by the set-up (tarvento-mkdata) and by tests; the program never calls it.

#include <QString>

namespace tarvento {

// Creates programFolder/data and the nine files. Refuses (returns false, with the reason in *error)
// when any of the nine files already exists; writes nothing then.
bool createDataFiles(const QString& programFolder, QString* error);

}  // namespace tarvento
