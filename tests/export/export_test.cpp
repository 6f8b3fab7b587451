// Lists out to CSV and xlsx: what goes in comes back (the workbook read back from its zip, the CSV
// parsed back), the quoting and the formula guard, and no file left by a cancel or a failure.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "export/csv_export.h"
#include "export/xlsx_export.h"
#include "support/xlsx_sheet.h"

namespace tarvento {
namespace {

using testing::sheetCells;
using testing::zipEntry;

// Builds the shared fixture: four rows whose cells each test one rule, namely a code with a
// leading zero, a comma inside a name, embedded quotes, a line break, remarks starting with =, -,
// + and @, a date column holding one unpadded date "2026-3-7", and an empty date.
ExportTable salesTable() {
    ExportTable t =
        ExportTable::fromRows(QStringLiteral("销售查询"),
                              {QStringLiteral("序号"), QStringLiteral("货品编码"), QStringLiteral("货品名称"),
                               QStringLiteral("销售价"), QStringLiteral("销售日期"), QStringLiteral("备注")},
                              {{"1", "007", "刹车片", "12.50", "2026-03-05", "=SUM(A1:A9)"},
                               {"2", "A10", "机油,5W-30", "-3", "2026-03-06", "-5 退货"},
                               {"3", "B2", "说\"明\"书", "0.5", "2026-3-7", "+1\n第二行"},
                               {"4", "C3", "滤清器", "100", "", "@home"}});
    // Caption/value pairs. The xlsx test expects them at rows 7 and 8: header row 1, data rows 2
    // to 5, then blank row 6.
    t.totals = {{QStringLiteral("销售货品总数："), QStringLiteral("12")},
                {QStringLiteral("销售总额/利润："), QStringLiteral("1250/310.5")}};
    return t;
}

// RFC 4180 fields of a CSV text (quoted fields may hold commas, quotes and line breaks).
std::vector<QStringList> parseCsv(const QString& text) {
    // Starts with one empty row so rows.back() is always valid. An empty text therefore returns no
    // rows after the pop at the end.
    std::vector<QStringList> rows(1);
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote. The index skips the second one
            // so it cannot close the field.
            if (ch == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (ch == u'"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == u'"') {
            quoted = true;
        } else if (ch == u',') {
            rows.back() << field;
            field.clear();
        } else if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            rows.back() << field;
            field.clear();
            rows.emplace_back();
            ++i;
        } else {
            field += ch;
        }
    }
    if (!field.isEmpty() || !rows.back().isEmpty()) rows.back() << field;
    if (rows.back().isEmpty()) rows.pop_back();
    return rows;
}

TEST(ColumnKinds, NumbersDatesAndTextsByWholeColumns) {
    // Kinds are decided per whole column. Column 0 ("1" to "4") and column 3 ("12.50", "-3",
    // "0.5", "100") are Number, while the single "2026-3-7" turns column 4 into Text.
    const std::vector<ExportKind> kinds = columnKinds(salesTable());
    // 序号 numbers; codes with 007 stay text; a date column with one loose date stays text.
    EXPECT_EQ(kinds, (std::vector<ExportKind>{ExportKind::Number, ExportKind::Text, ExportKind::Text,
                                              ExportKind::Number, ExportKind::Text, ExportKind::Text}));
    // An empty cell does not spoil a Date column, and the leap day 2024-02-29 counts as a real
    // date.
    ExportTable dates = ExportTable::fromRows("t", {"d"}, {{"2026-03-05"}, {""}, {"2024-02-29"}});
    EXPECT_EQ(columnKinds(dates), std::vector<ExportKind>{ExportKind::Date});
    // "2026-02-30" has the right shape but is not a calendar day, so the column stays Text.
    ExportTable badDay = ExportTable::fromRows("t", {"d"}, {{"2026-02-30"}});
    EXPECT_EQ(columnKinds(badDay), std::vector<ExportKind>{ExportKind::Text});
}

TEST(CsvField, QuotingAndFormulaGuard) {
    // Each case gives the cell text, its column kind and the exact field expected.
    struct Case {
        const char* text;
        ExportKind kind;
        const char* written;
    } cases[] = {
        {"plain", ExportKind::Text, "plain"},
        {"a,b", ExportKind::Text, "\"a,b\""},
        {"say \"hi\"", ExportKind::Text, "\"say \"\"hi\"\"\""},
        {"two\nlines", ExportKind::Text, "\"two\nlines\""},
        {"=1+2", ExportKind::Text, "'=1+2"},
        {"+86 138", ExportKind::Text, "'+86 138"},
        {"-x", ExportKind::Text, "'-x"},
        {"@cmd", ExportKind::Text, "'@cmd"},
        {"=HYPERLINK(\"x\",\"y\")", ExportKind::Text, "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
        {"-12.5", ExportKind::Number, "-12.5"},
        {"", ExportKind::Text, ""},
    };
    // On failure, the streamed input text tells which case broke. The HYPERLINK case shows the
    // apostrophe guard is applied first and the quoting after it, so the apostrophe ends up inside
    // the quotes.
    for (const Case& c : cases)
        EXPECT_EQ(csvField(QString::fromUtf8(c.text), c.kind), QString::fromUtf8(c.written)) << c.text;
}

TEST(CsvExport, RoundTripWithByteOrderMark) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.csv");
    const ExportTable t = salesTable();
    ASSERT_EQ(writeCsv(t, path).outcome, ExportResult::Written);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The UTF-8 byte order mark is checked, then cut off with mid(3) before parsing.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const std::vector<QStringList> rows = parseCsv(QString::fromUtf8(bytes.mid(3)));
    // Header plus four data rows and nothing more, so the totals are not written to the CSV.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], t.headers);
    for (int r = 0; r < t.rowCount; ++r) {
        for (int c = 0; c < t.columnCount(); ++c) {
            QString expected = t.cell(r, c);
            // Each remark starts with =, -, + or @, so each gains the apostrophe. The "+1\n第二行"
            // remark also proves that a quoted line break survives the round trip.
            if (c == 5) expected.prepend(u'\'');  // every remark starts like a formula
            EXPECT_EQ(rows[r + 1][c], expected) << r << "," << c;
        }
    }
    EXPECT_EQ(rows[2][3], "-3");  // a number keeps its sign, unguarded
}

TEST(XlsxExport, RoundTripTypedCellsHeaderAndTotals) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.xlsx");
    ASSERT_EQ(writeXlsx(salesTable(), path).outcome, ExportResult::Written);
    const auto cells = sheetCells(path);

    EXPECT_EQ(cells["A1"].value, "序号");
    EXPECT_EQ(cells["F1"].value, "备注");
    // Style 0 is the workbook default, so a non-zero index means the header has its own style, and
    // the equal indexes mean one style for the whole header.
    EXPECT_NE(cells["A1"].style, 0);  // the bold header
    EXPECT_EQ(cells["A1"].style, cells["F1"].style);

    // An empty type attribute is a numeric cell. "inlineStr" marks text written inline.
    EXPECT_EQ(cells["A2"].type, "");  // numbers are numbers
    EXPECT_EQ(cells["A2"].value, "1");
    EXPECT_EQ(cells["D2"].value.toDouble(), 12.5);
    EXPECT_EQ(cells["D3"].value.toDouble(), -3);
    // Different styles because 12.50 is given the two-decimal format, whose "0.00" code is checked
    // at the end of this test.
    EXPECT_NE(cells["D2"].style, cells["D3"].style);  // 12.50 shows two decimals, -3 none
    EXPECT_EQ(cells["B2"].type, "inlineStr");         // the code 007 stays text
    EXPECT_EQ(cells["B2"].value, "007");
    EXPECT_EQ(cells["C3"].value, "机油,5W-30");
    // The text is stored as a string, and no <f> element appears anywhere in the sheet.
    EXPECT_EQ(cells["F2"].value, "=SUM(A1:A9)");  // a text cell, never a formula
    EXPECT_FALSE(zipEntry(path, "xl/worksheets/sheet1.xml").contains("<f>"));
    // E3 is the second data row's date. E5 is the fourth data row's empty date, which writes no
    // cell at all.
    EXPECT_EQ(cells["E3"].value, "2026-03-06");  // the date column holds a loose date, so texts
    EXPECT_FALSE(cells.contains("E5"));          // an empty cell stays empty

    // Totals under a blank row, caption then value.
    EXPECT_FALSE(cells.contains("A6"));
    EXPECT_EQ(cells["A7"].value, "销售货品总数：");
    // The total "12" is written as a number, while "1250/310.5" is only checked for its value.
    EXPECT_EQ(cells["B7"].type, "");
    EXPECT_EQ(cells["B7"].value, "12");
    EXPECT_EQ(cells["A8"].value, "销售总额/利润：");
    EXPECT_EQ(cells["B8"].value, "1250/310.5");

    const QByteArray sheet = zipEntry(path, "xl/worksheets/sheet1.xml");
    // On failure, the first 600 bytes of the sheet XML are printed.
    EXPECT_TRUE(sheet.contains("state=\"frozen\"")) << sheet.left(600).constData();
    EXPECT_TRUE(sheet.contains("<cols>"));  // fitted widths
    // The table title becomes the sheet's name in the workbook part.
    EXPECT_TRUE(zipEntry(path, "xl/workbook.xml").contains("name=\"销售查询\""));
    const QByteArray styles = zipEntry(path, "xl/styles.xml");
    EXPECT_TRUE(styles.contains("<b/>"));
    EXPECT_TRUE(styles.contains("formatCode=\"0.00\""));
}

TEST(XlsxExport, DatesAreRealDays) {
    QTemporaryDir dir;
    const QString path = dir.filePath("d.xlsx");
    ExportTable t = ExportTable::fromRows("销售", {"日期"}, {{"1900-03-01"}, {"2026-03-05"}});
    ASSERT_EQ(writeXlsx(t, path).outcome, ExportResult::Written);
    const auto cells = sheetCells(path);
    // Excel counts 1900-01-01 as 1 and also counts the nonexistent 1900-02-29 as 60, so 1900-03-01
    // is 61. 2026-01-01 is 46023, and adding 63 days gives 46086 for 2026-03-05.
    EXPECT_EQ(cells["A2"].value, "61");  // Excel's day numbers
    EXPECT_EQ(cells["A3"].value, "46086");
    EXPECT_TRUE(zipEntry(path, "xl/styles.xml").contains("formatCode=\"yyyy-mm-dd\""));
}

TEST(SheetName, WhatExcelAccepts) {
    // Each of /, :, [ and ] becomes "_", a 40-character name is cut to 31 characters, and an empty
    // name becomes "Sheet1".
    EXPECT_EQ(sheetName("销售查询"), "销售查询");
    EXPECT_EQ(sheetName("a/b:c[1]"), "a_b_c_1_");
    EXPECT_EQ(sheetName(QString(40, u'x')).size(), 31);
    EXPECT_EQ(sheetName(""), "Sheet1");
}

TEST(SuggestedFileName, ScreenAndDay) {
    // The file name is the cleaned title, a dash, the ISO date, a dot and the extension. "a/b"
    // becomes "a_b".
    EXPECT_EQ(suggestedFileName("销售查询", QDate(2026, 3, 5), "xlsx"), "销售查询-2026-03-05.xlsx");
    EXPECT_EQ(suggestedFileName("a/b", QDate(2026, 3, 5), "csv"), "a_b-2026-03-05.csv");
}

// Cells are produced on demand by a lambda from (row, column). rowCount alone tells the writers
// how many rows to ask for.
ExportTable bigTable(int rows) {
    ExportTable t;
    t.title = "big";
    t.headers = {"n", "text"};
    t.rowCount = rows;
    t.cell = [](int r, int c) { return c == 0 ? QString::number(r) : QStringLiteral("行"); };
    return t;
}

using Writer = ExportResult (*)(const ExportTable&, const QString&, const ExportProgress&);

// Parameterised by the writer function, so each TEST_P below runs once for CSV and once for xlsx.
class EveryWriter : public ::testing::TestWithParam<Writer> {};

TEST_P(EveryWriter, CancelLeavesNoFileAndKeepsTheOldOne) {
    QTemporaryDir dir;
    const QString fresh = dir.filePath("fresh.out");
    int calls = 0;
    // A false return from the progress callback asks to cancel. The first call returns true (calls
    // becomes 1) and the second returns false. Every call also checks that done never exceeds
    // total.
    auto cancelSoon = [&calls](qint64 done, qint64 total) {
        EXPECT_LE(done, total);
        return ++calls < 2;
    };
    EXPECT_EQ(GetParam()(bigTable(20000), fresh, cancelSoon).outcome, ExportResult::Cancelled);
    // A cancelled export to a new path leaves no file there.
    EXPECT_FALSE(QFile::exists(fresh));

    const QString old = dir.filePath("old.out");
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("before");
    f.close();
    // Resets the counter so the second export also cancels at its second progress report.
    calls = 0;
    EXPECT_EQ(GetParam()(bigTable(20000), old, cancelSoon).outcome, ExportResult::Cancelled);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "before");
    // Hidden files are listed too, so a leftover temporary file beside old.out would fail this
    // check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.out"});
}

TEST_P(EveryWriter, FailureIsToldAndLeavesNothing) {
    QTemporaryDir dir;
    // The parent folder does not exist, so the write must fail. An empty callback {} is passed as
    // the progress.
    const QString path = dir.filePath("no such folder/x.out");
    const ExportResult r = GetParam()(bigTable(10), path, {});
    EXPECT_EQ(r.outcome, ExportResult::Failed);
    EXPECT_FALSE(r.error.isEmpty());
    // The folder must stay empty: no output, no temporary file, and no created subfolder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(CsvAndXlsx, EveryWriter, ::testing::Values(&writeCsv, &writeXlsx));

}  // namespace
}  // namespace tarvento
