#pragma once
// A table as an Excel workbook (libxlsxwriter): one sheet named after the screen, a bold frozen
// header row, numbers as numbers with the decimals the list shows, dates as real dates shown
// yyyy-mm-dd, texts as texts, fitted column widths, and the screen's totals under the rows. Big
// lists stream through the library's constant-memory mode. Written into a temporary file beside the
// target that replaces it only when the workbook is complete.

#include "export/export_table.h"

namespace tarvento {

ExportResult writeXlsx(const ExportTable& table, const QString& path, const ExportProgress& progress = {});

// The sheet name Excel accepts for a title: at most 31 characters, none of []:*?/\ .
QString sheetName(const QString& title);

}  // namespace tarvento
