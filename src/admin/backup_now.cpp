#include "admin/backup_now.h"

#include <QDir>
#include <QFileInfo>

#include "admin/backup.h"
#include "admin/backup_copy.h"
#include "common/seams.h"
#include "oplog/operation_entries.h"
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
        if (!makeVerifiedBackup(store(), folder, error)) return {};
        // The log notes the backup when it can; a busy or damaged log does not undo a sound copy.
        try {
            logBackup(folder);
        } catch (const StoreError&) {
        }
        return folder;
    } catch (const StoreError& e) {
        *error = e.text();
        return {};
    }
}

}  // namespace tarvento
