#include "admin/backup_now.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "admin/backup.h"
#include "admin/backup_copy.h"
#include "common/seams.h"
#include "oplog/operation_entries.h"
#include "store/server_settings.h"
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
    // The store's own reasons are English: each is told after a Chinese sentence, in brackets.
    const bool onServer = !serverSettings(programFolder).address.isEmpty();
    if (!onServer && !QFileInfo(QDir(programFolder).filePath(QStringLiteral("data"))).isDir()) {
        *error = QStringLiteral("没有找到账本（data 文件夹）");
        return {};
    }
    std::optional<StoreForBackup> opened;
    try {
        opened.emplace(programFolder);
    } catch (const StoreError& e) {
        *error = QStringLiteral("账本打不开（%1）").arg(e.text());
        return {};
    }
    try {
        const QDir root(backupRootFolder());
        QString name = todaysBackupName();
        if (QFileInfo::exists(root.filePath(name)))
            name = now().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
        const QString folder = root.filePath(name);
        if (QFileInfo::exists(folder)) {
            *error = QStringLiteral("备份文件夹 %1 已经存在").arg(QDir::toNativeSeparators(folder));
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
        *error = QStringLiteral("读取账本时出错（%1）").arg(e.text());
        return {};
    }
}

}  // namespace tarvento
