// The delivery note on pin-feed forms: exact form sizes, a long note continued over forms with "续页"
// and page numbers, whole lines only, the totals on the last form, and the paper choice in the
// preview remembered.

#include "dealers/delivery_note_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTreeView>

#include "common/numbers.h"
#include "dealers/delivery_note_print.h"
#include "returns/fshouhou.h"
#include "shell/list_model.h"
#include "shell/password.h"
#include "shell/shop_name.h"
#include "support/books.h"
#include "support/paper_checks.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

namespace tarvento {
namespace {

using namespace testing;

DeliveryNote noteOf(int lines) {
    DeliveryNote note;
    note.dealer = QStringLiteral("城东汽修厂（老客户）");
    note.date = QStringLiteral("2026-03-08");
    for (int i = 1; i <= lines; ++i) {
        DeliveryLine l{QStringLiteral("BJ-%1").arg(2200 + i),
                       QStringLiteral("前刹车片总成（陶瓷）第%1号").arg(i),
                       12.5 * i,
                       double(i % 4 + 1),
                       0,
                       i % 3 != 0};
        l.amount = l.price * l.quantity;
        note.total += l.amount;
        (l.paid ? note.paid : note.unpaid) += l.amount;
        note.lines.push_back(l);
    }
    return note;
}

QImage formImage(NotePaper paper, double dotsPerMm) {
    const QSizeF mm = notePaperSizeMm(paper);
    QImage image(qRound(mm.width() * dotsPerMm), qRound(mm.height() * dotsPerMm), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    return image;
}

// Pages as texts; each line's five cells must stand on one form, in order, every line once.
TEST(DeliveryNoteForms, ALongNoteOnThirdFormsContinuesWithWholeLines) {
    const DeliveryNote note = noteOf(25);
    QImage image = formImage(NotePaper::Form241x93, 8);
    const NoteFormLayout layout(note, QStringLiteral("东风汽配"), NotePaper::Form241x93, &image);
    ASSERT_EQ(layout.pageCount(), 3);
    QStringList codesInOrder;
    for (int p = 0; p < layout.pageCount(); ++p) {
        SCOPED_TRACE(p);
        const PaperPage page = layout.page(p);
        const QStringList texts = pageTexts(page);
        EXPECT_EQ(texts[0], p == 0 ? "东风汽配  送货单" : "东风汽配  送货单（续页）");
        EXPECT_EQ(texts[1], "销售商：城东汽修厂（老客户）");
        EXPECT_EQ(texts[2], "日期：2026-03-08");
        EXPECT_EQ(texts[3], QStringLiteral("第 %1 页 / 共 3 页").arg(p + 1));
        EXPECT_EQ(texts.mid(4, 5), (QStringList{"编码", "名称", "单价", "数量", "金额"}));
        const int lines = layout.linesOnPage(p);
        EXPECT_GE(lines, 1);
        for (int l = 0; l < lines; ++l) {
            const QStringList cells = texts.mid(9 + l * 5, 5);
            const int n = cells[0].mid(3).toInt() - 2200;
            ASSERT_GE(n, 1);
            EXPECT_EQ(cells[1], QStringLiteral("前刹车片总成（陶瓷）第%1号").arg(n))
                << "a line's cells stay together";
            EXPECT_EQ(cells[4], twoDecimalText(note.lines[n - 1].amount));
            codesInOrder << cells[0];
        }
        const bool last = p == layout.pageCount() - 1;
        EXPECT_EQ(texts.size(), 9 + lines * 5 + (last ? 3 : 0));
        if (last) {
            EXPECT_EQ(texts[9 + lines * 5], QStringLiteral("合计：%1      已付：%2      未付：%3")
                                                .arg(twoDecimalText(note.total), twoDecimalText(note.paid),
                                                     twoDecimalText(note.unpaid)));
            EXPECT_TRUE(texts.last().startsWith("送货人（签字）"));
        }
        EXPECT_TRUE(clippedTexts(page, image.size(), &image).isEmpty())
            << clippedTexts(page, image.size(), &image).join(", ").toStdString();
        // Nothing reaches the tractor strips or the perforations.
        for (const PaperText& t : page.texts) {
            // At 8 dots per mm, the 12 mm strips on each side and the last 5 mm above the bottom
            // edge must stay empty.
            EXPECT_GE(t.rect.left(), 12 * 8);
            EXPECT_LE(t.rect.right(), (241.3 - 12) * 8);
            EXPECT_LE(t.rect.bottom(), (93 - 5) * 8);
        }
        // The painted copy is saved as a shot, and the blank form image is reused for the next
        // page.
        QImage shot = image.copy();
        {
            QPainter painter(&shot);
            paintPage(painter, page);
        }
        saveImageShot(shot, QStringLiteral("songhuodan_241x93_%1").arg(p + 1));
    }
    QStringList expected;
    for (const DeliveryLine& l : note.lines) expected << l.code;
    EXPECT_EQ(codesInOrder, expected);
}

// 11 inches is 279.4 mm, half of it 139.7 mm and a third 93.133 mm. Every PDF page must have the
// form's size, even though the printer was set to A4.
TEST(DeliveryNoteForms, EachPaperGivesPagesOfExactlyItsSize) {
    // The forms are inch sizes (9.5" × 11", ½ and ⅓ of it): their pages are whole points, exactly.
    const struct {
        NotePaper paper;
        int lines;
        int pages;
        double heightMm;
    } cases[] = {
        {NotePaper::Form241x93, 25, 3, 93.133}, {NotePaper::Form241x93, 3, 1, 93.133},
        {NotePaper::Form241x140, 25, 2, 139.7}, {NotePaper::Form241x280, 25, 1, 279.4},
        {NotePaper::Form241x280, 60, 2, 279.4},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(notePaperName(c.paper).toStdString() + " " + std::to_string(c.lines));
        const DeliveryNote note = noteOf(c.lines);
        const QString path = dir.filePath(QStringLiteral("note%1.pdf").arg(c.lines));
        {  // the printing itself, into a PDF, from a printer that had A4 in it
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(path);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            printNoteForms(note, c.paper, &pdf);
            // A layout built on the same printer must agree with the printed page count.
            EXPECT_EQ(NoteFormLayout(note, "店", c.paper, &pdf).pageCount(), c.pages);
        }
        const std::vector<QSizeF> sizes = pdfPageSizesMm(path);
        ASSERT_EQ(static_cast<int>(sizes.size()), c.pages);
        for (const QSizeF& s : sizes) {
            EXPECT_NEAR(s.width(), 241.3, 0.005);
            EXPECT_NEAR(s.height(), c.heightMm, 0.005);
        }
    }
}

// The settings folder lies inside the temporary program and is cleared afterwards, so the
// remembered paper cannot leak into other tests. One dealer and one sold line give the note a line
// to show.
class NotePaperChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        program.openStore();
        setSettingsFolder(program.folder());
        addDealer({"城东汽修", 0, 30, 0, "老客户"});
        addSoldLine({"BJ-2201", 10, 3, 8, "城东汽修", "未付款", "2026-03-08"});
    }
    void TearDown() override {
        setSettingsFolder(QString());
        program.closeStore();
    }
    TempProgram program;
    ScriptedPrompts prompts;
};

// The first preview opens on the default A4 and picks the third-size form. The second opens on
// that remembered form and picks A4 again. After each preview, notePaper() returns the choice just
// made.
TEST_F(NotePaperChoiceTest, ThePaperIsChosenInThePreviewAndRemembered) {
    EXPECT_EQ(notePaper(), NotePaper::A4);
    for (NotePaper wanted : {NotePaper::Form241x93, NotePaper::A4}) {
        bool shown = false;
        inNextModal(
            [&](QWidget* dlg) {
                ASSERT_NE(dlg, nullptr);
                auto* papers = dlg->findChild<QComboBox*>("songhuodan_zhizhang");
                ASSERT_NE(papers, nullptr);
                shown = true;
                EXPECT_EQ(papers->currentText(), wanted == NotePaper::A4 ? "241×93 三等分" : "A4");
                QStringList items;
                for (int i = 0; i < papers->count(); ++i) items << papers->itemText(i);
                EXPECT_EQ(items, (QStringList{"A4", "241×140 二等分", "241×93 三等分", "241×280 整张"}));
                papers->setCurrentIndex(papers->findText(notePaperName(wanted)));
                dlg->resize(900, 500);
                QTest::qWait(100);
                if (wanted != NotePaper::A4) saveShot(dlg, "songhuodan_yulan_241x93");
                dlg->close();
            },
            "dayin_yulan");
        previewDeliveryNote(deliveryNote("城东汽修", "2026-03-08"), nullptr);
        EXPECT_TRUE(shown);
        EXPECT_EQ(notePaper(), wanted);
    }
}

}  // namespace
}  // namespace tarvento
