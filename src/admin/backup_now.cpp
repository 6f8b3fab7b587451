#include "admin/backup_now.h"

#include <QDir>
#include <QFileInfo>

#include "admin/backup.h"
#include "common/seams.h"
#include "store/store.h"

namespace tarvento {

namespace {

// Drops the store however the backup ends.
struct StoreForBackup {
    explicit StoreForBackup(const QString& programFolder) { setStore(Store::open(programFolder)); }
    ~StoreForBackup() { setStore(nullptr); }
    StoreForBackup(const StoreForBackup&) = delete;
    StoreForBackup& operator=(const StoreForBackup&) = delete;
};

}  // namespace

QString backupNow(const QString& programFolder, QString* error) {
    QString dummy;
    if (!error) error = &dummy;
    try {
        StoreForBackup opened(programFolder);
        const QDir root(backupRootFolder());
        QString name = todaysBackupName();
        if (QFileInfo::exists(root.filePath(name)))
            name = now().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
        const QString folder = root.filePath(name);
        if (QFileInfo::exists(folder)) {
            *error = QStringLiteral("the backup folder exists already: ") + folder;
            return {};
        }
        if (!QDir().mkpath(folder)) {
            *error = QStringLiteral("cannot create the backup folder ") + folder;
            return {};
        }
        try {
            fuzhiwenjian(folder);
        } catch (const StoreError&) {
            // A half-filled folder would pass for a backup.
            QDir(folder).removeRecursively();
            throw;
        }
        return folder;
    } catch (const StoreError& e) {
        *error = e.text();
        return {};
    }
}

}  // namespace tarvento
