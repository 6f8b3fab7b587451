#pragma once
// CSV as RFC 4180 writes it, with commas or tabs between the cells: a cell in double quotes may
// hold the separator, line breaks and doubled quotes. The separator is the one the header line
// uses more (outside quotes). Rows with nothing in any cell are dropped; cells past the header's
// width are not kept. Throws ReadTooLarge past a cap of the budget, ReadCancelled on a cancel.

#include <QString>

#include "imports/read_budget.h"
#include "imports/sheet.h"

namespace tarvento {

SheetRead parseCsv(const QString& text, ReadBudget& budget);

}  // namespace tarvento
