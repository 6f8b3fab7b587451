#pragma once
// The import screen (导入数据), opened from the back office.

#include <QString>
#include <functional>

#include "imports/read_budget.h"
#include "imports/sheet.h"

namespace tarvento {

void registerImportScreen();

// How the screen reads the chosen file: readSpreadsheet unless a test puts in a reader that fails
// as a real reading can (memory running out, a broken file); empty: back to readSpreadsheet.
using ImportFileReader = std::function<SheetRead(const QString& path, const ReadProgress& progress)>;
void setImportFileReader(ImportFileReader reader);

}  // namespace tarvento
