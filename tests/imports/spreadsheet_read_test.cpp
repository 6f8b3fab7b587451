// Reading the files an import takes: encodings, CSV quoting, the first sheet of a workbook, and
// files that are not what they claim or try to make the reader do more than read.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "imports/csv_reader.h"
#include "imports/import_plan.h"
#include "imports/spreadsheet_file.h"
#include "imports/text_decoding.h"
#include "imports/xlsx_reader.h"
#include "sheet_files.h"
#include "support/temp_program.h"

using namespace tarvento;
using namespace tarvento::testing;

namespace {

// Keeps only each row's cells and drops its line number, so a whole read can be compared against a
// nested list in one EXPECT_EQ.
QList<QStringList> cellsOf(const SheetRead& read) {
    QList<QStringList> rows;
    for (const SheetRow& r : read.rows) rows << r.cells;
    return rows;
}

// Each call starts a fresh default ReadBudget, so no limit used up by one case carries over into
// the next one.
SheetRead csv(const QString& text) {
    ReadBudget budget;
    return parseCsv(text, budget);
}

TEST(CsvText, StrictUtf8FirstElseGb18030ElseTheLineThatIsNeither) {
    const QString chinese = QStringLiteral("编码,名称\nA1,机油滤清器\n");
    EXPECT_EQ(decodeCsvBytes(chinese.toUtf8()).text, chinese);
    EXPECT_EQ(decodeCsvBytes("\xEF\xBB\xBF" + chinese.toUtf8()).text, chinese);  // the mark is dropped
    EXPECT_EQ(decodeCsvBytes(gb18030(chinese)).text, chinese);
    // A character outside GBK (four bytes in GB18030) comes through as well.
    EXPECT_EQ(decodeCsvBytes(gb18030(QStringLiteral("𠀀号"))).text, QStringLiteral("𠀀号"));
    // 0xFF starts no GB18030 character and no UTF-8 one.
    const DecodedText bad = decodeCsvBytes(gb18030(QStringLiteral("编码\n甲\n乙")) + "\xFF\xFF\n");
    EXPECT_EQ(bad.badLine, 3);
    EXPECT_TRUE(bad.text.isEmpty());
}

TEST(CsvText, QuotedCellsHoldSeparatorsQuotesAndLineBreaks) {
    // The line endings mix CRLF and LF. The ",," line holds only empty cells and yields no row.
    // "last,," yields a row because one of its cells has text, and it keeps its two empty cells.
    const SheetRead read =
        csv(QStringLiteral("a,b,c\r\n\"x, y\",\"say \"\"hi\"\"\",\"two\nlines\"\r\n\r\n,,\nlast,,"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(cellsOf(read),
              (QList<QStringList>{{"a", "b", "c"}, {"x, y", "say \"hi\"", "two\nlines"}, {"last", "", ""}}));
    EXPECT_EQ(read.rows[1].line, 2);
    EXPECT_EQ(read.rows[2].line, 6);  // after the cell with a line break and two empty lines

    // Tabs when the header has more of them than commas.
    EXPECT_EQ(cellsOf(csv(QStringLiteral("编码\t名称\nA1\t1,5\n"))),
              (QList<QStringList>{{"编码", "名称"}, {"A1", "1,5"}}));
    // Cells past the header's width are not kept; empty ones past the column cap do not count.
    const QString far = QString(",").repeated(300);
    // The 300 extra commas give 300 empty header cells. None of them widens the sheet, so the data
    // row's third cell falls outside the header's two columns and is dropped.
    EXPECT_EQ(cellsOf(csv("编码,名称" + far + "\nA1,机油,多余" + far + "\n")),
              (QList<QStringList>{{"编码", "名称"}, {"A1", "机油"}}));
    EXPECT_EQ(csv(QStringLiteral("a,b\n1,\"open\n2,3\n")).error,
              QStringLiteral("第 2 行的引号没有结束，文件无法读取。"));
}

// In the 1900 system, serial 1 is 1900-01-01. Serial 60 is the 29 February that system counts
// although 1900 had none, so it gives empty text. From 61 on the days line up again. A negative
// serial also gives empty text.
TEST(Workbook, SerialNumbersAreDaysOfEitherDateSystem) {
    EXPECT_EQ(serialDateText(1, false), "1900-01-01");
    EXPECT_EQ(serialDateText(59, false), "1900-02-28");
    EXPECT_EQ(serialDateText(60, false), "");  // Excel's 1900-02-29
    EXPECT_EQ(serialDateText(61, false), "1900-03-01");
    // The fraction .75 is a time of day and does not move the date. The 1904 system (true) reaches
    // the same day at a serial 1462 lower: 45356 - 1462 = 43894.
    EXPECT_EQ(serialDateText(45356.75, false), "2024-03-05");
    EXPECT_EQ(serialDateText(43894, true), "2024-03-05");
    EXPECT_EQ(serialDateText(-3, false), "");
}

// Each test gets its own QTemporaryDir, which is removed with the fixture, so file names can
// repeat from test to test.
class Files : public ::testing::Test {
public:
    QString file(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(Files, AFormulaCellReadsAsTheValueExcelSavedAndIsNeverWorkedOut) {
    // Each saved value differs from what its formula would give (=1+1 saved as 7). The read shows
    // 7, so the cached value is taken. Formulas that point at another workbook or a web function
    // are not evaluated either.
    writeXlsx(file("f.xlsx"), {{text("编码"), text("数量"), text("进货价")},
                               {text("A1"), formula("=1+1", 7), formula("=SUM([1]外部!A1:A9)", 3.5)},
                               {text("A2"), formula("=WEBSERVICE(\"http://example.com\")", 0), number(2)}});
    const SheetRead read = readSpreadsheet(file("f.xlsx"));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(cellsOf(read),
              (QList<QStringList>{{"编码", "数量", "进货价"}, {"A1", "7", "3.5"}, {"A2", "0", "2"}}));
}

TEST_F(Files, AWorkbookWhoseSheetOrStringsLiveOutsideTheFileIsNotFollowed) {
    const QByteArray sheet =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>)";
    // The replace calls below rely on excelParts writing exactly this target. QByteArray::replace
    // changes nothing when the text is absent, so a different target would make each case test an
    // unchanged workbook.
    auto parts = excelParts(sheet, R"(<sst><si><t>编码</t></si></sst>)", QByteArray());
    parts["xl/_rels/workbook.xml.rels"].replace("Target=\"/xl/worksheets/sheet1.xml\"",
                                                "Target=\"file:///etc/passwd\" TargetMode=\"External\"");
    writeZip(file("external.xlsx"), parts);
    EXPECT_EQ(readSpreadsheet(file("external.xlsx")).error, "表格的第一个工作表链接到另一个文件，不会读取。");

    // The parts are rebuilt rather than edited again, because the first replace already removed
    // the target text the second one looks for.
    parts = excelParts(sheet, R"(<sst><si><t>编码</t></si></sst>)", QByteArray());
    parts["xl/_rels/workbook.xml.rels"].replace("Target=\"/xl/worksheets/sheet1.xml\"",
                                                "Target=\"../../../etc/passwd\"");
    writeZip(file("climb.xlsx"), parts);
    EXPECT_EQ(readSpreadsheet(file("climb.xlsx")).error,
              "这个文件不是有效的 Excel 表格（.xlsx），无法读取。");
}

TEST_F(Files, FilesThatAreNoSpreadsheetGiveAClearMessage) {
    // The extension decides the reader before the content does. "notes.txt" holds valid CSV and is
    // still refused, and "text.xlsx" holds CSV text but is read as a zip and fails.
    writeBytes(file("empty.csv"), QByteArray());
    writeBytes(file("empty.xlsx"), QByteArray());
    writeBytes(file("blank.csv"), QByteArray("\xEF\xBB\xBF\r\n,,\r\n"));
    writeBytes(file("table.xls"), QByteArray("\xD0\xCF\x11\xE0 old Excel", 14));
    writeBytes(file("notes.txt"), QByteArray("编码,名称\n"));
    writeBytes(file("text.xlsx"), QByteArray("编码,名称\nA1,机油\n"));
    writeBytes(file("broken.xlsx"), QByteArray("PK\x03\x04 then nothing", 20));
    writeBytes(file("binary.csv"), QByteArray("\x89PNG\r\n\x1A\n\xFF\xFE\x00", 11));
    const std::vector<std::pair<QString, QString>> cases = {
        {"empty.csv", "文件是空的，没有可导入的数据。"},
        {"empty.xlsx", "文件是空的，没有可导入的数据。"},
        {"blank.csv", "文件是空的，没有可导入的数据。"},
        {"table.xls", "只能导入 Excel 表格（.xlsx）或 CSV 文件（.csv）。"},
        {"notes.txt", "只能导入 Excel 表格（.xlsx）或 CSV 文件（.csv）。"},
        {"text.xlsx", "这个文件不是有效的 Excel 表格（.xlsx），无法读取。"},
        {"broken.xlsx", "这个文件不是有效的 Excel 表格（.xlsx），无法读取。"},
        {"binary.csv", "文件第 3 行的文字既不是 UTF-8 也不是 GB18030（GBK）编码，无法读取。"},
        {"missing.csv", "无法打开文件：missing.csv"},
    };
    // "missing.csv" is never written, so its message shows that an open failure names only the
    // file, not the directory.
    for (const auto& [name, message] : cases)
        EXPECT_EQ(readSpreadsheet(file(name)).error, message) << name.toStdString();
}

// The reader keeps the 10 000-character name whole, so length limits apply only when planning.
// plan.rows[0] is the first data row, because the header is not a plan row. Only that row is
// refused, and the next one still imports.
TEST_F(Files, ALongCellIsReadAndTheRowRefusedAndASheetWithoutHeadersIsNotPlanned) {
    TempProgram program;
    program.openStore();
    const QString huge(10000, QChar(u'长'));
    writeXlsx(file("long.xlsx"), {{text("编码"), text("名称"), text("数量"), text("进货价")},
                                  {text("A1"), text(huge), number(1), number(2)},
                                  {text("A2"), text("短"), number(1), number(2)}});
    const SheetRead read = readSpreadsheet(file("long.xlsx"));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.rows[1].cells[1], huge);
    ImportPlan plan;
    ASSERT_TRUE(startPlan(ImportKind::Goods, read, &plan));
    EXPECT_EQ(plan.rows[0].verdict, RowVerdict::Refuse);
    EXPECT_EQ(plan.rows[0].reason, "名称超过 255 个字符");
    EXPECT_EQ(plan.rows[1].verdict, RowVerdict::Import);

    // Rows of data with no header naming any field.
    writeBytes(file("noheader.csv"), QByteArray("A1,机油,5,10\nA2,刹车片,1,80\n"));
    // No header cell names a field, so startPlan returns false and no plan is made.
    EXPECT_FALSE(startPlan(ImportKind::Goods, readSpreadsheet(file("noheader.csv")), &plan));
    program.closeStore();
}

TEST(Columns, HeaderNamesAndTheirSynonymsFindTheirFields) {
    // The result has one entry per header in the same order, with kNoField where nothing matches.
    // " 品 名 " still finds the name field despite its inner and outer blanks.
    EXPECT_EQ(matchColumns(ImportKind::Goods,
                           {"货号", " 品 名 ", "期初数量", "成本价", "备注", "适用范围", "日期", "付款"}),
              (std::vector<int>{goods::Code, goods::Name, goods::Quantity, goods::Price, kNoField,
                                goods::Model, goods::Date, goods::Payment}));
    // A field's own name wins over a synonym that comes first; a second column naming it fills nothing.
    EXPECT_EQ(matchColumns(ImportKind::Goods, {"编号", "编码", "名称", "名称"}),
              (std::vector<int>{kNoField, goods::Code, goods::Name, kNoField}));
    EXPECT_EQ(matchColumns(ImportKind::Dealers, {"客户", "资料"}),
              (std::vector<int>{dealers::Name, dealers::Details}));
    EXPECT_EQ(matchColumns(ImportKind::Suppliers, {"电话", "名称", "编号", "地址"}),
              (std::vector<int>{suppliers::Phone, suppliers::Name, suppliers::Code, suppliers::Address}));
    // Given only the code and name fields, the two other required goods fields are reported by
    // their header names.
    EXPECT_EQ(missingFields(ImportKind::Goods, {goods::Code, goods::Name}), (QStringList{"数量", "进货价"}));
    // The import list's own columns, in a file made from it, never fill a field, even by the user's
    // choice of a name that would match.
    EXPECT_EQ(matchColumns(ImportKind::Dealers, {"行号", "销售商", "可否导入", "原因"}),
              (std::vector<int>{kNoField, dealers::Name, kNoField, kNoField}));
}

}  // namespace
