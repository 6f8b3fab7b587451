// Bringing rows in again: the refused rows put right and imported a second time land once beside the
// good ones, the very same file imported twice lands once unless the user ticks rows back in, and
// opening stock of an article that already has stock is caught the same way.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "imports/import_books.h"
#include "imports/refused_rows.h"
#include "imports/spreadsheet_file.h"
#include "sheet_files.h"
#include "store/store.h"
#include "support/books.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

using namespace tarvento;
using namespace tarvento::testing;

namespace {

const QStringList kHeader{"编码", "名称", "数量", "进货价", "单位", "进货日期"};

// Three good rows and nine refused ones, each with the mend a shop owner would make in Excel.
struct SheetLine {
    QStringList cells;
    QStringList mended;  // empty: a good row
};
const std::vector<SheetLine> kSheet = {
    {{"G1", "机油", "8", "12.5", "供应商甲", ""}, {}},
    {{"", "无码货", "2", "3", "", ""}, {"N1", "无码货", "2", "3", "", ""}},
    {{"BP-01", "刹车片", "15", "80", "", "2026-05-20"}, {}},
    {{"D4", "滤芯", "abc", "5", "", ""}, {"D4", "滤芯", "5", "5", "", ""}},
    {{"D5", "雨刮", "0", "5", "", ""}, {"D5", "雨刮", "2", "5", "", ""}},
    {{"D6", "灯泡", "1.5", "2", "", ""}, {"D6", "灯泡", "3", "2", "", ""}},
    {{"D7", "", "3", "4", "", ""}, {"D7", "喇叭", "3", "4", "", ""}},
    {{"C3", "火花塞", "4", "7", "供应商乙", ""}, {}},
    {{"D8", "皮带", "2", "免费", "", ""}, {"D8", "皮带", "2", "0", "", ""}},
    {{"D9", "火花塞B", "2", "-3", "", ""}, {"D9", "火花塞B", "2", "3", "", ""}},
    {{"D10", "轮胎", "4", "300", "", "2026-13-45"}, {"D10", "轮胎", "4", "300", "", "2026-05-30"}},
    {{"D11", "刹车片", "6", "70", "", ""}, {"D11", "后刹车片", "6", "70", "", ""}},
};

XlsxRows xlsxOf(const QStringList& header, const std::vector<QStringList>& rows) {
    XlsxRows out(1);
    for (const QString& h : header) out[0].push_back(text(h));
    for (const QStringList& r : rows) {
        out.emplace_back();
        for (const QString& c : r) out.back().push_back(text(c));
    }
    return out;
}

std::vector<QStringList> sheetRows() {
    std::vector<QStringList> rows;
    for (const SheetLine& l : kSheet) rows.push_back(l.cells);
    return rows;
}

class ImportAgain : public ::testing::Test {
public:
    void SetUp() override {
        program.openStore();
        setNow(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    }
    void TearDown() override {
        setNow(QDateTime());
        program.closeStore();
    }
    QString file(const QString& name) const { return files.filePath(name); }

    // Reads and plans a file as the screen does.
    void planFile(const QString& path, ImportKind kind = ImportKind::Goods) {
        const SheetRead read = readSpreadsheet(path);
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        ASSERT_TRUE(startPlan(kind, read, &plan));
        plan.source = QFileInfo(path).fileName();
    }
    QString importPlanned() {
        prompts.clear();
        tellImportOutcome(runImport(&plan, {}));
        return prompts.messages().join("|");
    }
    static double stockOf(const QString& code) {
        RecordSet& zonghui = store().rs_zonghui();
        return findRow(zonghui, "编码", code) ? zonghui.number("库存量") : -1;
    }
    QStringList reasons() const {
        QStringList out;
        for (const PlannedRow& r : plan.rows) out << r.reason;
        return out;
    }

    TempProgram program;
    QTemporaryDir files;
    ScriptedPrompts prompts;
    ImportPlan plan;
};

TEST_F(ImportAgain, TheRefusedRowsExportedPutRightAndImportedLandBesideTheGoodOnesOnce) {
    writeXlsx(file("期初.xlsx"), xlsxOf(kHeader, sheetRows()));
    planFile(file("期初.xlsx"));
    EXPECT_EQ(importPlanned(), "导入完成：导入 3 行，拒绝 9 行，跳过 0 行。");
    for (const PlannedRow& r : plan.rows)
        EXPECT_EQ(verdictText(r.verdict), r.reason.isEmpty() ? "已导入" : "拒绝") << r.line;

    // The export holds only the refused rows, in the sheet's columns, each with its reason last.
    ASSERT_EQ(writeRefusedRows(plan, file("拒绝.xlsx")).outcome, ExportResult::Written);
    const SheetRead refused = readSpreadsheet(file("拒绝.xlsx"));
    ASSERT_TRUE(refused.ok());
    EXPECT_EQ(refused.rows[0].cells, kHeader + QStringList{"原因"});
    ASSERT_EQ(refused.rows.size(), 10u);
    std::vector<QStringList> mended;
    size_t next = 0;
    for (const SheetLine& l : kSheet) {
        if (l.mended.isEmpty()) continue;
        const QStringList& out = refused.rows[++next].cells;
        EXPECT_EQ(out.mid(0, 2), l.cells.mid(0, 2));
        EXPECT_FALSE(out.value(6).isEmpty());
        // Only the wrong cells are put right; the reason stays in its column.
        mended.push_back(l.mended + QStringList{out.value(6)});
    }
    writeXlsx(file("改正.xlsx"), xlsxOf(kHeader + QStringList{"原因"}, mended));
    planFile(file("改正.xlsx"));
    EXPECT_EQ(plan.suspected, 0);
    EXPECT_EQ(importPlanned(), "导入完成：导入 9 行，拒绝 0 行，跳过 0 行。");

    EXPECT_EQ(store().rs_ruku().recordCount(), 12);
    EXPECT_EQ(stockOf("G1"), 8);
    EXPECT_EQ(stockOf("BP-01"), 15);
    EXPECT_EQ(stockOf("D11"), 6);
    // The reason never went into the books.
    for (const QString& row : rowsOf(store().rs_ruku()) + rowsOf(store().rs_zonghui()))
        EXPECT_FALSE(row.contains("为空") || row.contains("不是")) << row.toStdString();
}

TEST_F(ImportAgain, TheSameFileAgainLandsNothingTwiceUnlessTickedBackIn) {
    const std::vector<QStringList> good = {{"G1", "机油", "8", "12.50", "供应商甲", ""},
                                           {"BP-01", "刹车片", "15", "80", "", ""},
                                           {"C3", "火花塞", "4", "7", "供应商乙", ""}};
    writeBytes(file("货.csv"), (kHeader.join(',') + '\n' +
                                [&] {
                                    QStringList lines;
                                    for (const QStringList& r : good) lines << r.join(',');
                                    return lines.join('\n');
                                }())
                                   .toUtf8());
    planFile(file("货.csv"));
    EXPECT_EQ(importPlanned(), "导入完成：导入 3 行，拒绝 0 行，跳过 0 行。");

    setNow(QDateTime(QDate(2026, 6, 20), QTime(15, 0)));
    planFile(file("货.csv"));
    EXPECT_EQ(plan.suspected, 3);
    EXPECT_EQ(plan.toImport, 0);
    EXPECT_EQ(reasons(), QStringList(3, "疑似重复（已于 2026-06-01 导入）"));
    EXPECT_EQ(importPlanned(), "导入完成：导入 0 行，拒绝 0 行，跳过 3 行。");
    EXPECT_EQ(stockOf("G1"), 8);
    EXPECT_EQ(store().rs_ruku().recordCount(), 3);

    // The user says the second G1 is real: it alone comes in.
    plan.rows[0].tickedIn = true;
    checkRows(&plan);
    EXPECT_EQ(plan.toImport, 1);
    EXPECT_EQ(plan.suspected, 2);
    EXPECT_EQ(importPlanned(), "导入完成：导入 1 行，拒绝 0 行，跳过 2 行。");
    EXPECT_EQ(stockOf("G1"), 16);
    EXPECT_EQ(stockOf("BP-01"), 15);

    // Each earlier receipt answers for one row: G1 came in twice, so a third copy in a file is new.
    writeBytes(file("三次.csv"), QByteArray("编码,名称,数量,进货价,单位\nG1,机油,8,12.5,供应商甲\n"
                                            "G1,机油,8,12.5,供应商甲\nG1,机油,8,12.5,供应商甲\n"));
    planFile(file("三次.csv"));
    EXPECT_EQ(plan.suspected, 2);
    EXPECT_EQ(plan.toImport, 1);
    // A different price or supplier is another receipt.
    writeBytes(file("别的.csv"), QByteArray("编码,名称,数量,进货价,单位\nG1,机油,8,12.6,供应商甲\n"
                                            "G1,机油,8,12.5,供应商乙\n"));
    planFile(file("别的.csv"));
    EXPECT_EQ(plan.suspected, 0);

    // Past 30 days the log no longer answers for the first import.
    setNow(QDateTime(QDate(2026, 7, 2), QTime(9, 0)));
    planFile(file("三次.csv"));
    EXPECT_EQ(plan.suspected, 1);  // the ticked-in one of 2026-06-20 is still within the window
}

TEST_F(ImportAgain, OpeningStockOfAnArticleThatHasStockIsSuspected) {
    writeBytes(file("期初.csv"), QByteArray("编码,名称,期初数量,成本价\nG1,机油,8,12.5\n"));
    planFile(file("期初.csv"));
    EXPECT_EQ(importPlanned(), "导入完成：导入 1 行，拒绝 0 行，跳过 0 行。");

    // Another count of the same shelf, weeks later: not the same receipt, but the article has stock.
    setNow(QDateTime(QDate(2026, 8, 1), QTime(9, 0)));
    writeBytes(file("盘点.csv"), QByteArray("编码,名称,期初数量,成本价\nG1,机油,10,13\nN2,新货,1,1\n"));
    planFile(file("盘点.csv"));
    EXPECT_EQ(reasons(), (QStringList{"疑似重复（已于 2026-06-01 导入）", ""}));
    EXPECT_EQ(plan.suspected, 1);
    // Goods received (a 数量 column) for a stocked article are ordinary receipts.
    writeBytes(file("进货.csv"), QByteArray("编码,名称,数量,成本价\nG1,机油,10,13\n"));
    planFile(file("进货.csv"));
    EXPECT_EQ(plan.suspected, 0);
}

}  // namespace
