#pragma once
// Workbooks made from their XML parts, zipped in memory with libzip (so every checksum is right):
// for the hostile files of the reading tests and the benchmark, and for the fuzz target that
// mutates a workbook's parts rather than its zip.

#include <QByteArray>
#include <map>
#include <string>

namespace tarvento::testing {

using WorkbookParts = std::map<std::string, QByteArray>;

// The relationships and workbook around one sheet, its shared strings and its styles (empty: none).
WorkbookParts oneSheetWorkbook(const QByteArray& sheetXml, const QByteArray& sharedStringsXml,
                               const QByteArray& stylesXml = QByteArray());

// The parts fuzz target's input as a workbook: the sheet, the shared strings, the styles and the
// workbook part one after another, each ended by a zero byte (missing ones as oneSheetWorkbook has
// them), zipped.
QByteArray workbookOfParts(const QByteArray& input);

// The parts as a zip file's bytes; empty when libzip fails.
QByteArray zipped(const WorkbookParts& parts);

// The three shapes of file that once took all memory: a 1.4 KB workbook of 6000 rows each with one
// cell at column XFD, a 32 MB CSV of 16 million one-character rows, and a workbook of a few hundred
// kilobytes whose shared strings inflate to 256 MB of empty items.
QByteArray farColumnWorkbook();
QByteArray millionsOfRowsCsv();
QByteArray emptyStringsWorkbook();
// And one that would pad its rows to the header's width instead: 256 header columns, then 20 000
// rows each with one cell in the last of them.
QByteArray paddedRowsWorkbook();

}  // namespace tarvento::testing
