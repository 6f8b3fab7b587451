#pragma once
// Reads the file the user chose for an import: an .xlsx workbook's first sheet or a .csv text, by
// its extension and checked against its content. Only that one file is ever read.

#include <QString>

#include "imports/sheet.h"

namespace tarvento {

// Clear messages for files that cannot be imported; the rows when it can be read.
SheetRead readSpreadsheet(const QString& path);

}  // namespace tarvento
