#pragma once
// The refused rows of an import as a file to put right and import again: the sheet's own columns
// under its own header names, the reason last. The columns the import list adds (行号, 可否导入,
// 原因) are left out of it, so a file that went round before does not gather them twice, and the
// reason column is never imported as data.

#include <QString>

#include "export/export_table.h"
#include "imports/import_plan.h"

namespace tarvento {

ExportTable refusedRowsTable(const ImportPlan& plan);

// As an Excel workbook, or as CSV when the path ends in .csv.
ExportResult writeRefusedRows(const ImportPlan& plan, const QString& path);

}  // namespace tarvento
