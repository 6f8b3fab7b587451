/*
 * Applies the header's width to each row a reader hands over: keeps() filters cells as they are
 * read, add() trims and stores the row, and both charge the shared ReadBudget.
 */
#include "imports/sheet_rows.h"

namespace tarvento {

namespace {

// Counts up to the last cell with non-blank text, so {"a", "", " "} gives 1.
qsizetype filledWidth(const QStringList& cells) {
    qsizetype width = cells.size();
    while (width > 0 && cells[width - 1].trimmed().isEmpty()) --width;
    return width;
}

}  // namespace

bool SheetRows::keeps(qsizetype column, bool empty) const {
    if (width_ >= 0) return column < width_;
    if (empty && column >= budget_.limits().columns) return false;
    budget_.checkWidth(column + 1);
    return true;
}

void SheetRows::add(int line, QStringList cells) {
    if (width_ >= 0 && cells.size() > width_) cells.resize(width_);
    const qsizetype filled = filledWidth(cells);
    if (filled == 0) return;
    budget_.countRow();
    // Only the first non-empty row gets here; later rows keep their trailing blanks up to the
    // width.
    if (width_ < 0) {
        budget_.checkWidth(filled);
        width_ = filled;
        cells.resize(filled);
    }
    budget_.countHeldCells(cells.size());
    for (const QString& c : cells) budget_.countText(c.size());
    read_->rows.push_back({line, std::move(cells)});
}

}  // namespace tarvento
