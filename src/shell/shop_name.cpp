/*
 * Reads and writes the 店名 setting; a missing or all-blank value reads as kDefaultShopName, and
 * writes go through saveSettings, which keeps the file's note.
 */
#include "shell/shop_name.h"

#include <QSettings>

#include "shell/password.h"
#include "shell/settings_file.h"

namespace tarvento {

QString shopName() {
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    const QString name = settings.value(kShopNameKey).toString().trimmed();
    return name.isEmpty() ? kDefaultShopName : name;
}

void setShopName(const QString& name) {
    saveSettings([&](QSettings& settings) { settings.setValue(kShopNameKey, name); });
}

}  // namespace tarvento
