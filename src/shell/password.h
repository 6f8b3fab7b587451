#pragma once
// The shared password and the administrator's name: settings in the program folder's settings file,
// with the shop's long-standing defaults when the file has none. The password is kept only as a
// salted hash. Logic (no widgets).

#include <QString>

namespace tarvento {

// Where the settings live: set by the start-up to the program folder (tests set their own).
void setSettingsFolder(const QString& programFolder);
// The settings file itself (tarvento.ini in that folder), for the other settings kept beside these.
QString settingsFilePath();

inline const QString kAdministratorNameKey = QStringLiteral("administrator/name");
inline const QString kDefaultAdministratorName = QStringLiteral("管理员");

QString administratorName();                 // default "管理员"
bool passwordMatches(const QString& typed);  // exact comparison with the password setting
// Stores a fresh salted hash, written out at once. False with the reason (Chinese) when the settings
// file cannot be written; the password is then unchanged.
bool setPassword(const QString& newPassword, QString* error = nullptr);

// Why a new password typed twice cannot be taken ("" when it can): the two differ, it is shorter
// than six characters, or it begins or ends with a blank (the login trims what is typed, so such a
// password could never log in).
QString newPasswordProblem(const QString& typed, const QString& again);

}  // namespace tarvento
