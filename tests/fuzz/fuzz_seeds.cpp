// Writes the fuzz targets' first inputs: a small goods sheet as CSV, as .xlsx bytes and as the
// .xlsx's parts, with shared strings, inline strings, a date style and a formula.
#include <QDir>
#include <QFile>

#include "workbook_parts.h"

namespace {

// Sheet XML that exercises the readers. It has cells with t="s" whose values index kStrings,
// inline strings (one with rich runs and a phonetic rPh), a plain number, a formula with its
// cached value, a date serial styled s="1", a missing row 3, a boolean, a cell without an r
// attribute, and an error cell far out at AA4.
const QByteArray kSheet =
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
    R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr"><is><t>数量</t></is></c><c r="D1" t="s"><v>2</v></c><c r="E1" t="s"><v>3</v></c></row>)"
    R"(<row r="2"><c r="A2" t="s"><v>4</v></c><c r="B2" t="inlineStr"><is><r><t>机油</t></r><rPh><t>ji</t></rPh></is></c><c r="C2"><v>10</v></c><c r="D2"><f>2*6.25</f><v>12.5</v></c><c r="E2" s="1"><v>45292</v></c></row>)"
    R"(<row r="4"><c r="B4" t="b"><v>1</v></c><c t="str"><v>x</v></c><c r="AA4" t="e"><v>#N/A</v></c></row>)"
    R"(</sheetData></worksheet>)";
// Five shared strings with indexes 0 to 4. The last one is split into two runs.
const QByteArray kStrings =
    R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>编码</t></si><si><t>名称</t></si><si><t>进货价</t></si><si><t>进货日期</t></si><si><r><t>A</t></r><r><t>1</t></r></si></sst>)";
// Style index 1 maps to the custom number format 164, a date pattern, which is the style E2 uses.
const QByteArray kStyles =
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;"/></numFmts><cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="164"/></cellXfs></styleSheet>)";

// A file that cannot be opened is skipped without any report. Truncate replaces an earlier seed.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument, the seed root folder, is required. Otherwise the program exits with 2.
    if (argc != 2) return 2;
    const QDir root(QString::fromLocal8Bit(argv[1]));
    // Creates one subfolder per fuzz target. mkpath succeeds on folders that already exist.
    for (const char* target : {"csv", "xlsx", "parts"}) root.mkpath(QString::fromLatin1(target));
    // The CSV seed mixes a byte order mark, CRLF line ends, a quoted comma, a doubled quote, empty
    // cells, and a last line ended by a bare LF.
    write(
        root.filePath("csv/goods.csv"),
        QByteArray(
            "\xEF\xBB\xBF编码,名称,数量,进货价,单位,进货日期\r\nA1,\"机油, 5W\",10,12.5,供应商甲,2024/3/5\r\n"
            "\"B\"\"2\",刹车片,4,80,,\n"));
    write(root.filePath("xlsx/goods.xlsx"),
          tarvento::testing::zipped(tarvento::testing::oneSheetWorkbook(kSheet, kStrings, kStyles)));
    const tarvento::testing::WorkbookParts parts =
        tarvento::testing::oneSheetWorkbook(kSheet, kStrings, kStyles);
    // Lays out the parts as xlsx_parts_fuzz splits them: sheet, shared strings, styles and
    // workbook, each followed by a zero byte. The workbook part comes from the generated parts, so
    // it agrees with the others.
    write(root.filePath("parts/goods.parts"),
          kSheet + '\0' + kStrings + '\0' + kStyles + '\0' + parts.at("xl/workbook.xml"));
    return 0;
}
