/*
 * Implements ReadBudget's counters. Each count call adds to a running total and throws
 * ReadTooLarge, with a reason for the user, as soon as that total passes its cap, so a reader
 * stops mid-file. Cells met and held cells are two totals capped by the same cells limit, and each
 * shared string also counts as a cell.
 */
#include "imports/read_budget.h"

namespace tarvento {

QString tooLargeText(const QString& why) {
    return QStringLiteral("文件过大或格式异常，无法导入（%1）。").arg(why);
}

void ReadBudget::countRow() {
    // The cap itself is allowed: with rows at 100000, the 100001st row throws.
    if (++rows_ > limits_.rows) throw ReadTooLarge{QStringLiteral("行数超过 %1").arg(limits_.rows)};
}

void ReadBudget::countCell() {
    if (++cells_ > limits_.cells) throw ReadTooLarge{QStringLiteral("单元格超过 %1 个").arg(limits_.cells)};
}

void ReadBudget::countHeldCells(qsizetype cells) {
    heldCells_ += cells;
    if (heldCells_ > limits_.cells) throw ReadTooLarge{QStringLiteral("单元格超过 %1 个").arg(limits_.cells)};
}

void ReadBudget::countSharedString() {
    countCell();
    if (++sharedStrings_ > limits_.sharedStrings)
        throw ReadTooLarge{QStringLiteral("共享字符串超过 %1 个").arg(limits_.sharedStrings)};
}

void ReadBudget::countText(qsizetype chars) {
    text_ += chars;
    if (text_ > limits_.textChars)
        throw ReadTooLarge{QStringLiteral("文字超过 %1 个字符").arg(limits_.textChars)};
}

void ReadBudget::checkWidth(qsizetype columns) const {
    if (columns > limits_.columns) throw ReadTooLarge{QStringLiteral("列数超过 %1").arg(limits_.columns)};
}

void ReadBudget::tick(qint64 done, qint64 total) {
    // The callback runs the event loop; a few thousand cells between calls keep it cheap.
    if (!progress_ || (++ticks_ & 0xFFF) != 0) return;
    if (!progress_(done, total)) throw ReadCancelled{};
}

}  // namespace tarvento
