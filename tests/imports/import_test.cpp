// Importing goods with their opening stock, suppliers and dealers from spreadsheet files: the books
// an import makes, the rows it refuses and why, and that a failure or a cancel leaves nothing.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "admin/backup_copy.h"
#include "imports/import_books.h"
#include "imports/spreadsheet_file.h"
#include "inventory/ledger.h"
#include "sheet_files.h"
#include "store/store.h"
#include "support/books.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

using namespace tarvento;
using namespace tarvento::testing;

namespace {

// Receipts as a shop's sheet lists them; the same article comes in more than once at other prices.
struct Receipt {
    // Every value is kept as the text typed on the intake screen; the CSV writer passes price and
    // quantity through as they are, and the xlsx writers turn them into numbers.
    QString code, name, price, quantity, supplier, model, date;
    bool paid;
};
// Three articles: A1 comes in three times, the last at price 0; B2 comes in twice and C3 once, so
// an import must merge repeat receipts into one summary row per code. A comma in the first model,
// quotes in C3's name and a line break in its model exercise CSV quoting. B2's first row carries
// 散户买卖 and 通用, the values the Excel variants drop so that the defaults refill them.
const std::vector<Receipt> kReceipts = {
    {"A1", "机油滤清器", "12.5", "10", "供应商甲", "捷达, 桑塔纳", "2024-03-05", true},
    {"B2", "刹车片", "80", "4", "散户买卖", "通用", "2024-03-06", false},
    {"A1", "机油滤清器", "14", "5", "供应商乙", "捷达", "2024-03-07", true},
    {"C3", "火花塞 \"铱金\"", "7.35", "20", "供应商甲", "多款\n通用", "2024-04-01", true},
    {"B2", "刹车片", "90", "6", "供应商乙", "宝来", "2024-04-02", false},
    {"A1", "机油滤清器", "0", "3", "供应商甲", "捷达", "2024-05-01", true},
};

// One snapshot per record set: received is rs_ruku, summary rs_zonghui, suppliers rs_danwei and
// dealers rs_xss, each as the row strings rowsOf gives.
struct Books {
    QStringList received, summary, suppliers, dealers;
    // The defaulted equality compares all four lists, row order included.
    bool operator==(const Books&) const = default;
};
Books books() {
    return {rowsOf(store().rs_ruku()), rowsOf(store().rs_zonghui()), rowsOf(store().rs_danwei()),
            rowsOf(store().rs_xss())};
}
// googletest finds this by name to print a Books value when a comparison fails; it shows only the
// received and summary rows, split by a line holding --.
void PrintTo(const Books& b, std::ostream* os) {
    *os << (QStringList{b.received.join("\n"), b.summary.join("\n")}.join("\n--\n")).toStdString();
}

// The books the receipts make when typed one by one on the goods-intake screen, each on its day.
Books typedBooks() {
    // Opens its own TempProgram and store, apart from the fixture's, so the typed books start from
    // empty.
    TempProgram program;
    program.openStore();
    LedgerScreen screen;
    for (const Receipt& r : kReceipts) {
        // Each receipt is dated by fixing the clock to its day at 10:00 before it is entered.
        setNow(QDateTime(QDate::fromString(r.date, Qt::ISODate), QTime(10, 0)));
        ReceiptEntry e;
        e.code = r.code;
        e.name = r.name;
        e.unitPrice = r.price;
        e.quantity = r.quantity;
        e.supplier = r.supplier;
        e.applicability = r.model;
        e.paid = r.paid;
        // Every receipt must be accepted, or the typed books would be a wrong yardstick for the
        // import.
        EXPECT_EQ(huopin_tianjia(e, screen), LedgerResult::Done);
    }
    // A null QDateTime undoes the fixed clock before the snapshot, as TearDown does.
    setNow(QDateTime());
    Books typed = books();
    program.closeStore();
    return typed;
}

class Import : public ::testing::Test {
public:
    void SetUp() override {
        program.openStore();
        // This fixed clock, 2026-06-01 09:00, gives undated import rows their date and stamps the
        // safety-copy folder name.
        setNow(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    }
    void TearDown() override {
        // Injected faults are global, so they are reset here to keep one test's failAfterWrites
        // out of the next test.
        storeFaults() = StoreFaults{};
        setNow(QDateTime());
        program.closeStore();
    }
    QString file(const QString& name) const { return files.filePath(name); }

    // Reads, plans and imports a file as the screen does, and tells the outcome.
    ImportOutcome importFile(const QString& path, ImportKind kind, const ImportProgress& progress = {}) {
        const SheetRead read = readSpreadsheet(path);
        EXPECT_TRUE(read.ok()) << read.error.toStdString();
        EXPECT_TRUE(startPlan(kind, read, &plan));
        const ImportOutcome outcome = runImport(&plan, progress);
        tellImportOutcome(outcome);
        return outcome;
    }

    TempProgram program;
    QTemporaryDir files;
    ScriptedPrompts prompts;
    // Kept in the fixture so that a test can read each planned row's verdict and reason after the
    // import.
    ImportPlan plan;
};

// Quotes a cell only when it holds a comma, a double quote or a line break, and doubles any inner
// quotes: 火花塞 "铱金" becomes "火花塞 ""铱金""". A comma still causes quoting in the tab-separated file.
QString csvCell(const QString& cell) {
    if (!cell.contains(u',') && !cell.contains(u'"') && !cell.contains(u'\n')) return cell;
    return u'"' + QString(cell).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// The receipts as a CSV text under the given header names, separated as asked, CRLF line ends.
QString receiptsCsv(const QStringList& header, QChar separator, const QString& paid, const QString& unpaid) {
    QStringList lines{header.join(separator)};
    for (const Receipt& r : kReceipts) {
        // Columns follow the header order of code, name, quantity and then price, unlike Receipt's
        // field order.
        QStringList cells{r.code,
                          r.name,
                          r.quantity,
                          r.price,
                          r.supplier,
                          r.model,
                          QString(r.date).replace(u'-', u'/'),
                          r.paid ? paid : unpaid};
        for (QString& c : cells) c = csvCell(c);
        lines << cells.join(separator);
    }
    // The CRLF join plus the trailing CRLF ends every line, the last one included.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The receipts in Excel's layout: shared strings (one with rich-text runs and a phonetic guide),
// numbers, date cells under a built-in and a custom date format, a cell left out of a row.
QByteArray excelSheet(QByteArray* sharedStrings, QByteArray* styles) {
    QStringList strings;
    // Gives a string's index in the shared-string table and adds the string on first use. The
    // eight header names take 0 to 7, so A1 becomes 8 and its name 9, and later rows reuse those
    // indices.
    auto sst = [&](const QString& s) {
        qsizetype i = strings.indexOf(s);
        if (i < 0) {
            i = strings.size();
            strings << s;
        }
        return QByteArray::number(i);
    };
    QByteArray sheet = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:H7"/><sheetData>)";
    sheet += R"(<row r="1">)";
    const char* columns = "ABCDEFGH";
    const QStringList header{"编码", "名称", "数量", "进货价", "单位", "车型", "进货日期", "货款"};
    for (int c = 0; c < header.size(); ++c)
        sheet += QByteArray(R"(<c r=")") + columns[c] + R"(1" t="s"><v>)" + sst(header[c]) + "</v></c>";
    sheet += "</row>";
    int rowNumber = 2;
    for (const Receipt& r : kReceipts) {
        const QByteArray n = QByteArray::number(rowNumber);
        const QDate d = QDate::fromString(r.date, Qt::ISODate);
        // Excel's date serial counts days from 1899-12-30: 2024-01-01 is 45292, so 2024-03-05 is
        // 45356.
        const qint64 serial = QDate(1899, 12, 30).daysTo(d);
        sheet += "<row r=\"" + n + "\" spans=\"1:8\">";
        sheet += R"(<c r="A)" + n + R"(" t="s"><v>)" + sst(r.code) + "</v></c>";
        sheet += R"(<c r="B)" + n + R"(" t="s"><v>)" + sst(r.name) + "</v></c>";
        // The quantity is a bare value with no t attribute, which the format reads as a number.
        sheet += R"(<c r="C)" + n + R"("><v>)" + r.quantity.toUtf8() + "</v></c>";
        // Style 3 is the currency format 177, so the price carries a number format that is not a
        // date.
        sheet += R"(<c r="D)" + n + R"(" s="3"><v>)" + r.price.toUtf8() + "</v></c>";
        if (r.supplier != u"散户买卖")  // left out: the import's default fills it
            sheet += R"(<c r="E)" + n + R"(" t="s"><v>)" + sst(r.supplier) + "</v></c>";
        // The model goes in as an inline string escaped for XML; the line break in C3's model is
        // kept.
        sheet += R"(<c r="F)" + n + R"(" t="inlineStr"><is><t>)" + r.model.toHtmlEscaped().toUtf8() +
                 "</t></is></c>";
        // Odd rows take style 1, the built-in date format 14, and even rows take style 2, the
        // custom format 176. Row 2 gets the custom format and row 3 the built-in one.
        sheet += R"(<c r="G)" + n + R"(" s=")" + (rowNumber % 2 ? "1" : "2") + R"("><v>)" +
                 QByteArray::number(serial) + "</v></c>";
        sheet += R"(<c r="H)" + n + R"(" t="s"><v>)" + sst(r.paid ? "已付款" : "未付款") + "</v></c>";
        sheet += "</row>";
        ++rowNumber;
    }
    sheet += "</sheetData></worksheet>";
    *sharedStrings = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
    // Written in index order, so each string sits at the index sst returned for it.
    for (const QString& s : strings) {
        if (s == u"机油滤清器")  // rich text with a phonetic guide, as a Japanese or Chinese Excel keeps it
            *sharedStrings +=
                "<si><r><rPr><b/></rPr><t>机油</t></r><r><t>滤清器</t></r><rPh sb=\"0\" "
                "eb=\"2\"><t>ジユ</t></rPh></si>";
        else
            *sharedStrings += "<si><t xml:space=\"preserve\">" + s.toHtmlEscaped().toUtf8() + "</t></si>";
    }
    *sharedStrings += "</sst>";
    *styles = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts count="2"><numFmt numFmtId="176" formatCode="yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;"/><numFmt numFmtId="177" formatCode="&quot;¥&quot;#,##0.00;[Red]&quot;¥&quot;\-#,##0.00"/></numFmts><cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="14" applyNumberFormat="1"/><xf numFmtId="176" applyNumberFormat="1"/><xf numFmtId="177" applyNumberFormat="1"/></cellXfs></styleSheet>)";
    return sheet;
}

TEST_F(Import, EveryFormatMakesTheBooksTheSameReceiptsTypedOnTheIntakeScreenMake) {
    // The fixture's store stays closed while typedBooks works in its own TempProgram, and is
    // reopened after.
    program.closeStore();
    const Books typed = typedBooks();
    program.openStore();
    // The three codes A1, B2 and C3 give three summary rows.
    ASSERT_EQ(typed.summary.size(), 3);

    // libxlsxwriter's workbook: numbers and real date cells; one row leaves supplier and applicability
    // out, so the defaults a typed receipt gets fill them.
    XlsxRows rows{{text("编码"), text("名称"), text("数量"), text("进货价"), text("单位"), text("车型"),
                   text("进货日期"), text("货款")}};
    for (const Receipt& r : kReceipts) {
        // The 散户买卖 receipt is written with an empty supplier and model, which writeXlsx leaves out
        // as cells.
        const bool defaults = r.supplier == u"散户买卖";
        rows.push_back({text(r.code), text(r.name), number(r.quantity.toDouble()), number(r.price.toDouble()),
                        text(defaults ? QString() : r.supplier), text(defaults ? QString() : r.model),
                        date(r.date), text(r.paid ? "已付款" : "未付款")});
    }
    writeXlsx(file("xlsxwriter.xlsx"), rows);

    QByteArray sharedStrings, styles;
    const QByteArray sheet = excelSheet(&sharedStrings, &styles);
    writeZip(file("excel.xlsx"), excelParts(sheet, sharedStrings, styles));

    // Synonyms in the headers; UTF-8 with a byte-order mark and commas; GB18030 with tabs.
    const QStringList synonyms{"货号", "品名", "库存", "单价", "供应商", "适用车型", "日期", "付款"};
    // The three leading bytes are the UTF-8 byte-order mark.
    writeBytes(file("utf8.csv"), "\xEF\xBB\xBF" + receiptsCsv(synonyms, u',', "是", "否").toUtf8());
    writeBytes(file("gbk.csv"), gb18030(receiptsCsv(synonyms, u'\t', "已付", "未付")));

    // Each file is imported into a fresh store so that it is compared with typed books built from
    // empty. The fixture's store is closed around each round and reopened for the next one and for
    // TearDown.
    for (const char* name : {"xlsxwriter.xlsx", "excel.xlsx", "utf8.csv", "gbk.csv"}) {
        SCOPED_TRACE(name);
        program.closeStore();
        TempProgram fresh;
        fresh.openStore();
        prompts.clear();
        const ImportOutcome outcome = importFile(file(name), ImportKind::Goods);
        EXPECT_EQ(outcome.status, ImportOutcome::Done);
        EXPECT_EQ(books(), typed);
        // One message for the whole import: none of the per-receipt ones the intake screen shows.
        EXPECT_EQ(prompts.messages(), QStringList{"导入完成：导入 6 行，拒绝 0 行，跳过 0 行。"});
        fresh.closeStore();
        program.openStore();
    }
}

TEST_F(Import, RefusedRowsSayWhyAndTheOthersLand) {
    addRow(store().rs_zonghui(), {{"编码", "K9"}, {"名称", "旧货"}, {"库存量", 2}, {"库存均价", 5}});
    const QString longName(300, QChar(u'长'));
    writeBytes(file("goods.csv"),
               QStringLiteral("编码,名称,数量,进货价,进货日期,货款\n"
                              "G1,好货,5,10,,\n"                 // line 2: imports with today's date
                              ",无码,5,10,,\n"                   // 3
                              "G2,零件,0,10,,\n"                 // 4
                              "G3,零件三,2.5,10,,\n"             // 5
                              "G4,零件四,abc,-1,,\n"             // 6
                              "G5,零件五,1,10,2024-13-40,\n"     // 7
                              "G6,%1,1,10,,\n"                   // 8
                              "K9,新名字,1,10,,\n"               // 9: the code is another article's
                              "G1,好货改名,1,10,,\n"             // 10: the code came in on line 2
                              "G7,零件七,1,10,,也许\n"           // 11
                              "G1,好货,3,16,2024/5/6,未付款\n")  // 12: a second receipt of line 2's goods
                   .arg(longName)
                   .toUtf8());
    const ImportOutcome outcome = importFile(file("goods.csv"), ImportKind::Goods);
    ASSERT_EQ(outcome.status, ImportOutcome::Done);
    EXPECT_EQ(outcome.imported, 2);
    EXPECT_EQ(outcome.refused, 9);
    EXPECT_EQ(prompts.messages(), QStringList{"导入完成：导入 2 行，拒绝 9 行，跳过 0 行。"});

    std::map<int, QString> reasons;
    for (const PlannedRow& row : plan.rows)
        if (row.verdict == RowVerdict::Refuse) reasons[row.line] = row.reason;
    const std::map<int, QString> expected = {
        {3, "编码为空"},
        {4, "数量不是大于 0 的整数"},
        {5, "数量不是大于 0 的整数"},
        {6, "数量不是大于 0 的整数；进货价不是 0 或以上的数字"},
        {7, "进货日期不是日期"},
        {8, "名称超过 255 个字符"},
        {9, "编码或者名称已经存在，请检查改正"},
        {10, "编码或者名称已经存在，请检查改正"},
        {11, "货款只能是已付款或未付款"},
    };
    EXPECT_EQ(reasons, expected);

    RecordSet& ruku = store().rs_ruku();
    ASSERT_EQ(ruku.recordCount(), 2);
    ruku.setAbsolutePosition(1);
    EXPECT_EQ(ruku.text("进货日期"), "2026-06-01");
    EXPECT_EQ(ruku.text("单位"), "散户买卖");
    EXPECT_EQ(ruku.text("车型"), "通用");
    EXPECT_EQ(ruku.text("货款"), "已付款");
    ruku.setAbsolutePosition(2);
    EXPECT_EQ(ruku.text("进货日期"), "2024-05-06");
    EXPECT_EQ(ruku.text("货款"), "未付款");
    RecordSet& zonghui = store().rs_zonghui();
    ASSERT_TRUE(findRow(zonghui, "编码", "G1"));
    EXPECT_EQ(zonghui.text("库存量"), "8");
    EXPECT_EQ(zonghui.text("库存均价"), "12.25");  // (5 x 10 + 3 x 16) / 8
}

TEST_F(Import, AStoreFailureHalfwayOrACancelLeavesTheBooksAsTheyWere) {
    // A1 is already stocked, 4 at 11, so the import both updates an existing summary row and adds
    // new ones, and the tables hold rows to compare against.
    addRow(store().rs_zonghui(), {{"编码", "A1"}, {"名称", "机油滤清器"}, {"库存量", 4}, {"库存均价", 11}});
    addRow(store().rs_danwei(), {{"单位", "供应商甲"}});
    // Row i has quantity i+1 and price i, so i = 0 gives A1 at 1 x 0 and i = 1 gives P1 at 2 x 1;
    // 67 of the 200 rows are A1.
    QString csv = QStringLiteral("编码,名称,数量,进货价\n");
    for (int i = 0; i < 200; ++i)  // every third row another receipt of the article already in stock
        csv += (i % 3 ? QStringLiteral("P%1,零件%1").arg(i) : QStringLiteral("A1,机油滤清器")) +
               QStringLiteral(",%1,%2\n").arg(i + 1).arg(i);
    writeBytes(file("goods.csv"), csv.toUtf8());
    const Books before = books();

    storeFaults().failAfterWrites = 150;  // well past the first receipts, well before the last
    ImportOutcome outcome = importFile(file("goods.csv"), ImportKind::Goods);
    EXPECT_EQ(outcome.status, ImportOutcome::StoreFailed);
    // Nothing from the writes made before the failure remains in the record sets.
    EXPECT_EQ(books(), before);
    ASSERT_EQ(prompts.shown().size(), 1u);
    // Exactly one prompt is shown. Its text begins with what storeFailureText gives for an empty
    // detail, under the store-failure title.
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(storeFailureText(QString())));
    EXPECT_EQ(prompts.shown()[0].title, kStoreFailureTitle);
    // What the record sets hold is what the files hold.
    storeFaults() = StoreFaults{};
    program.closeStore();
    program.openStore();
    EXPECT_EQ(books(), before);

    prompts.clear();
    int calls = 0;
    // The callback answers true while done is under 120, and total must always be 200. The import
    // has to stop on the first false answer, which comes on the 120th call.
    outcome = importFile(file("goods.csv"), ImportKind::Goods, [&](int done, int total) {
        ++calls;
        EXPECT_EQ(total, 200);
        return done < 120;
    });
    EXPECT_EQ(outcome.status, ImportOutcome::Cancelled);
    EXPECT_EQ(calls, 120);
    EXPECT_EQ(books(), before);
    EXPECT_EQ(prompts.messages(), QStringList{"导入已取消，数据没有任何改动。"});

    prompts.clear();
    // With the faults cleared and no callback, the same file imports all 200 rows, one receipt
    // each, the A1 repeats included.
    outcome = importFile(file("goods.csv"), ImportKind::Goods);
    EXPECT_EQ(outcome.status, ImportOutcome::Done);
    EXPECT_EQ(store().rs_ruku().recordCount(), 200);
}

// The books are copied and checked before an import; without that copy nothing is imported.
TEST_F(Import, ASafetyCopyComesFirstAndWithoutItNothingIsImported) {
    TARVENTO_FILES_ONLY();
    writeBytes(file("goods.csv"), QStringLiteral("编码,名称,数量,进货价\nP1,刹车片,4,20\n").toUtf8());
    const QDir beifen(program.folder() + "/beifen");
    const Books before = books();

    // The hook runs after a table's file is copied and throws once Kaizhi is done, so the copy
    // fails after that table.
    backupFaults().afterBackupFile = [](Table t) {
        if (t == Table::Kaizhi) throw StoreError("disk full");
    };
    EXPECT_EQ(importFile(file("goods.csv"), ImportKind::Goods).status, ImportOutcome::SafetyCopyFailed);
    backupFaults() = BackupFaults{};
    EXPECT_EQ(prompts.messages(),
              QStringList{"导入前的安全备份没有做成，为保护现有数据，这次导入没有进行。\n原因：disk full"});
    EXPECT_EQ(books(), before);
    // No folder is left under beifen, not even a partial copy.
    EXPECT_TRUE(beifen.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    prompts.clear();
    EXPECT_EQ(importFile(file("goods.csv"), ImportKind::Goods).status, ImportOutcome::Done);
    // The folder name comes from the fixed clock, 2026-06-01 09:00:00, plus the 导入前 suffix.
    EXPECT_EQ(beifen.entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"2026-06-01-090000-导入前"});
    EXPECT_EQ(store().rs_ruku().recordCount(), 1);
}

TEST_F(Import, SuppliersAndDealersAlreadyInTheBooksOrTwiceInTheFileAreSkipped) {
    // S1 already names 供应商甲 with 老地址 and phone 1, and the import must leave both unchanged.
    addRow(store().rs_danwei(),
           {{"编码", "S1"}, {"单位", "供应商甲"}, {"地址", "老地址"}, {"联系电话", "1"}});
    addDealer({.name = "老客户", .unpaid = 50});
    // Four data rows: S1 is already in the books, S2 is new, S3's name equals S2's once trimmed,
    // and S4 has no name.
    writeXlsx(file("danwei.xlsx"), {{text("编号"), text("名称"), text("地址"), text("电话")},
                                    {text("S1"), text("供应商甲"), text("新地址"), number(13800000000)},
                                    {text("S2"), text("供应商乙"), text("广州"), number(13900000000)},
                                    {text("S3"), text(" 供应商乙 "), text("深圳"), text("")},
                                    {text("S4"), text(""), text("无名"), text("")}});
    // 老客户 is already in the books, and 新客户 appears twice.
    writeBytes(file("xss.csv"), QStringLiteral("客户,备注\n老客户,新资料\n新客户,\n新客户,重复\n").toUtf8());

    ImportOutcome outcome = importFile(file("danwei.xlsx"), ImportKind::Suppliers);
    EXPECT_EQ(outcome.status, ImportOutcome::Done);
    // The counts are 1 imported (S2), 1 refused (S4, no name) and 2 skipped (S1 and S3).
    EXPECT_EQ(prompts.messages().last(), "导入完成：导入 1 行，拒绝 1 行，跳过 2 行。");
    EXPECT_EQ(rowsOf(store().rs_danwei()),
              (QStringList{"S1|供应商甲|老地址|1", "S2|供应商乙|广州|13900000000"}));

    outcome = importFile(file("xss.csv"), ImportKind::Dealers);
    // The counts are 1 imported, the first 新客户, and 2 skipped, 老客户 and the second 新客户.
    EXPECT_EQ(prompts.messages().last(), "导入完成：导入 1 行，拒绝 0 行，跳过 2 行。");
    RecordSet& xss = store().rs_xss();
    ASSERT_EQ(xss.recordCount(), 2);
    ASSERT_TRUE(findRow(xss, "销售商", "老客户"));
    // The existing dealer keeps its record: 新资料 is not written over its basic data, and its unpaid
    // 50 stays.
    EXPECT_EQ(xss.text("销售商基本资料"), "未登记");
    EXPECT_EQ(xss.number("货款未付金额"), 50);
    ASSERT_TRUE(findRow(xss, "销售商", "新客户"));
    // The new dealer gets 未登记 as its basic data and a balance of 0.
    EXPECT_EQ(xss.text("销售商基本资料"), "未登记");
    EXPECT_EQ(xss.number("余额"), 0);
}

TEST_F(Import, ARequiredColumnNobodyChoseStopsTheImport) {
    // 单价 is one of the price column's synonyms, as in the first test, so only the quantity column
    // is missing.
    writeBytes(file("goods.csv"), QStringLiteral("编码,名称,单价\nA1,机油,5\n").toUtf8());
    const ImportOutcome outcome = importFile(file("goods.csv"), ImportKind::Goods);
    EXPECT_EQ(outcome.status, ImportOutcome::MissingColumns);
    EXPECT_EQ(prompts.messages(), QStringList{"缺少必需的列：数量。请在列标题的下拉框中选择对应的列。"});
    EXPECT_EQ(store().rs_ruku().recordCount(), 0);
}

}  // namespace
