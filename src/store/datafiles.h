#pragma once
// Making a fresh set of data files: the nine files, each with its one empty table, and the basket's
// ten free rows. Used by the set-up (tarvento-mkdata) and by tests; the program itself makes a file
// only where the user has confirmed it (a fresh memo book or basket at the recovery at start-up).

#include <QString>

#include "store/schema.h"

namespace tarvento {

// Creates programFolder/data and the nine files. Refuses (returns false, with the reason in *error)
// when any of the nine files already exists; writes nothing then.
bool createDataFiles(const QString& programFolder, QString* error);

// Creates one fresh data file at `path` with its empty table (the basket with its ten free rows).
// Refuses (false, with the reason in *error) when a file is already there.
bool createDataFile(const QString& path, Table t, QString* error);

}  // namespace tarvento
