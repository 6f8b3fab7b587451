// A workbook's XML parts mutated and then zipped with valid checksums, so the mutations reach the
// XML readers instead of stopping at the zip. The input holds the parts one after another, each
// ended by a zero byte: the sheet, the shared strings, the styles, the workbook.
#include <cstddef>
#include <cstdint>

#include "imports/spreadsheet_file.h"
#include "workbook_parts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    tarvento::readSpreadsheetBytes(tarvento::testing::workbookOfParts(input), tarvento::SheetFormat::Xlsx);
    return 0;
}
