// The delivery note: the dealer's sale dates newest first, the lines and totals of one day, the
// printed page's texts, and the way to it from the returns list and from the dealer list.

#include "dealers/delivery_note.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "dealers/delivery_note_print.h"
#include "dealers/fxssguanli.h"
#include "returns/fshouhou.h"
#include "shell/list_model.h"
#include "shell/password.h"
#include "shell/shop_name.h"
#include "support/books.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

namespace tarvento {
namespace {

using namespace testing;

class DeliveryNoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        program.openStore();
        // Each test gets a fresh store holding two dealers and six sold lines. The settings folder
        // is pointed at the program folder so that the shop name set next is the one the printed
        // page uses.
        setSettingsFolder(program.folder());
        // The shop name is the first text of the printed page and ends the sender's signature
        // line, as the page test at 81 expects.
        setShopName("东风汽配");
        addDealer({"城东汽修", 24, 90, 0, "老客户", 5, 14});
        addDealer({"城西车行", 0, 0, 0, "未登记"});
        // The second and third fields multiply into the line amount on the note: 45 × 2 = 90 here,
        // 12.5 × 3 = 37.50 below.
        addSoldLine({"LD-0815", 45, 2, 40, "城东汽修", "已付款", "2026-03-08"});
        addSoldLine({"BJ-2201", 12.5, 3, 10, "城东汽修", "未付款", "2026-01-21"});
        // This line has the same day and code as lines of 城东汽修 but belongs to the other dealer, so
        // it shows that a day's note is filtered by dealer.
        addSoldLine({"BJ-2201", 10, 3, 10, "城西车行", "未付款", "2026-03-08"});
        addSoldLine({"HH-K20", 15, 2, 9, "城东汽修", "未付款", "2026-03-08"});
        // The short date form and the unreadable "abc" test the ordering. A plain text sort,
        // ascending or descending, cannot give the order expected at 57, where 2026-3-9 comes
        // first and "abc" comes last.
        addSoldLine({"X", 1, 1, 1, "城东汽修", "未付款", "2026-3-9"});
        addSoldLine({"Y", 1, 1, 1, "城东汽修", "未付款", "abc"});
    }
    void TearDown() override {
        // The settings folder is cleared before the store closes so that no later test reads this
        // program's folder.
        setSettingsFolder(QString());
        program.closeStore();
    }
    TempProgram program;
    // Records every prompt the code under test would show, so tests can check what the user would
    // have been told.
    ScriptedPrompts prompts;
};

TEST_F(DeliveryNoteTest, DatesNewestFirstAndTheLinesOfOneDay) {
    EXPECT_EQ(dealerSaleDates("城东汽修"), (QStringList{"2026-3-9", "2026-03-08", "2026-01-21", "abc"}));
    EXPECT_TRUE(dealerSaleDates("没有这个人").isEmpty());

    // On 2026-03-08 城东汽修 has LD-0815 at 45 × 2 = 90, already paid, and HH-K20 at 15 × 2 = 30,
    // unpaid. They appear in store order, and the total of 120 splits into 90 paid and 30 unpaid.
    const DeliveryNote note = deliveryNote("城东汽修", "2026-03-08");
    ASSERT_EQ(note.lines.size(), 2u);  // 城西车行's line of that day is not on it
    EXPECT_EQ(note.lines[0].code, "LD-0815");
    // The expected name is the code followed by 名, as the test books name their goods.
    EXPECT_EQ(note.lines[0].name, "LD-0815名");
    EXPECT_EQ(note.lines[0].amount, 90);
    EXPECT_TRUE(note.lines[0].paid);
    EXPECT_EQ(note.lines[1].amount, 30);
    EXPECT_EQ(note.total, 120);
    EXPECT_EQ(note.paid, 90);
    EXPECT_EQ(note.unpaid, 30);
}

TEST_F(DeliveryNoteTest, ThePrintedPage) {
    QTemporaryDir dir;
    // A PDF writer gives the layout a real paint device with a resolution, so page breaks are
    // worked out as they would be on paper.
    QPdfWriter pdf(dir.filePath("note.pdf"));
    pdf.setPageSize(QPageSize(QPageSize::A5));
    const PrintJob job = deliveryNoteJob(deliveryNote("城东汽修", "2026-01-21"));
    // The layout area is the page's paintable size in device pixels at the writer's resolution,
    // starting at the origin.
    const PrintLayout layout(
        job, &pdf, QRectF(QPointF(0, 0), pdf.pageLayout().paintRectPixels(pdf.resolution()).size()));
    ASSERT_EQ(layout.pageCount(), 1);
    const QStringList texts = pageTexts(layout.page(0));
    // Money is written with two decimals and the quantity as a whole number. The single unpaid
    // line makes the total 37.50, paid 0.00 and unpaid 37.50.
    EXPECT_EQ(texts, (QStringList{"东风汽配",
                                  "送货单",
                                  "销售商：城东汽修",
                                  "日期：2026-01-21",
                                  "编码",
                                  "名称",
                                  "单价",
                                  "数量",
                                  "金额",
                                  "BJ-2201",
                                  "BJ-2201名",
                                  "12.50",
                                  "3",
                                  "37.50",
                                  "合计：37.50",
                                  "已付：0.00",
                                  "未付：37.50",
                                  "收货人（签字）：____________________        日期：______________",
                                  "送货人（签字）：____________________        东风汽配",
                                  "第 1 页 / 共 1 页"}));
}

TEST_F(DeliveryNoteTest, FromTheReturnsListTheSelectedLinesDay) {
    Fshouhou screen(nullptr);
    screen.show();
    press(&screen, "Cshoe_all");
    auto* list = screen.findChild<QTreeView*>("lv_shouhou");
    ASSERT_NE(list, nullptr);
    int row = -1;
    // The loop keeps overwriting row, so it holds the last row whose second column is HH-K20.
    for (int r = 0; r < screen.listModel()->rowCount(); ++r)
        if (screen.listModel()->cell(r, 1) == "HH-K20") row = r;
    ASSERT_GE(row, 0);
    pressCell(list, row, 2);
    bool shown = false;
    // The handler is registered before the trigger at 126, because the preview opens modally
    // inside that trigger call and the test must act on it there.
    inNextModal(
        [&](QWidget* dlg) {
            ASSERT_NE(dlg, nullptr);
            shown = true;
            EXPECT_EQ(dlg->windowTitle(), "打印预览 - 送货单");
            dlg->resize(dlg->width(), 800);  // as wide as the program opens it
            // The short wait lets the resized preview lay itself out before the screenshot is
            // taken.
            QTest::qWait(200);
            saveShot(dlg, "songhuodan");
            dlg->close();
        },
        "dayin_yulan");
    list->findChild<QAction*>("songhuodan")->trigger();
    EXPECT_TRUE(shown);
    // No prompt was recorded, so the selected line's dealer and day were enough to open the
    // preview without asking anything.
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(DeliveryNoteTest, FromTheDealerListTheUserPicksADate) {
    Fxssguanli screen(nullptr);
    screen.show();
    // The dealer list fills after the screen is shown, so the test polls until both dealers are
    // listed.
    QTRY_VERIFY(screen.listModel()->rowCount() == 2);
    auto* list = screen.findChild<QTreeView*>("lv_xss");
    // Without a selected dealer the user is told what to do.
    list->setCurrentIndex(QModelIndex());
    list->findChild<QAction*>("songhuodan")->trigger();
    EXPECT_EQ(prompts.messages(), QStringList{"请先选中一行，再打印送货单。"});
    // The recorded prompt is cleared so the later steps start from an empty record.
    prompts.clear();

    int row = -1;
    for (int r = 0; r < screen.listModel()->rowCount(); ++r)
        if (screen.listModel()->cell(r, 1) == "城东汽修") row = r;
    ASSERT_GE(row, 0);
    pressCell(list, row, 3);

    QStringList offered;
    bool previewed = false;
    // Two modals nest here: the date picker's handler registers the preview handler before it
    // clicks the OK button, because the preview opens modally inside that click.
    inNextModal(
        [&](QWidget* picker) {
            ASSERT_NE(picker, nullptr);
            auto* dates = picker->findChild<QListWidget*>("lst_riqi");
            ASSERT_NE(dates, nullptr);
            for (int i = 0; i < dates->count(); ++i) offered << dates->item(i)->text();
            // The picker starts on its first row, which is the newest date.
            EXPECT_EQ(dates->currentRow(), 0);
            // Row 1 is 2026-03-08, a day with two lines for this dealer.
            dates->setCurrentRow(1);
            inNextModal(
                [&](QWidget* preview) {
                    previewed = preview != nullptr;
                    if (preview) preview->close();
                },
                "dayin_yulan");
            QTest::mouseClick(picker->findChild<QPushButton*>("C_queding"), Qt::LeftButton);
        },
        "Fsonghuo_riqi");
    list->findChild<QAction*>("songhuodan")->trigger();
    // The picker offers the same dates, in the same order, as dealerSaleDates returns.
    EXPECT_EQ(offered, (QStringList{"2026-3-9", "2026-03-08", "2026-01-21", "abc"}));
    EXPECT_TRUE(previewed);
}

}  // namespace
}  // namespace tarvento
