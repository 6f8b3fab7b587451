#include "shell/shop_name.h"

#include <QSettings>

#include "shell/password.h"

namespace tarvento {

namespace {
const char* const kShopNameKey = "店名";
const char* const kDefaultShopName = "Tarvento";
}  // namespace

QString shopName() {
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    const QString name = settings.value(QString::fromUtf8(kShopNameKey)).toString().trimmed();
    return name.isEmpty() ? QString::fromUtf8(kDefaultShopName) : name;
}

void setShopName(const QString& name) {
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    settings.setValue(QString::fromUtf8(kShopNameKey), name);
    settings.sync();
}

}  // namespace tarvento
