/*
 * Reads and writes keys of the INI file at settingsFilePath(). Each call opens its own QSettings,
 * so a read sees what earlier writes synced.
 */
#include "settings/settings_file.h"

#include <QSettings>

#include "shell/password.h"

namespace tarvento {

QVariant readSetting(const QString& key, const QVariant& fallback) {
    const QSettings settings(settingsFilePath(), QSettings::IniFormat);
    return settings.value(key, fallback);
}

bool writeSettings(const std::vector<std::pair<QString, QVariant>>& values) {
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    if (!settings.isWritable()) return false;
    for (const auto& [key, value] : values) {
        if (value.isValid())
            settings.setValue(key, value);
        else
            settings.remove(key);
    }
    settings.sync();
    // sync() flushes the changes, and status() then reports any access or format error from that
    // write.
    return settings.status() == QSettings::NoError;
}

}  // namespace tarvento
