#pragma once
// Collects a sheet's rows as a reader finds them, within the reading budget: blank rows are
// dropped, the first non-empty row is the header and sets the width, and every later row is cut to
// that width, so no row is ever padded past the columns an import can use.

#include <QStringList>

#include "imports/read_budget.h"
#include "imports/sheet.h"

namespace tarvento {

class SheetRows {
public:
    SheetRows(ReadBudget& budget, SheetRead* read) : budget_(budget), read_(read) {}

    // Whether a cell at this 0-based column is kept: within the header's width once the header is
    // known; before it, within the column cap. Past the cap an empty cell is dropped (a CSV saved
    // from a sheet with a stray far cell has separators up to it on every line) and a filled one
    // refuses the file.
    bool keeps(qsizetype column, bool empty = false) const;
    // A row as read (cells past the width are dropped here too).
    void add(int line, QStringList cells);

private:
    ReadBudget& budget_;
    SheetRead* read_;
    qsizetype width_ = -1;  // the header's, once it was read
};

}  // namespace tarvento
