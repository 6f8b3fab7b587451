#pragma once
// Every text the program shows about keeping the books safe: the one-copy rule, automatic backups,
// safety copies and the recovery at start-up. Kept together so they read as one voice.

#include <QString>

namespace tarvento::safety_texts {

// One copy per program folder.
inline QString alreadyRunning() {
    return QStringLiteral("程序已经在运行，不能同时打开两次。");
}
inline QString noticeTitle() {
    return QStringLiteral("提示");
}

// Automatic daily backup: the status bar while it runs, and its failure (told once).
inline QString automaticBackupRunning(int percent) {
    return QStringLiteral("正在自动备份数据…%1%").arg(percent);
}
inline QString automaticBackupChecking() {
    return QStringLiteral("正在检查自动备份…");
}
inline QString automaticBackupFailed(const QString& why) {
    return QStringLiteral(
               "今天的自动备份没有成功，不完整的备份已删除，下次启动程序时会再备份一次。\n原因：") +
           why;
}

// The manual backup whose copy did not pass its check.
inline QString manualBackupCheckFailed(const QString& why) {
    return QStringLiteral("备份失败！备份文件没有通过检查，这次的备份已删除。\n原因：") + why;
}

// Safety copies before a restore or a clear-all.
inline QString beforeRestoreSuffix() {
    return QStringLiteral("恢复前");
}
inline QString beforeClearAllSuffix() {
    return QStringLiteral("清空前");
}
inline QString restoreStoppedBySafetyCopy(const QString& why) {
    return QStringLiteral("还原前的安全备份没有做成，为保护现有数据，这次还原没有进行。\n原因：") + why;
}
inline QString beforeImportSuffix() {
    return QStringLiteral("导入前");
}
inline QString importStoppedBySafetyCopy(const QString& why) {
    return QStringLiteral("导入前的安全备份没有做成，为保护现有数据，这次导入没有进行。\n原因：") + why;
}
inline QString clearAllStoppedBySafetyCopy(const QString& why) {
    return QStringLiteral("清空前的安全备份没有做成，为保护现有数据，这次清空没有进行。\n原因：") + why;
}

// Why a copy failed (the reasons given after "原因：").
inline QString cannotMakeFolder(const QString& folder) {
    return QStringLiteral("无法建立备份文件夹 %1").arg(folder);
}
inline QString copyFailed(const QString& file, const QString& detail) {
    return QStringLiteral("复制 %1 时出错（%2）").arg(file, detail);
}
inline QString fileMissing(const QString& file) {
    return QStringLiteral("%1 不存在").arg(file);
}
inline QString fileDamaged(const QString& file) {
    return QStringLiteral("%1 没有通过完整性检查").arg(file);
}
inline QString tableMissing(const QString& file) {
    return QStringLiteral("%1 里没有应有的数据表").arg(file);
}
inline QString rowCountDiffers(const QString& file, qint64 copied, qint64 live) {
    return QStringLiteral("%1 的备份有 %2 条记录，现有数据有 %3 条").arg(file).arg(copied).arg(live);
}
inline QString cannotSync(const QString& file) {
    return QStringLiteral("%1 无法写入磁盘").arg(file);
}
inline QString cannotName(const QString& folder) {
    return QStringLiteral("无法把备份文件夹命名为 %1").arg(folder);
}
inline QString backupInterrupted() {
    return QStringLiteral("备份被中断");
}
inline QString backupDuringWrite() {
    return QStringLiteral("数据正在写入，此时不能备份");
}

// Recovery at start-up, after the start-up message.
inline QString offerBackup(const QString& entry) {
    return QStringLiteral(
               "数据文件已损坏或丢失，程序无法打开。\n找到一份完好的备份：%1\n"
               "是否用这份备份恢复数据？\n（现有的数据文件不会删除，会改名保留在 data 文件夹里。）")
        .arg(entry);
}
inline QString offerFreshMemoBook() {
    return QStringLiteral(
        "备忘录文件 beiwanglu.mdb 已损坏或丢失（它不在备份里）。\n是否新建一个空白的备忘录？");
}
inline QString offerFreshBasket() {
    return QStringLiteral("销货篮文件 lanzi.mdb 已损坏或丢失（它不在备份里）。\n是否新建一个空的销货篮？");
}
inline QString recoveryPassword() {
    return QStringLiteral("请输入后台管理密码，然后才能恢复数据");
}
inline QString recoveryWrongPassword() {
    return QStringLiteral("密码错误！数据没有恢复，程序将退出。");
}
inline QString recoveryDone() {
    return QStringLiteral("数据已恢复，程序将正常启动。");
}
inline QString recoveryDoneKeepingFiles(const QString& stamp) {
    return recoveryDone() +
           QStringLiteral("\n原来的数据文件已改名保留在 data 文件夹里（文件名后加 .damaged-%1）。")
               .arg(stamp);
}
inline QString recoveryFailed(const QString& why) {
    return QStringLiteral("数据恢复没有成功，原来的数据文件保持原样，程序将退出。\n原因：") + why;
}

}  // namespace tarvento::safety_texts
