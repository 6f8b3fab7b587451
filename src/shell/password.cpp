/*
 * Reads and writes the password and the administrator's name in the settings file that
 * settingsFilePath names, each call opening that file afresh through QSettings. The password is
 * stored as a random 16-byte salt and the SHA-256 of the salt followed by the UTF-8 password, both
 * hex-encoded. passwordMatches rebuilds that hash from the stored salt and compares it. Until a
 * hash is stored, the built-in default password is compared instead. Without setSettingsFolder,
 * the executable's folder is used.
 */
#include "shell/password.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QSettings>

#include "shell/settings_file.h"

namespace tarvento {

namespace {

// The shop's long-standing password, used while the settings file holds no hash of its own.
const char* const kDefaultPassword = "580297";
constexpr int kShortestPassword = 6;

const char* const kSaltKey = "password/salt";
const char* const kHashKey = "password/hash";

// Function-local static that starts empty; empty means settingsFilePath falls back to the
// application's folder.
QString& settingsFolder() {
    static QString folder;
    return folder;
}

// The salt goes in before the password, in both setPassword and passwordMatches; changing this
// order would make every stored hash stop matching.
QByteArray saltedHash(const QByteArray& salt, const QString& password) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(salt);
    h.addData(password.toUtf8());
    return h.result();
}

}  // namespace

QString settingsFilePath() {
    QString folder = settingsFolder();
    if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath();
    return QDir(folder).filePath(QStringLiteral("tarvento.ini"));
}

void setSettingsFolder(const QString& programFolder) {
    settingsFolder() = programFolder;
}

QString administratorName() {
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    const QString name = settings.value(kAdministratorNameKey).toString();
    return name.isEmpty() ? kDefaultAdministratorName : name;
}

bool passwordMatches(const QString& typed) {
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    const QByteArray salt = QByteArray::fromHex(settings.value(kSaltKey).toByteArray());
    const QByteArray hash = QByteArray::fromHex(settings.value(kHashKey).toByteArray());
    // A missing or empty hash setting means no password was ever set, so only the default password
    // logs in.
    if (hash.isEmpty()) return typed == QString::fromUtf8(kDefaultPassword);
    return saltedHash(salt, typed) == hash;
}

bool setPassword(const QString& newPassword, QString* error) {
    QByteArray salt(16, '\0');
    // Each byte is drawn from the system generator in 0 to 255, so each new password gets its own
    // salt.
    for (char& c : salt) c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    // Salt and hash are written in one saveSettings call; when writing fails, the reason goes to
    // error and false is returned.
    return saveSettings(
        [&](QSettings& settings) {
            settings.setValue(kSaltKey, QString::fromLatin1(salt.toHex()));
            settings.setValue(kHashKey, QString::fromLatin1(saltedHash(salt, newPassword).toHex()));
        },
        error);
}

// The checks run in this order and the first failure is returned: "12345" typed twice gives the
// too-short message, not a mismatch.
QString newPasswordProblem(const QString& typed, const QString& again) {
    if (typed != again) return QStringLiteral("两次输入的密码不一致！");
    if (typed.size() < kShortestPassword) return QStringLiteral("密码至少6位！");
    if (typed.trimmed() != typed) return QStringLiteral("密码的开头和结尾不能是空格！");
    return QString();
}

}  // namespace tarvento
