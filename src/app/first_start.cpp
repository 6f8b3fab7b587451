#include "app/first_start.h"

#include <QDir>
#include <QFileInfo>

#include "common/seams.h"
#include "mkpics/mode_pictures.h"
#include "store/datafiles.h"

namespace tarvento {

namespace {

const QString kTitle = QStringLiteral("新建账本");

// pic/ and beifen/ first and data/ last: a start that finds data/ takes the set as laid out, so a
// failure must not leave a partial data/ behind.
bool layOutFreshBooks(const QString& programFolder, QString* error) {
    const QDir folder(programFolder);
    if (!QDir().mkpath(programFolder)) {
        *error = QStringLiteral("cannot create the folder ") + programFolder;
        return false;
    }
    if (!drawModePictures(programFolder, nullptr, error)) return false;
    if (!QDir().mkpath(folder.filePath(QStringLiteral("beifen")))) {
        *error = QStringLiteral("cannot create the folder ") + folder.filePath(QStringLiteral("beifen"));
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
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(programFolder));
    if (!prompts().question(
            QStringLiteral("没有找到账本（data 文件夹）。要在 %1 新建一套空账本吗？").arg(shown), kTitle))
        return FirstStart::Declined;
    QString error;
    if (!layOutFreshBooks(programFolder, &error)) {
        prompts().message(QStringLiteral("新建账本失败：") + error, kTitle);
        return FirstStart::Failed;
    }
    return FirstStart::Go;
}

}  // namespace tarvento
