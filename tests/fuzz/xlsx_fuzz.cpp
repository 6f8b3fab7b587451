// The bytes of an .xlsx as they come: the zip itself damaged, truncated or stitched together.
#include <cstddef>
#include <cstdint>

#include "imports/spreadsheet_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarvento::readSpreadsheetBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                                   tarvento::SheetFormat::Xlsx);
    return 0;
}
