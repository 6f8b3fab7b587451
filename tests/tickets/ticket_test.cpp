// Sale tickets: the ticket of a committed sale read back from the books, its page at the roll's
// width fitted to its rows, its ESC/POS text in GB18030, and the sales screen's button and setting.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "../sales/sales_fixture.h"
#include "common/numbers.h"
#include "paper/paper_settings.h"
#include "sales/fmaichu.h"
#include "shell/password.h"
#include "shell/shop_name.h"
#include "support/books.h"
#include "support/paper_checks.h"
#include "support/screens.h"
#include "tickets/escpos.h"
#include "tickets/sale_ticket.h"
#include "tickets/ticket_page.h"
#include "tickets/ticket_printing.h"

namespace tarvento {
namespace {

using namespace testing;

// Builds a ticket with the given number of lines, each with an amount of 90, where even-indexed
// lines are paid: 12 lines give a total of 1080, 540 paid and 540 unpaid, and 1 line gives 90 paid
// and 0 unpaid.
SaleTicket sampleTicket(int lines) {
    SaleTicket t;
    t.when = QDateTime(QDate(2026, 3, 5), QTime(14, 30, 5));
    t.dealers = QStringList{"城东汽修"};
    for (int i = 0; i < lines; ++i) {
        DeliveryLine l{
            QStringLiteral("BJ-%1").arg(i),
            i == 0 ? QStringLiteral("前刹车片总成（陶瓷）加长型号适用多款车型") : QStringLiteral("机油滤芯"),
            45,
            2,
            90,
            i % 2 == 0};
        t.sale.total += l.amount;
        (l.paid ? t.sale.paid : t.sale.unpaid) += l.amount;
        t.sale.lines.push_back(l);
    }
    return t;
}

TEST(TicketPages, EachRollGivesAPageOfItsWidthFittedToTheRows) {
    QTemporaryDir dir;
    // Covers both roll widths, each with a short ticket of 1 line and a long one of 12.
    for (int roll : {58, 80}) {
        for (int lines : {1, 12}) {
            SCOPED_TRACE(std::to_string(roll) + " mm, " + std::to_string(lines) + " lines");
            const std::vector<TicketRow> rows = ticketRows(sampleTicket(lines), "东风汽配", "收银台1");
            const QSizeF mm = ticketPageMm(rows, roll);
            EXPECT_EQ(mm.width(), roll);
            EXPECT_GT(mm.height(), 40);
            // The bound is 60 mm plus 8.5 mm per line, so under 162 mm for 12 lines; the page
            // grows with the rows instead of having a fixed length.
            EXPECT_LT(mm.height(), 60 + lines * 8.5) << "no more paper than the rows need";

            const QString path = dir.filePath(QStringLiteral("t%1_%2.pdf").arg(roll).arg(lines));
            {
                // The writer and the painter live in an inner scope, so the PDF is finished before
                // pdfPageSizesMm reads it.
                QPdfWriter pdf(path);
                pdf.setPageSize(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
                pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
                QPainter painter(&pdf);
                paintPage(painter, ticketPage(rows, roll, &pdf));
            }
            const std::vector<QSizeF> sizes = pdfPageSizesMm(path);
            ASSERT_EQ(sizes.size(), 1u);
            EXPECT_NEAR(sizes[0].width(), roll, 0.18);  // Qt's whole points
            EXPECT_NEAR(sizes[0].height(), mm.height(), 0.18);

            // Renders at eight pixels per millimetre (8000 dots per metre), so 80 mm gives an
            // image 640 pixels wide, and text fit is measured at that resolution.
            QImage image(qRound(roll * 8.0), qRound(mm.height() * 8), QImage::Format_RGB32);
            image.setDotsPerMeterX(8000);
            image.setDotsPerMeterY(8000);
            image.fill(Qt::white);
            const PaperPage page = ticketPage(rows, roll, &image);
            EXPECT_TRUE(clippedTexts(page, image.size(), &image).isEmpty());
            const QStringList texts = pageTexts(page);
            EXPECT_EQ(texts.value(0), "东风汽配");
            EXPECT_TRUE(texts.contains("时间：2026-03-05 14:30:05"));
            EXPECT_TRUE(texts.contains("销售商：城东汽修"));
            EXPECT_TRUE(texts.contains("机台：收银台1"));
            EXPECT_TRUE(texts.contains("2 × 45.00 = 90.00"));
            EXPECT_TRUE(texts.contains(QStringLiteral("合计：%1").arg(twoDecimalText(90.0 * lines))));
            // The amount due shown equals the unpaid lines, lines / 2 of them: 6 × 90 = 540 for 12
            // lines, and 0 for 1.
            EXPECT_TRUE(texts.contains(QStringLiteral("应收：%1").arg(twoDecimalText(90.0 * (lines / 2)))));
            // Only the 12-line ticket is painted and saved as a screenshot for each roll.
            if (lines == 12) {
                QPainter painter(&image);
                paintPage(painter, page);
                painter.end();
                saveImageShot(image, QStringLiteral("xiaopiao_%1mm").arg(roll));
            }
        }
    }
}

TEST(TicketEscPos, ChineseInGb18030CutToTheRollThenACut) {
    EXPECT_EQ(gb18030("刹车片 A1"), QByteArray("\xC9\xB2\xB3\xB5\xC6\xAC A1"));
    // A Chinese character takes two display columns, so three characters and two ASCII letters
    // make 8.
    EXPECT_EQ(displayColumns("刹车片A1"), 8);
    EXPECT_EQ(escPosColumns(58), 32);
    EXPECT_EQ(escPosColumns(80), 48);

    const QByteArray bytes = escPosTicket(ticketRows(sampleTicket(1), "东风汽配", "收银台1"), 58);
    EXPECT_TRUE(bytes.startsWith(QByteArray("\x1B@\x1C&", 4))) << "reset, then Chinese characters";
    EXPECT_TRUE(
        bytes.endsWith(QByteArray("\x1B"
                                  "d\x04\x1DV\x42\x00",
                                  7)))
        << "feed and cut";
    EXPECT_TRUE(bytes.contains(gb18030("东风汽配") + '\n'));
    // A dash rule the full 32 columns of the 58 mm roll.
    EXPECT_TRUE(bytes.contains(QByteArray(32, '-') + '\n'));
    // The long name is cut to 32 columns (16 Chinese characters), so it never wraps.
    EXPECT_TRUE(bytes.contains(gb18030("前刹车片总成（陶瓷）加长型号适用") + '\n'));
    EXPECT_TRUE(bytes.contains("2 \xA1\xC1 45.00 = 90.00\n"));
}

class TicketSaleTest : public SalesFixture {
protected:
    // Settings go to the test program's own folder during the test, and TearDown points them away
    // again.
    void SetUp() override {
        SalesFixture::SetUp();
        setSettingsFolder(program.folder());
        setShopName("东风汽配");
        registerSalesScreen();
        addArticle("A10", "机油滤芯", 7, 12.5, "捷达");
        addArticle("B2", "火花塞", 9, 6, "捷达");
        // The opener takes the main screen's objectName and is the parent of every sales screen in
        // these tests.
        opener.setObjectName("Fzhujiemian");
        opener.show();
    }
    void TearDown() override {
        setSettingsFolder(QString());
        SalesFixture::TearDown();
    }
    // Enters two lines. A10 is 20 × 3 = 60, and B2 is 9.5 × 2 = 19 with t_chuku_ng checked. Then 5
    // goes into T_yunfei before Cmaichu commits. The test expects a total of 79, with 60 paid and
    // 19 unpaid, so the second line is the unpaid one and the 5 is not in the total.
    void sell(Fmaichu* screen, const QString& dealer) {
        auto box = [&](const char* name) { return screen->findChild<QLineEdit*>(name); };
        box("Tmaichu_bianhao")->setText("A10");
        box("Tmaichu_danjia")->setText("20");
        box("Tmaichu_shuliang")->setText("3");
        box("t_chuku_danwei")->setText(dealer);
        press(screen, "C_xiaoshou_add");
        box("Tmaichu_bianhao")->setText("B2");
        box("Tmaichu_danjia")->setText("9.5");
        box("Tmaichu_shuliang")->setText("2");
        screen->findChild<QRadioButton*>("t_chuku_ng")->setChecked(true);
        press(screen, "C_xiaoshou_add");
        box("T_yunfei")->setText("5");
        press(screen, "Cmaichu");
    }
    QWidget opener;
};

TEST_F(TicketSaleTest, ACommittedSaleLeavesItsTicketForTheButton) {
    addSoldLine({"OLD", 1, 1, 1, "旧账", "已付款", "2026-01-01"});  // an earlier sale is not on the ticket
    auto* screen = new Fmaichu(&opener);
    screen->show();
    auto* button = screen->findChild<QPushButton*>("C_xiaopiao");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "打印小票");
    // Checks the button's exact position and size in the screen's layout.
    EXPECT_EQ(button->geometry(), QRect(464, 300, 72, 33));
    saveShot(screen, "fmaichu_xiaopiao");
    // A ticket may already remain from an earlier sale, so the disabled state is checked only when
    // there is none.
    const bool before = lastSaleTicket().has_value();
    if (!before) {
        EXPECT_FALSE(button->isEnabled()) << "no sale yet";
    }
    sell(screen, "城东汽修");
    // The dealer is new to the books, so the sale asks before it takes the name.
    EXPECT_EQ(shown.texts(), (QStringList{"销售商“城东汽修”尚未登记，作为新销售商添加吗？", "信息录入成功！"}));
    // The screen is deleted before the ticket is read, so lastSaleTicket has to come from what the
    // committed sale left behind.
    delete screen;

    const std::optional<SaleTicket> ticket = lastSaleTicket();
    ASSERT_TRUE(ticket.has_value());
    ASSERT_EQ(ticket->sale.lines.size(), 2u);
    EXPECT_EQ(ticket->sale.lines[0].name, "机油滤芯");
    EXPECT_EQ(ticket->sale.lines[1].amount, 19);
    EXPECT_EQ(ticket->dealers, QStringList{"城东汽修"});
    EXPECT_EQ(ticket->sale.total, 79);
    EXPECT_EQ(ticket->sale.paid, 60);
    EXPECT_EQ(ticket->sale.unpaid, 19);

    // The screen opened next offers that sale's ticket, through the print dialog.
    Fmaichu next(&opener);
    next.show();
    EXPECT_TRUE(next.findChild<QPushButton*>("C_xiaopiao")->isEnabled());
    bool asked = false;
    // Queued before the press, because press() does not return while the print dialog's own event
    // loop runs.
    inNextModal(
        [&](QWidget* dlg) {
            ASSERT_NE(dlg, nullptr);
            asked = true;
            EXPECT_EQ(dlg->windowTitle(), "打印小票");
            dlg->close();
        },
        "xiaopiao_dayin_duihua");
    press(&next, "C_xiaopiao");
    EXPECT_TRUE(asked);

    // Printed through Qt (here to a PDF), the page is the roll's width and the ticket's length.
    QTemporaryDir dir;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath("xiaopiao.pdf"));
    // At 80 mm, the PDF page must be the roll's width and the length that ticketPageMm gives for
    // the same rows.
    paintTicket(*ticket, 80, &pdf);
    const std::vector<QSizeF> sizes = pdfPageSizesMm(dir.filePath("xiaopiao.pdf"));
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_NEAR(sizes[0].width(), 80, 0.18);
    EXPECT_NEAR(sizes[0].height(), ticketPageMm(ticketRows(*ticket, shopName(), ticketSeat()), 80).height(),
                0.18);
}

TEST_F(TicketSaleTest, PrintingAfterEverySaleTellsWhenThereIsNoPrinter) {
    TicketChoice choice;
    choice.printAfterSale = true;
    choice.printer = "没有这台打印机";
    // A printer name that matches no printer makes the print after the sale fail.
    setTicketChoice(choice);
    EXPECT_TRUE(ticketChoice().printAfterSale);
    auto* screen = new Fmaichu(&opener);
    screen->show();
    sell(screen, "城东汽修");
    delete screen;
    // The missing printer is reported in a third box, after the success message.
    EXPECT_EQ(shown.texts(), (QStringList{"销售商“城东汽修”尚未登记，作为新销售商添加吗？", "信息录入成功！", "小票没有打印：找不到打印机“没有这台打印机”"}));
    // Two outgoing rows, one per sold line, show the failed print did not undo the sale.
    EXPECT_EQ(store().rs_chuku().recordCount(), 2) << "the sale stands";
}

}  // namespace
}  // namespace tarvento
