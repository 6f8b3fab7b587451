#include "app/first_start.h"

#include <QDir>
#include <QFileInfo>

#include "common/seams.h"
#include "mkpics/mode_pictures.h"
#include "shell/fmima_shezhi.h"
#include "shell/password.h"
#include "shell/settings_file.h"
#include "store/datafiles.h"
#include "store/server_settings.h"

namespace tarvento {

namespace {

const QString kTitle = QStringLiteral("新建账本");

// The owner's password and the settings' defaults go into tarvento.ini before any book exists: books
// laid out without their password would open with the shop's long-standing default.
bool writeOwnSettings(const QString& programFolder, const QString& password, QString* error) {
    if (!QDir().mkpath(programFolder)) {
        *error = QStringLiteral("无法建立文件夹 ") + programFolder;
        return false;
    }
    setSettingsFolder(programFolder);
    return setPassword(password, error) && writeSettingDefaults(error);
}

// pic/ and beifen/ first and data/ last: a start that finds data/ takes the set as laid out, so a
// failure must not leave a partial data/ behind.
bool layOutFreshBooks(const QString& programFolder, QString* error) {
    const QDir folder(programFolder);
    if (!QDir().mkpath(programFolder)) {
        *error = QStringLiteral("无法建立文件夹 ") + programFolder;
        return false;
    }
    if (!drawModePictures(programFolder, nullptr, error)) return false;
    if (!QDir().mkpath(folder.filePath(QStringLiteral("beifen")))) {
        *error = QStringLiteral("无法建立文件夹 ") + folder.filePath(QStringLiteral("beifen"));
        return false;
    }
    if (!createDataFiles(programFolder, error)) {
        QDir(folder.filePath(QStringLiteral("data"))).removeRecursively();
        return false;
    }
    return true;
}

}  // namespace

FirstStart offerFreshBooks(const QString& programFolder) {
    if (QFileInfo::exists(QDir(programFolder).filePath(QStringLiteral("data")))) return FirstStart::Go;
    // Books on a server need no files here.
    if (!serverSettings(programFolder).address.isEmpty()) return FirstStart::Go;
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(programFolder));
    if (!prompts().question(
            QStringLiteral("没有找到账本（data 文件夹）。要在 %1 新建一套空账本吗？").arg(shown), kTitle))
        return FirstStart::Declined;
    const QString password = askOwnerPassword();
    if (password.isEmpty()) {
        prompts().message(QStringLiteral("没有设置管理员密码，这次没有新建账本。"), kTitle);
        return FirstStart::Declined;
    }
    QString error;
    if (!writeOwnSettings(programFolder, password, &error) || !layOutFreshBooks(programFolder, &error)) {
        prompts().message(QStringLiteral("新建账本失败（%1）").arg(error), kTitle);
        return FirstStart::Failed;
    }
    return FirstStart::Go;
}

}  // namespace tarvento
