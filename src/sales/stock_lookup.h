#pragma once
// What the sales screen's article-code box looks up in the stock summary: the suggestion list and
// the stock line of the article whose code the box holds.

#include <QString>
#include <QStringList>
#include <optional>

namespace tarvento {

// Codes of the stock summary, in its current order, that contain the text anywhere (case counts).
QStringList codeSuggestions(const QString& trimmedText);

// The stock line (编码, 名称, 库存均价, 库存量, 车型) of the first article whose 编码 equals the box
// text exactly (not trimmed, case counts), leaving rs_zonghui on that article; nullopt when none.
std::optional<QStringList> stockLineOf(const QString& boxText);

}  // namespace tarvento
