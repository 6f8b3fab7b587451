#include "shell/password.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QSettings>

namespace tarvento {

namespace {

// The shop's long-standing defaults, used while the settings file holds no values of its own.
const char* const kDefaultAdministrator = "管理员";
const char* const kDefaultPassword = "580297";

const char* const kNameKey = "administrator/name";
const char* const kSaltKey = "password/salt";
const char* const kHashKey = "password/hash";

QString& settingsFolder() {
    static QString folder;
    return folder;
}

QString settingsFile() {
    return settingsFilePath();
}

QByteArray saltedHash(const QByteArray& salt, const QString& password) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(salt);
    h.addData(password.toUtf8());
    return h.result();
}

}  // namespace

void setSettingsFolder(const QString& programFolder) {
    settingsFolder() = programFolder;
}

QString settingsFilePath() {
    QString folder = settingsFolder();
    if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath();
    return QDir(folder).filePath(QStringLiteral("tarvento.ini"));
}

QString administratorName() {
    QSettings settings(settingsFile(), QSettings::IniFormat);
    const QString name = settings.value(kNameKey).toString();
    return name.isEmpty() ? QString::fromUtf8(kDefaultAdministrator) : name;
}

bool passwordMatches(const QString& typed) {
    QSettings settings(settingsFile(), QSettings::IniFormat);
    const QByteArray salt = QByteArray::fromHex(settings.value(kSaltKey).toByteArray());
    const QByteArray hash = QByteArray::fromHex(settings.value(kHashKey).toByteArray());
    if (hash.isEmpty()) return typed == QString::fromUtf8(kDefaultPassword);
    return saltedHash(salt, typed) == hash;
}

void setPassword(const QString& newPassword) {
    QByteArray salt(16, '\0');
    for (char& c : salt) c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(kSaltKey, QString::fromLatin1(salt.toHex()));
    settings.setValue(kHashKey, QString::fromLatin1(saltedHash(salt, newPassword).toHex()));
    settings.sync();
}

}  // namespace tarvento
