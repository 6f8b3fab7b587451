#pragma once
// The shared password and the administrator's name: settings in the program folder's settings file,
// with the shop's long-standing defaults when the file has none. The password is kept only as a
// salted hash. Logic (no widgets).

#include <QString>

namespace tarvento {

// Where the settings live: set by the start-up to the program folder (tests set their own).
void setSettingsFolder(const QString& programFolder);
// The settings file itself (tarvento.ini in that folder), for the other settings kept there.
QString settingsFilePath();

QString administratorName();                   // default "管理员"
bool passwordMatches(const QString& typed);    // exact comparison with the password setting
void setPassword(const QString& newPassword);  // stores a fresh salted hash

}  // namespace tarvento
