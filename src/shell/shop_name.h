#pragma once
// The shop's name on printouts: the setting 店名 in tarvento.ini, "Tarvento" when it has none.

#include <QString>

namespace tarvento {

inline const QString kShopNameKey = QStringLiteral("店名");
inline const QString kDefaultShopName = QStringLiteral("Tarvento");

QString shopName();
void setShopName(const QString& name);

}  // namespace tarvento
