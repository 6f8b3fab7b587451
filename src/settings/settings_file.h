#pragma once
// The program's settings file, tarvento.ini in the program folder: every setting is read and written
// here by its key ("店名", "backup/keep"), so the screens and the jobs that use a setting agree on
// where it lives.

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace tarvento {

// The stored value, or `fallback` when the file has none.
QVariant readSetting(const QString& key, const QVariant& fallback = {});

// Writes the values together; an invalid QVariant takes the key out of the file. False when the file cannot
// be written (a read-only folder, a full disk); the file then keeps what it held.
bool writeSettings(const std::vector<std::pair<QString, QVariant>>& values);

}  // namespace tarvento
