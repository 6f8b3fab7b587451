#pragma once
// The first sheet of an .xlsx workbook: a zip of XML parts, read with libzip and QXmlStreamReader.
//
// Cells read as texts: shared and inline strings as written; numbers in their general form; a number
// whose cell format is a date (a serial day count) as "yyyy-mm-dd"; booleans as TRUE/FALSE. A
// formula is never worked out: its cell reads as the value Excel saved with it, or empty when none
// was saved. Only the parts the workbook's own relationships name inside the zip are read: a
// relationship that points outside the file (an external link) or outside the zip is refused.

#include <QString>

#include "imports/read_budget.h"
#include "imports/sheet.h"

namespace tarvento {

// Every part is read as it inflates, within the budget: throws ReadTooLarge past a cap (a part's
// inflated size, the cells and shared strings, the text, the rows, the header's width) and
// ReadCancelled on a cancel.
SheetRead readXlsxFile(const QString& path, ReadBudget& budget);
SheetRead readXlsxBytes(const QByteArray& bytes, ReadBudget& budget);

// A spreadsheet serial day count as "yyyy-mm-dd" (Excel's 1900 system, with its phantom
// 1900-02-29, or the 1904 system); the time of day is dropped. Empty when it is no date.
QString serialDateText(double serial, bool date1904);

}  // namespace tarvento
