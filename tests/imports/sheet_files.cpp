/*
 * Builds the spreadsheet files the import tests read. XlsxCell values made by text, number, date
 * and formula are written as a real workbook by writeXlsx through libxlsxwriter. excelParts wraps
 * a hand-written sheet, with optional shared strings and styles, in a package whose listed first
 * sheet is not the lowest relationship id, and writeZip packs those parts with libzip. gb18030
 * re-encodes text through ICU, and writeBytes puts raw bytes in a file.
 */
#include "sheet_files.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <QDate>
#include <QFile>
#include <list>

namespace tarvento::testing {

// Each helper fills only the fields its kind uses; a formula keeps its saved result in number.
XlsxCell text(const QString& t) {
    return {XlsxCell::Text, t, 0};
}
XlsxCell number(double n) {
    return {XlsxCell::Number, QString(), n};
}
XlsxCell date(const QString& d) {
    return {XlsxCell::Date, d, 0};
}
XlsxCell formula(const QString& f, double saved) {
    return {XlsxCell::Formula, f, saved};
}

void writeXlsx(const QString& path, const XlsxRows& rows) {
    lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
    ASSERT_NE(workbook, nullptr);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* dateFormat = workbook_add_format(workbook);
    format_set_num_format(dateFormat, "yyyy-mm-dd");
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const XlsxCell& cell = rows[r][c];
            const auto row = lxw_row_t(r);
            const auto col = lxw_col_t(c);
            switch (cell.kind) {
                case XlsxCell::Text:
                    // An empty text writes nothing, so the cell is absent from the sheet rather
                    // than empty.
                    if (!cell.text.isEmpty())
                        worksheet_write_string(sheet, row, col, cell.text.toUtf8().constData(), nullptr);
                    break;
                case XlsxCell::Number:
                    worksheet_write_number(sheet, row, col, cell.number, nullptr);
                    break;
                case XlsxCell::Date: {
                    const QDate d = QDate::fromString(cell.text, Qt::ISODate);
                    // Midnight: only the date part matters.
                    lxw_datetime when = {d.year(), d.month(), d.day(), 0, 0, 0};
                    // dateFormat gives the cell a date number format, so it is stored as a date
                    // serial.
                    worksheet_write_datetime(sheet, row, col, &when, dateFormat);
                    break;
                }
                case XlsxCell::Formula:
                    // The saved result is stored with the formula, so a reader that does not
                    // calculate still sees a value.
                    worksheet_write_formula_num(sheet, row, col, cell.text.toUtf8().constData(), nullptr,
                                                cell.number);
                    break;
            }
        }
    }
    // workbook_close writes the file; any error fails the calling test.
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
}

void writeZip(const QString& path, const std::map<QString, QByteArray>& parts) {
    int error = 0;
    // ZIP_TRUNCATE replaces any file already at the path.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, bytes] : parts) {
        // The buffer is neither copied nor freed by libzip, as the free flag is 0.
        zip_source_t* source = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        ASSERT_GE(zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(zip), 0);  // the buffers are read here, while `parts` still holds them
}

std::map<QString, QByteArray> excelParts(const QByteArray& sheetXml, const QByteArray& sharedStringsXml,
                                         const QByteArray& stylesXml) {
    std::map<QString, QByteArray> parts;
    parts["[Content_Types].xml"] =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>)";
    parts["_rels/.rels"] =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
    // Excel names the sheets in workbook order, but their relationship ids need not follow it.
    parts["xl/workbook.xml"] =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><workbookPr/><sheets><sheet name="库存" sheetId="1" r:id="rId3"/><sheet name="说明" sheetId="2" r:id="rId1"/></sheets></workbook>)";
    // Sheet 库存 points at sheet1 through an absolute target and 说明 at sheet2 through a relative
    // one. A reader that took rId1 or the lowest id would read sheet2, whose single cell is not
    // data.
    QByteArray rels =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet1.xml"/><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/>)";
    // The shared-strings and styles relationships, rId4 and rId5, are listed only when their parts
    // are given, matching the parts added below.
    if (!sharedStringsXml.isEmpty())
        rels +=
            R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
    if (!stylesXml.isEmpty())
        rels +=
            R"(<Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)";
    parts["xl/_rels/workbook.xml.rels"] = rels + "</Relationships>";
    parts["xl/worksheets/sheet1.xml"] = sheetXml;
    parts["xl/worksheets/sheet2.xml"] =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>不是第一个工作表</t></is></c></row></sheetData></worksheet>)";
    if (!sharedStringsXml.isEmpty()) parts["xl/sharedStrings.xml"] = sharedStringsXml;
    if (!stylesXml.isEmpty()) parts["xl/styles.xml"] = stylesXml;
    return parts;
}

QByteArray gb18030(const QString& text) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("GB18030", &status);
    // Four bytes per UTF-16 unit covers GB18030's longest output per character, with four bytes to
    // spare.
    QByteArray bytes(text.size() * 4 + 4, Qt::Uninitialized);
    const int32_t length =
        ucnv_fromUChars(converter, bytes.data(), int32_t(bytes.size()),
                        reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), &status);
    ucnv_close(converter);
    // The status is checked only after the converter is closed; a failed open leaves an error here
    // too.
    EXPECT_TRUE(U_SUCCESS(status));
    // Shrinks the buffer to the bytes actually written.
    bytes.resize(length);
    return bytes;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Truncate drops any earlier content at the path.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

}  // namespace tarvento::testing
