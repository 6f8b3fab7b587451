/*
 * Picks a free folder name under beifen/ from the current time and the suffix, then makes a
 * verified backup of the store into it.
 */
#include "admin/safety_copy.h"

#include <QDir>
#include <QFileInfo>

#include "admin/backup_copy.h"
#include "common/seams.h"
#include "store/store.h"

namespace tarvento {

QString safetyCopyFolder(Store& store, const QString& suffix) {
    const QDir root(QDir(store.programFolder()).filePath(QStringLiteral("beifen")));
    const QString name = now().toString(QStringLiteral("yyyy-MM-dd-HHmmss")) + u'-' + suffix;
    QString folder = root.filePath(name);
    // Skips a name already taken by a finished folder or by its staging folder. For example, if
    // "…-恢复前" is taken, "…-恢复前-2" is tried next, then "-3".
    for (int n = 2; QFileInfo::exists(folder) || QFileInfo::exists(stagingFolderFor(folder)); ++n)
        folder = root.filePath(name + u'-' + QString::number(n));
    return folder;
}

bool makeSafetyCopy(Store& store, const QString& suffix, QString* whyFailed) {
    return makeVerifiedBackup(store, safetyCopyFolder(store, suffix), whyFailed);
}

}  // namespace tarvento
