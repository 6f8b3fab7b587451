#pragma once
// Reads the file the user chose for an import: an .xlsx workbook's first sheet or a .csv text, by
// its extension and checked against its content. Only that one file is ever read, within the
// reading budget (imports/read_budget.h): a file past a cap is refused with a clear message.

#include <QByteArray>
#include <QString>

#include "imports/read_budget.h"
#include "imports/sheet.h"

namespace tarvento {

// Clear messages for files that cannot be imported; the rows when it can be read. The progress
// callback is called now and then while the file is read; when it cancels, the read is `cancelled`.
SheetRead readSpreadsheet(const QString& path, const ReadProgress& progress = {},
                          const ReadLimits& limits = {});

enum class SheetFormat { Csv, Xlsx };
// The same reading over a file's bytes in memory.
SheetRead readSpreadsheetBytes(const QByteArray& bytes, SheetFormat format, const ReadLimits& limits = {});

}  // namespace tarvento
