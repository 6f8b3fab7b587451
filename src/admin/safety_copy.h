#pragma once
// Safety copies: before work that replaces or empties the books (a restore, the back office's
// clear-all, an import), the live seven files are backed up into beifen/YYYY-MM-DD-HHMMSS-<suffix>
// and verified like every backup. The caller goes ahead only when this returns true, so a restore of
// the wrong day can be undone by restoring its safety copy. Logic only; it shows nothing.

#include <QString>

namespace tarvento {

class Store;

// Makes and verifies beifen/<date>-<HHMMSS>-<suffix> (e.g. "恢复前", "清空前", "导入前") from the
// store's live files, making beifen/ when it is missing. True when the copy is made; otherwise
// *whyFailed (may be nullptr) says why, for the user, and nothing is left behind.
bool makeSafetyCopy(Store& store, const QString& suffix, QString* whyFailed);

// The folder name a safety copy made now would take (two in the same second get "-2", "-3", ...).
QString safetyCopyFolder(Store& store, const QString& suffix);

}  // namespace tarvento
