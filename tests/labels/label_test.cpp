// Shelf labels: which symbol a code gets, labels that scan back to their codes, exact label pages,
// codes that cannot be printed, and the label screen from the goods-in and stock lists.

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>

#include "inventory/fzmain.h"
#include "labels/fbiaoqian.h"
#include "labels/label_articles.h"
#include "labels/label_page.h"
#include "reports/fbaobiao.h"
#include "sales/fmaichu.h"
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

// At 8 dots per millimetre a 40 × 30 mm label becomes a 320 × 240 pixel image.
constexpr double kPrinterDotsPerMm = 8;  // a 203 dpi label printer

// The image size is the millimetres times the dots per mm, rounded, and its dots per metre are set
// to match. labelPage receives the image as well as the size, and the laid-out page can be
// returned for checks on its texts.
QImage labelImage(const LabelArticle& a, const PlacedSymbol& s, const QSizeF& mm, double dotsPerMm,
                  PaperPage* laidOut = nullptr) {
    QImage image(qRound(mm.width() * dotsPerMm), qRound(mm.height() * dotsPerMm), QImage::Format_Grayscale8);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    // A new QImage's pixels are not initialised, so the background is painted white before the
    // label is drawn.
    image.fill(Qt::white);
    const PaperPage page = labelPage(a, s, mm, QStringLiteral("东风汽配"), &image);
    QPainter painter(&image);
    paintPage(painter, page);
    if (laidOut) *laidOut = page;
    return image;
}

// Passes the grayscale bytes to ZXing as luminance. The stride is bytesPerLine because QImage rows
// can be padded beyond the width, and try-harder makes the reader search more thoroughly.
ZXing::Result decode(const QImage& image) {
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    return ZXing::ReadBarcode({image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                               static_cast<int>(image.bytesPerLine())},
                              hints);
}

TEST(LabelSymbols, TheSymbolEachCodeGets) {
    const struct {
        const char* code;
        LabelSymbol choice;
        Symbology expected;
    } cases[] = {
        {"6901234567892", LabelSymbol::Code128, Symbology::Ean13},    // a valid EAN-13
        {"6901234567893", LabelSymbol::Code128, Symbology::Code128},  // its check digit is wrong
        {"690123456789", LabelSymbol::Code128, Symbology::Code128},   // twelve digits
        {"LD-0815", LabelSymbol::Code128, Symbology::Code128},
        {"6901234567892", LabelSymbol::Qr, Symbology::Qr},
    };
    // A 13-digit code gets EAN-13 only when its check digit is right. Other codes under the Code
    // 128 choice stay Code 128, and the QR choice is kept as is.
    for (const auto& c : cases)
        EXPECT_EQ(symbologyFor(QString::fromUtf8(c.code), c.choice), c.expected) << c.code;
}

// Each symbol, drawn as a 203 dpi label printer draws it, reads back as its article's code, and
// the same label goes into a PDF whose page is exactly the label.
TEST(LabelPages, EachSymbolScansBackToItsCodeOnAnExactPage) {
    const struct {
        const char* code;
        LabelSymbol choice;
        QSizeF mm;
        ZXing::BarcodeFormat format;
    } cases[] = {
        {"LD-0815", LabelSymbol::Code128, {40, 30}, ZXing::BarcodeFormat::Code128},
        {"6901234567892", LabelSymbol::Code128, {50, 30}, ZXing::BarcodeFormat::EAN13},
        {"HH-K20/前", LabelSymbol::Qr, {60, 40}, ZXing::BarcodeFormat::QRCode},
        {"BJ2201", LabelSymbol::Code128, {45.5, 25}, ZXing::BarcodeFormat::Code128},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString code = QString::fromUtf8(c.code);
        SCOPED_TRACE(code.toStdString());
        // The fitment text is long enough that it has to be cut, with an ellipsis, on every label
        // size in the table, including the fractional 45.5 mm width.
        const LabelArticle article{
            code, QStringLiteral("前刹车片（陶瓷）"),
            QStringLiteral("捷达 JETTA 2013-2019、桑塔纳 Santana 2015 款、宝来 Bora 全系"), 2};
        // placeSymbol reports a non-empty error when the code cannot be drawn at this size.
        const PlacedSymbol placed = placeSymbol(code, c.choice, c.mm);
        ASSERT_TRUE(placed.error.isEmpty()) << placed.error.toStdString();
        PaperPage page;
        const QImage image = labelImage(article, placed, c.mm, kPrinterDotsPerMm, &page);
        const ZXing::Result read = decode(image);
        ASSERT_TRUE(read.isValid());
        EXPECT_EQ(read.format(), c.format);
        EXPECT_EQ(QString::fromStdWString(read.text()), code);

        // clippedTexts lists the texts that fall outside the image; empty means every line fits.
        EXPECT_TRUE(clippedTexts(page, image.size(), &image).isEmpty())
            << clippedTexts(page, image.size(), &image).join(", ").toStdString();
        // The texts come in painting order: shop name, article name, fitment, then code.
        const QStringList texts = pageTexts(page);
        EXPECT_EQ(texts.value(0), "东风汽配");
        EXPECT_EQ(texts.value(1), "前刹车片（陶瓷）");
        EXPECT_TRUE(texts.value(2).startsWith("捷达 JETTA") && texts.value(2).endsWith(u'…'))
            << "the fitment is cut to the label: " << texts.value(2).toStdString();
        EXPECT_EQ(texts.value(3), code);

        const QString pdfPath = dir.filePath(code.left(4) + ".pdf");
        {  // the printing itself, into a PDF
            // The article asks for 2 labels, so the run has two pages.
            const LabelRun run = labelRun({article}, c.mm, c.choice, QStringLiteral("东风汽配"), nullptr);
            ASSERT_EQ(run.pageCount(), 2);
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(pdfPath);
            pdf.setPageSize(QPageSize(QPageSize::A4));  // whatever paper the printer had
            printLabels(run, &pdf);
        }
        // Each PDF page must measure the label, not A4, so printLabels has to replace the
        // printer's paper with the label size.
        const std::vector<QSizeF> sizes = pdfPageSizesMm(pdfPath);
        ASSERT_EQ(sizes.size(), 2u) << "one label to a page";
        for (const QSizeF& s : sizes) {  // within the half point that Qt rounds page sizes to
            EXPECT_NEAR(s.width(), c.mm.width(), 0.18);
            EXPECT_NEAR(s.height(), c.mm.height(), 0.18);
        }
        // A 12 dots-per-mm picture, named after the symbology with its spaces removed.
        saveImageShot(labelImage(article, placed, c.mm, 12),
                      QStringLiteral("biaoqian_") + symbologyName(placed.symbology).remove(u' '));
    }
}

TEST(LabelPages, ACodeTheSymbolCannotHoldIsNamedAndLeftOut) {
    // Only printable articles that ask for at least one label enter the run. LD-0815 gives 3
    // pages, the three faulty codes become refusals in input order, and the one asking for 0
    // labels is dropped without a refusal.
    const std::vector<LabelArticle> articles{
        {"LD-0815", "刹车片", "", 3},
        {"刹车片-01", "刹车片", "", 1},               // Chinese characters are no Code 128
        {"ABCDEFGHIJKLMNOPQRSTUV", "长编码", "", 1},  // too long for 40 mm at a readable bar
        {"", "没有编码", "", 1},
        {"HH-K20", "火花塞", "", 0},  // no labels asked for
    };
    QStringList refusals;
    const LabelRun run = labelRun(articles, {40, 30}, LabelSymbol::Code128, "店", &refusals);
    ASSERT_EQ(refusals.size(), 3);
    EXPECT_TRUE(refusals[0].startsWith("编码 刹车片-01：含有 Code 128 条码不能表示的字符"))
        << refusals[0].toStdString();
    EXPECT_TRUE(refusals[1].startsWith("编码 ABCDEFGHIJKLMNOPQRSTUV：太长")) << refusals[1].toStdString();
    EXPECT_EQ(refusals[2], "编码 ：编码是空的");
    ASSERT_EQ(run.articles.size(), 1u);
    EXPECT_EQ(run.pageCount(), 3);

    // The long code fits a wider label; the Chinese one prints as QR.
    EXPECT_TRUE(placeSymbol("ABCDEFGHIJKLMNOPQRSTUV", LabelSymbol::Code128, {100, 30}).error.isEmpty());
    EXPECT_TRUE(placeSymbol("刹车片-01", LabelSymbol::Qr, {40, 30}).error.isEmpty());
    // Sizes outside the allowed range are refused: 12 mm high, and 200 mm wide. The screen test
    // shows the limits as 20 to 150 mm.
    EXPECT_FALSE(labelSizeRefusal({40, 12}).isEmpty());
    EXPECT_FALSE(labelSizeRefusal({200, 30}).isEmpty());
}

class LabelScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        program.openStore();
        // The remembered label choice is written under the temporary program folder; TearDown
        // resets the folder.
        setSettingsFolder(program.folder());
        setShopName("东风汽配");
        // The stock list shows the summary rows, and the goods-in list shows the receipts with 4
        // and 2 received.
        addRow(store().rs_zonghui(),
               {{"编码", "LD-0815"}, {"名称", "刹车片"}, {"库存量", 6}, {"车型", "捷达"}});
        addRow(store().rs_zonghui(),
               {{"编码", "6901234567892"}, {"名称", "机油"}, {"库存量", 2}, {"车型", "通用"}});
        addRow(store().rs_ruku(), {{"编码", "LD-0815"},
                                   {"名称", "刹车片"},
                                   {"进货价", 30},
                                   {"数量", 4},
                                   {"进货日期", "2026-03-01"},
                                   {"车型", "捷达"},
                                   {"单位", "散户买卖"},
                                   {"货款", "已付款"}});
        addRow(store().rs_ruku(), {{"编码", "6901234567892"},
                                   {"名称", "机油"},
                                   {"进货价", 50},
                                   {"数量", 2},
                                   {"进货日期", "2026-03-02"},
                                   {"车型", "通用"},
                                   {"单位", "散户买卖"},
                                   {"货款", "已付款"}});
    }
    void TearDown() override {
        setSettingsFolder(QString());
        program.closeStore();
    }
    TempProgram program;
    ScriptedPrompts prompts;
};

// Reads the label dialog's rows as code|name|count, taking the count from column 2's edit role.
QStringList labelRows(QWidget* dlg) {
    auto* list = dlg->findChild<QTreeWidget*>("lv_biaoqian");
    QStringList rows;
    for (int i = 0; list && i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0) + "|" + list->topLevelItem(i)->text(1) + "|" +
                    list->topLevelItem(i)->data(2, Qt::EditRole).toString();
    return rows;
}

TEST_F(LabelScreenTest, FromTheGoodsInListOneLabelPerUnitReceived) {
    fzmain screen;
    screen.show();
    press(&screen, "Call_xianshi");
    auto* list = screen.findChild<QTreeView*>("hpruk_lv");
    ASSERT_EQ(list->model()->rowCount(), 2);

    // Nothing chosen: the user is told.
    list->setCurrentIndex(QModelIndex());
    list->findChild<QAction*>("biaoqian")->trigger();
    EXPECT_EQ(prompts.messages(), QStringList{"请先勾选或选中要打印标签的货品。"});
    prompts.clear();

    // With both rows checked, each becomes a label row whose count is its received quantity, not
    // its stock.
    list->model()->setData(list->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    list->model()->setData(list->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    bool seen = false;
    // The dialog runs modally, so its checks are queued to run once it opens, before trigger
    // returns.
    inNextModal(
        [&](QWidget* dlg) {
            ASSERT_NE(dlg, nullptr);
            seen = true;
            EXPECT_EQ(dlg->windowTitle(), "打印标签");
            EXPECT_EQ(labelRows(dlg), (QStringList{"LD-0815|刹车片|4", "6901234567892|机油|2"}));
            EXPECT_TRUE(dlg->findChild<QRadioButton*>("o_biaoqian_4030")->isChecked());
            EXPECT_TRUE(dlg->findChild<QRadioButton*>("o_tiaoma_code128")->isChecked());
            saveShot(dlg, "fbiaoqian");
            // Changing to 60 × 40 and QR and then pressing only preview and return still saves the
            // choice, as labelChoice shows afterwards.
            dlg->findChild<QRadioButton*>("o_biaoqian_6040")->setChecked(true);
            dlg->findChild<QRadioButton*>("o_tiaoma_qr")->setChecked(true);
            int previewPages = 0;
            inNextModal(
                [&](QWidget* preview) {
                    ASSERT_NE(preview, nullptr);
                    EXPECT_EQ(preview->windowTitle(), "打印预览 - 标签");
                    preview->resize(700, 600);
                    QTest::qWait(100);
                    saveShot(preview, "biaoqian_yulan");
                    previewPages = 1;
                    preview->close();
                },
                "biaoqian_yulan");
            press(dlg, "C_biaoqian_yulan");
            EXPECT_EQ(previewPages, 1);
            press(dlg, "C_biaoqian_fanhui");
        },
        "Fbiaoqian");
    list->findChild<QAction*>("biaoqian")->trigger();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(prompts.shown().empty());
    const LabelChoice remembered = labelChoice();
    EXPECT_EQ(remembered.size, LabelSizeKind::S60x40);
    EXPECT_EQ(remembered.symbol, LabelSymbol::Qr);
}

TEST_F(LabelScreenTest, FromTheStockListOneLabelEachAndABadSizeIsRefused) {
    Fbaobiao screen;
    screen.show();
    auto* list = screen.findChild<QTreeView*>("baobiao_lv");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->findChild<QAction*>("biaoqian"), nullptr) << list->actions().size();
    // C_chengben_enter fills the stock list, and QTRY_COMPARE keeps polling until both rows are
    // there.
    press(&screen, "C_chengben_enter");
    QTRY_COMPARE(list->model()->rowCount(), 2);
    // Only the current row is taken, with one label rather than its stock of 2.
    list->setCurrentIndex(list->model()->index(1, 1));
    bool seen = false;
    inNextModal(
        [&](QWidget* dlg) {
            ASSERT_NE(dlg, nullptr);
            seen = true;
            EXPECT_EQ(labelRows(dlg), QStringList{"6901234567892|机油|1"});
            dlg->findChild<QRadioButton*>("o_biaoqian_zidingyi")->setChecked(true);
            dlg->findChild<QLineEdit*>("t_biaoqian_kuan")->setText("40");
            // A height of 10 mm is outside the allowed range, so preview is refused with a message
            // and nothing is saved.
            dlg->findChild<QLineEdit*>("t_biaoqian_gao")->setText("10");
            press(dlg, "C_biaoqian_yulan");
            EXPECT_EQ(prompts.messages(), QStringList{"标签的宽和高要在 20 到 150 毫米之间。"});
            press(dlg, "C_biaoqian_fanhui");
        },
        "Fbiaoqian");
    list->findChild<QAction*>("biaoqian")->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(labelChoice().size, LabelSizeKind::S40x30) << "a refused size is not remembered";
}

// A label printed from the goods-in list, read by a scanner that types what it reads and Enter, finds
// its article at the sales screen.
TEST_F(LabelScreenTest, AScannedLabelFindsItsArticleAtTheSalesScreen) {
    // One plain code and one valid EAN-13. Each is drawn, decoded, and then typed into the sales
    // box followed by Return, as a scanner would.
    for (const QString& code : {QStringLiteral("LD-0815"), QStringLiteral("6901234567892")}) {
        // labelArticles receives the code with an empty name. The name it supplies must match the
        // one the sales screen shows.
        std::vector<LabelArticle> articles = labelArticles({{code, QString(), 1}});
        ASSERT_EQ(articles.size(), 1u);
        const PlacedSymbol placed = placeSymbol(code, LabelSymbol::Code128, {40, 30});
        const ZXing::Result read = decode(labelImage(articles[0], placed, {40, 30}, kPrinterDotsPerMm));
        ASSERT_TRUE(read.isValid());

        QWidget opener;
        Fmaichu screen(&opener);
        screen.show();
        auto* box = screen.findChild<QLineEdit*>("Tmaichu_bianhao");
        box->setFocus();
        QTest::keyClicks(box, QString::fromStdWString(read.text()));
        QTest::keyClick(box, Qt::Key_Return);
        auto* stockLine = screen.findChild<QTreeWidget*>("lv_maichu_xinxi1");
        // QTRY_COMPARE polls until the stock line for the scanned code appears.
        QTRY_COMPARE(stockLine->topLevelItemCount(), 1);
        EXPECT_EQ(stockLine->topLevelItem(0)->text(0), code);
        EXPECT_EQ(stockLine->topLevelItem(0)->text(1), articles[0].name);
    }
}

}  // namespace
}  // namespace tarvento
