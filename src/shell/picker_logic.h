#pragma once
// What the picker Fxuanzhe reads: the purpose set by its opener and the names it lists. Logic (no
// widgets); the picker screen shows the results.

#include <QString>
#include <QStringList>
#include <optional>

namespace tarvento {

// The picker's purpose (1 to 4), set by the opener just before it opens the picker; keeps its last
// value for the rest of the run.
int& xuanzhe_leixing();

// Caption of the picker for a purpose; the design caption "选择销售商" outside 1 to 4.
QString pickerCaption(int purpose);
// objectName of the opener's box that receives the chosen name; empty outside 1 to 4.
QString pickerTargetBox(int purpose);

// "查看所有记录": every name of the purpose's table (单位 of the supplier table for 1, 销售商 of the
// dealer table for 2 to 4) in the record set's current order. nullopt when the table is empty or
// the purpose unknown: the list then keeps what it shows.
std::optional<QStringList> pickerAllNames(int purpose);

// The typed filter: the names of the purpose's table that contain the text (character for
// character) or, for text typed as pinyin, have it in their pinyin keys (common/pinyin.h), in the
// record set's current order.
QStringList pickerNamesContaining(int purpose, const QString& trimmedText);

}  // namespace tarvento
