// CSV bytes as a shop's file might hold them: any encoding, any quoting, any size up to the cap.
#include <cstddef>
#include <cstdint>

#include "imports/spreadsheet_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarvento::readSpreadsheetBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                                   tarvento::SheetFormat::Csv);
    return 0;
}
