// Every list's context menu: CSV and xlsx take exactly what the list shows (visible columns in order,
// the texts, no check boxes) with the screen's caption and totals; printing lays the same table out
// with the shop's name, repeated column headers, the totals and page numbers.

#include "shell/list_output.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTreeView>

#include "common/seams.h"
#include "shell/list_model.h"
#include "shell/print_pages.h"
#include "shell/shop_name.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/xlsx_sheet.h"

namespace tarvento {
namespace {

using testing::ScriptedPrompts;
using testing::Shown;

// Four columns and two rows, with the second row ticked and the third column hidden, so the
// outputs can be checked for what they leave out. The code "=A1" looks like a formula.
struct ListOnAScreen {
    ListOnAScreen() {
        screen.setWindowTitle("TarventoV1.3---报表管理");
        model = new ListModel({"序号", "货品编码", "内部", "销售价"}, true, &screen);
        view = makeListView(&screen, "baobiao_lv", model, {900, 900, 900, 900});
        model->beginFill();
        model->appendRow({"1", "A1", "x", "12.50"});
        model->appendRow({"2", "=A1", "y", "-3"});
        model->endFill();
        model->setChecked(1, true);
        view->setColumnHidden(2, true);
        // The describer supplies the caption used in suggested file names and as the xlsx sheet
        // name, plus the label and value pairs of the totals.
        setListDescriber(view, [] {
            return ListDescription{"销售查询", {{"销售货品总数：", "2"}, {"销售总额/利润：", "9.5/1"}}};
        });
        // A fixed clock puts 2026-03-05 into the suggested file names. The destructor hands setNow
        // a default QDateTime so the fixed time does not outlive the fixture.
        setNow(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    }
    ~ListOnAScreen() { setNow(QDateTime()); }
    // Menu actions are found by object name among the view's children.
    QAction* action(const char* name) { return view->findChild<QAction*>(QString::fromLatin1(name)); }
    QWidget screen;
    ListModel* model;
    QTreeView* view;
};

TEST(ListOutput, EveryListMadeByTheFactoryHasTheMenu) {
    ListOnAScreen s;
    // With ActionsContextMenu, the view's own actions form its right-click menu, in the order
    // xlsx, CSV, print.
    EXPECT_EQ(s.view->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList texts;
    for (QAction* a : s.view->actions()) texts << a->objectName() + "=" + a->text();
    EXPECT_EQ(texts, (QStringList{"daochu_excel=导出到Excel…", "daochu_csv=导出为CSV…", "dayin=打印…"}));
}

TEST(ListOutput, CsvTakesWhatTheListShows) {
    ListOnAScreen s;
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    prompts.answerFileName(dir.filePath("out"));  // the extension is added
    s.action("daochu_csv")->trigger();

    // Two prompts are shown: the save dialog, then the confirmation with the row count and the
    // path as written.
    ASSERT_EQ(prompts.shown().size(), 2u);
    const Shown& ask = prompts.shown()[0];
    EXPECT_EQ(ask.kind, Shown::SaveFile);
    EXPECT_EQ(ask.title, "导出为CSV");
    EXPECT_EQ(ask.suggestedName, "销售查询-2026-03-05.csv");
    EXPECT_EQ(ask.filter, "CSV 文件 (*.csv)");
    EXPECT_EQ(prompts.shown()[1].text, "已导出 2 行到：\n" + dir.filePath("out.csv"));

    QFile f(dir.filePath("out.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The hidden column and the tick are left out; a text that looks like a formula is guarded;
    // totals stay out of a data file.
    EXPECT_EQ(
        f.readAll(),
        "\xEF\xBB\xBF" + QStringLiteral("序号,货品编码,销售价\r\n1,A1,12.50\r\n2,'=A1,-3\r\n").toUtf8());
}

TEST(ListOutput, XlsxCarriesTheCaptionAndTotals) {
    ListOnAScreen s;
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    const QString path = dir.filePath("报表.xlsx");
    prompts.answerFileName(path);
    s.action("daochu_excel")->trigger();
    EXPECT_EQ(prompts.shown()[0].suggestedName, "销售查询-2026-03-05.xlsx");
    // Row 1 holds the three visible headers, so C1 is 销售价. In the xlsx, B3 keeps "=A1" as plain
    // text with no quote added. Row 4 is left blank, and the totals fill rows 5 and 6.
    const auto cells = testing::sheetCells(path);
    EXPECT_EQ(cells["C1"].value, "销售价");
    EXPECT_EQ(cells["B3"].value, "=A1");
    EXPECT_EQ(cells["A5"].value, "销售货品总数：");
    EXPECT_EQ(cells["B6"].value, "9.5/1");
    // The workbook names its sheet after the caption.
    EXPECT_TRUE(testing::zipEntry(path, "xl/workbook.xml").contains("name=\"销售查询\""));
}

TEST(ListOutput, CancelledFileDialogWritesNothing) {
    ListOnAScreen s;
    ScriptedPrompts prompts;
    // With no file name queued the save dialog comes back cancelled. No message follows it.
    s.action("daochu_excel")->trigger();
    ASSERT_EQ(prompts.shown().size(), 1u);  // the file dialog only, no message
    EXPECT_EQ(prompts.shown()[0].kind, Shown::SaveFile);
}

TEST(ListOutput, AFailedExportIsTold) {
    ListOnAScreen s;
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    // The folder "missing" does not exist, so the write fails and an error titled 出错提示 is shown.
    prompts.answerFileName(dir.filePath("missing/out.csv"));
    s.action("daochu_csv")->trigger();
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_TRUE(prompts.shown()[1].text.startsWith("导出失败，没有写入文件："))
        << prompts.shown()[1].text.toStdString();
    EXPECT_EQ(prompts.shown()[1].title, "出错提示");
}

// A caption without the program's prefix, or the list's own name when the window has none.
TEST(ListOutput, DefaultCaptionFromTheWindow) {
    QWidget screen;
    screen.setWindowTitle("TarventoV1.3---货品入库管理");
    auto* model = new ListModel({"序号"}, false, &screen);
    QTreeView* view = makeListView(&screen, "hpruk_lv", model, {900});
    // The prefix up to the three dashes is dropped from the window title. An empty title falls
    // back to the view's object name.
    EXPECT_EQ(listTable(view).title, "货品入库管理");
    screen.setWindowTitle("");
    EXPECT_EQ(listTable(view).title, "hpruk_lv");
}

// Builds a job with headers 列1… and cells named r<row>c<column>. For example, jobOf(150, 3) gives
// 150 rows from r1c1 to r150c3, one info line and one total.
PrintJob jobOf(int rows, int columns) {
    QStringList headers;
    for (int c = 0; c < columns; ++c) headers << QStringLiteral("列%1").arg(c + 1);
    std::vector<QStringList> data;
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c) row << QStringLiteral("r%1c%2").arg(r + 1).arg(c + 1);
        data.push_back(row);
    }
    PrintJob job;
    job.shopName = "东风汽配";
    job.title = "销售查询";
    job.infoLines = {"打印时间：2026-03-05 09:30"};
    job.table = ExportTable::fromRows("销售查询", headers, data);
    job.table.totals = {{"销售货品总数：", "12"}};
    return job;
}

TEST(PrintLayout, HeadingsOnEveryPageTotalsAtTheEnd) {
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath("x.pdf"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    const PrintJob job = jobOf(150, 3);
    // The layout area is the page's printable rectangle in device pixels at the writer's
    // resolution, placed at the origin.
    const PrintLayout layout(
        job, &pdf, QRectF(QPointF(0, 0), pdf.pageLayout().paintRectPixels(pdf.resolution()).size()));
    ASSERT_GE(layout.pageCount(), 3);
    EXPECT_FALSE(layout.tooWide());

    int printedRows = 0;
    for (int p = 0; p < layout.pageCount(); ++p) {
        // Each page's texts start with the shop name, the title, the info line and the three
        // headers, so the headers repeat on every page. The last text is the page count.
        const QStringList texts = pageTexts(layout.page(p));
        EXPECT_EQ(texts.mid(0, 6),
                  (QStringList{"东风汽配", "销售查询", "打印时间：2026-03-05 09:30", "列1", "列2", "列3"}))
            << p;
        EXPECT_EQ(texts.last(), QStringLiteral("第 %1 页 / 共 %2 页").arg(p + 1).arg(layout.pageCount()));
        // Counting first-column cells in order across all pages proves that every row is printed
        // once, with none dropped or repeated, for a total of 150.
        for (const QString& t : texts)
            if (t.endsWith("c1")) {
                EXPECT_EQ(t, QStringLiteral("r%1c1").arg(++printedRows));
            }
        // The totals appear on the last page only.
        EXPECT_EQ(texts.contains("销售货品总数：12"), p == layout.pageCount() - 1) << p;
    }
    EXPECT_EQ(printedRows, 150);
}

TEST(PrintLayout, WideListsWantLandscape) {
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath("x.pdf"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    const QRectF area(QPointF(0, 0), pdf.pageLayout().paintRectPixels(pdf.resolution()).size());
    PrintJob wide = jobOf(3, 14);
    // Fourteen headers lengthened this far make the table too wide for portrait A4. Four plain
    // columns still fit.
    for (QString& h : wide.table.headers) h += "（销售商基本资料）";
    EXPECT_TRUE(PrintLayout(wide, &pdf, area).tooWide());
    const PrintJob narrow = jobOf(3, 4);
    EXPECT_FALSE(PrintLayout(narrow, &pdf, area).tooWide());
}

TEST(ListOutput, PrintOpensThePreview) {
    ListOnAScreen s;
    setShopName("");
    bool seen = false;
    testing::inNextModal(
        [&](QWidget* dlg) {
            ASSERT_NE(dlg, nullptr);
            seen = true;
            EXPECT_EQ(dlg->windowTitle(), "打印预览 - 销售查询");
            dlg->resize(900, 700);
            // The wait lets the preview render before the screenshot is taken. Rejecting the
            // dialog then closes it without printing.
            QTest::qWait(200);
            testing::saveShot(dlg, "dayin_yulan");
            static_cast<QDialog*>(dlg)->reject();
        },
        "dayin_yulan");
    s.action("dayin")->trigger();
    EXPECT_TRUE(seen);
}

TEST(ListOutput, ALongPrintoutAsksFirst) {
    QWidget screen;
    auto* model = new ListModel({"序号"}, false, &screen);
    QTreeView* view = makeListView(&screen, "hpruk_lv", model, {900});
    model->beginFill();
    // The confirmation question quotes this row count. Answering no stops the print before any
    // preview opens.
    for (int i = 1; i <= 10001; ++i) model->appendRow({QString::number(i)});
    model->endFill();
    ScriptedPrompts prompts;
    prompts.answerQuestion(false);
    view->findChild<QAction*>("dayin")->trigger();  // no preview comes: the test would wait in it
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, Shown::Question);
    EXPECT_EQ(prompts.shown()[0].text, "这个列表有 10001 行，要打印几百页，准备预览需要较长时间。继续吗？");
}

}  // namespace
}  // namespace tarvento
