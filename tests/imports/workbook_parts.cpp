/*
 * Builds .xlsx packages in memory for the import tests and the fuzz target. oneSheetWorkbook
 * assembles the package relationships, workbook and single sheet as a name-to-bytes map, adding
 * shared strings and styles only when given. zipped turns such a map into zip bytes through a
 * libzip buffer source. workbookOfParts splits fuzz input on zero bytes into those same parts
 * before zipping. The remaining functions return oversized inputs: rows at the farthest column,
 * millions of CSV lines, sixteen million empty shared strings, and rows under a 256-column header.
 */
#include "workbook_parts.h"

#include <zip.h>

#include <QList>

namespace tarvento::testing {

// The sheet is rId1, shared strings rId2 and styles rId3. An empty argument leaves out both the
// part and its relationship, so no relationship ever points at a missing part. Targets are
// relative to xl/.
WorkbookParts oneSheetWorkbook(const QByteArray& sheetXml, const QByteArray& sharedStringsXml,
                               const QByteArray& stylesXml) {
    WorkbookParts parts;
    parts["_rels/.rels"] =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
    parts["xl/workbook.xml"] =
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    QByteArray rels =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)";
    if (!sharedStringsXml.isEmpty()) {
        rels +=
            R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
        parts["xl/sharedStrings.xml"] = sharedStringsXml;
    }
    if (!stylesXml.isEmpty()) {
        rels +=
            R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)";
        parts["xl/styles.xml"] = stylesXml;
    }
    // The closing tag is appended only after any optional relationships have been added to rels.
    parts["xl/_rels/workbook.xml.rels"] = rels + "</Relationships>";
    parts["xl/worksheets/sheet1.xml"] = sheetXml;
    return parts;
}

QByteArray zipped(const WorkbookParts& parts) {
    zip_error_t error;
    zip_error_init(&error);
    // The buffer source starts empty and grows as the archive is written. zip_source_keep adds a
    // reference so the written bytes survive zip_close, and the zip_source_free at the end drops
    // that reference.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    QByteArray bytes;
    if (!buffer) return bytes;
    zip_source_keep(buffer);  // outlives the archive, which is closed into it
    if (zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error)) {
        bool added = true;
        for (const auto& [name, content] : parts) {
            // A freep of 0 means libzip neither copies nor frees content. The bytes must stay
            // alive until zip_close, which they do because parts outlives this call.
            zip_source_t* source =
                zip_source_buffer(zip, content.constData(), zip_uint64_t(content.size()), 0);
            // Once one add fails, added stays false and short-circuits the later zip_file_add
            // calls.
            added = added && source && zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE) >= 0;
        }
        // Reading back requires reopening the buffer. The code seeks to the end to learn the size,
        // then returns to the start. A short read clears the result, so callers see empty bytes
        // rather than a truncated zip.
        if (added && zip_close(zip) == 0 && zip_source_open(buffer) == 0) {
            zip_source_seek(buffer, 0, SEEK_END);
            bytes.resize(qsizetype(zip_source_tell(buffer)));
            zip_source_seek(buffer, 0, SEEK_SET);
            if (zip_source_read(buffer, bytes.data(), zip_uint64_t(bytes.size())) != bytes.size())
                bytes.clear();
            zip_source_close(buffer);
        } else if (!added) {
            // The archive is discarded without writing when any part failed to add.
            zip_discard(zip);
        }
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

QByteArray workbookOfParts(const QByteArray& input) {
    const QList<QByteArray> parts = input.split('\0');
    // QList::value returns an empty array for a missing index, so input with no zero byte becomes
    // a sheet-only workbook. A fourth piece replaces the workbook part, and any piece after the
    // fourth is ignored.
    WorkbookParts workbook = oneSheetWorkbook(parts.value(0), parts.value(1), parts.value(2));
    if (parts.size() > 3) workbook["xl/workbook.xml"] = parts[3];
    return zipped(workbook);
}

namespace {

const QByteArray kSheetStart =
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
const QByteArray kSheetEnd = "</sheetData></worksheet>";

}  // namespace

QByteArray farColumnWorkbook() {
    // Rows without numbers follow one another, so all 6000 are the same bytes and deflate to nothing.
    const QByteArray row = R"(<row><c r="XFD1" t="inlineStr"><is><t>x</t></is></c></row>)";
    return zipped(oneSheetWorkbook(kSheetStart + row.repeated(6000) + kSheetEnd, QByteArray()));
}

QByteArray millionsOfRowsCsv() {
    // The file holds 16 000 000 lines of two bytes each, 32 000 000 bytes in all.
    return QByteArray("x\n").repeated(16'000'000);
}

QByteArray emptyStringsWorkbook() {
    const QByteArray strings = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
                               QByteArray("<si><t></t></si>").repeated(16 << 20) + "</sst>";
    const QByteArray sheet = kSheetStart + R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)" + kSheetEnd;
    return zipped(oneSheetWorkbook(sheet, strings));
}

QByteArray paddedRowsWorkbook() {
    QByteArray header = "<row>";
    // The header cells carry no r attribute, so they fill columns A through IV in order. Each data
    // row's single cell sits at IV, the 256th column, so padding every row to that width would
    // give 20 000 × 256 cells.
    for (int c = 0; c < 256; ++c) header += R"(<c t="inlineStr"><is><t>h</t></is></c>)";
    const QByteArray row = R"(<row><c r="IV1" t="inlineStr"><is><t>x</t></is></c></row>)";
    return zipped(
        oneSheetWorkbook(kSheetStart + header + "</row>" + row.repeated(20000) + kSheetEnd, QByteArray()));
}

}  // namespace tarvento::testing
