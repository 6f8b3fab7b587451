// The sales screen: its load, the code box with suggestions and stock line, the key filters, adding
// lines, committing (and the commit failing), the dealer picker and the fuzzy search.

#include "sales/fmaichu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <memory>

#include "common/frame_state.h"
#include "fmaichu_fixture.h"
#include "shell/frame.h"
#include "shell/list_model.h"
#include "support/books.h"
#include "support/screens.h"

using namespace tarvento;
using tarvento::testing::FmaichuTest;

using tarvento::testing::inNextModal;

namespace {

// The message a commit that goes through shows.
const QString kDone = QStringLiteral("信息录入成功！");

TEST_F(FmaichuTest, LoadShowsTheDesignAndClearsTheBasket) {
    // A basket row stored before a screen loads; the fresh screen below must clear it.
    putLine("A10", "5", "1", "甲");
    delete screen.data();
    screen = new Fmaichu(&mainScreen);
    screen->show();
    tarvento::testing::saveShot(screen, "fmaichu_load");

    EXPECT_EQ(screen->windowTitle(), "销售货品界面");
    // Size and the two geometries are pinned in pixels, so a layout change fails here.
    EXPECT_EQ(screen->size(), QSize(681, 352));
    EXPECT_EQ(child<QWidget>("Tmaichu_bianhao")->geometry(), QRect(8, 76, 137, 29));
    EXPECT_EQ(child<QWidget>("lv_maichu_xinxi2")->geometry(), QRect(148, 172, 517, 119));
    EXPECT_EQ(child<QPushButton>("Cmaichu_cls")->text(), "返      回");
    EXPECT_FALSE(child<QPushButton>("Cmaichu")->isEnabled());
    EXPECT_FALSE(child<QListWidget>("List_xuanzhe")->isVisible());
    EXPECT_TRUE(child<QRadioButton>("t_chuku_ok")->isChecked());
    EXPECT_EQ(box("T_yunfei")->text(), "0");
    EXPECT_EQ(box("Tmaichu_shuliang")->text(), "");
    auto headers = [&](const char* name) {
        QStringList h;
        auto* l = child<QTreeWidget>(name);
        for (int c = 0; c < l->columnCount(); ++c) h << l->headerItem()->text(c);
        return h;
    };
    EXPECT_EQ(headers("lv_maichu_xinxi1"),
              (QStringList{"编码", "名称", "库存均价", "库存量", "备注(适用范围)"}));
    EXPECT_EQ(headers("lv_maichu_xinxi2"), (QStringList{"编码", "名称", "销售价格", "销售数量", "销售商"}));
    // The stored basket is read back: row 0 holds the cleared value again, not the A10 line.
    store().rs_lanzi().reopen();
    EXPECT_EQ(field(store().rs_lanzi(), 0, "编码").toString(), "3351888");
}

TEST_F(FmaichuTest, TypingACodeSuggestsCodesAndShowsTheExactArticle) {
    type("Tmaichu_bianhao", "A1");
    // Suggestions are the codes holding the typed text anywhere, in the order the articles were
    // added: A10 and XA1 both hold A1, B2 does not. The stock line stays empty because no code is
    // exactly A1, and the quantity box fills with 1.
    EXPECT_EQ(suggestions(), (QStringList{"A10", "XA1"}));
    EXPECT_TRUE(child<QListWidget>("List_xuanzhe")->isVisible());
    EXPECT_TRUE(stockLine().isEmpty());
    EXPECT_EQ(box("Tmaichu_shuliang")->text(), "1");
    tarvento::testing::saveShot(screen, "fmaichu_suggestions");

    auto* list = child<QListWidget>("List_xuanzhe");
    // Clicking a suggestion puts its code in the box, which then matches exactly and fills the
    // stock line.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(box("Tmaichu_bianhao")->text(), "A10");
    EXPECT_EQ(stockLine(), (QStringList{"A10", "机油滤芯", "12.5", "7", "捷达 JETTA"}));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(box("Tmaichu_shuliang")->text(), "1");

    box("Tmaichu_bianhao")->clear();
    type("Tmaichu_bianhao", "a10");
    EXPECT_EQ(suggestions(), QStringList{}) << "case counts";
    EXPECT_TRUE(stockLine().isEmpty());
}

// Both lists show a cut cell whole in a tooltip and stand their money and quantities right, with the
// columns as wide as the screen loads them.
TEST_F(FmaichuTest, CutCellsShowTheirWholeTextAndFiguresStandRight) {
    // A name too long for its 1200-twip column, so its cell is cut and needs the tooltip.
    const QString name = QStringLiteral("前刹车片 丰田卡罗拉 2014-2018款 原厂品质");
    addArticle("C3", name, 5, 123456.78, "通用");
    auto* stock = child<QTreeWidget>("lv_maichu_xinxi1");
    auto* basket = child<QTreeWidget>("lv_maichu_xinxi2");
    // The basket line comes first, then typing C3 fills the stock line, so each list has one row
    // to test.
    enterLine("C3", "869652.37", "甲");
    type("Tmaichu_bianhao", "C3");
    ASSERT_EQ(stock->topLevelItemCount(), 1);
    ASSERT_EQ(basket->topLevelItemCount(), 1);

    for (QTreeWidget* list : {stock, basket}) {
        SCOPED_TRACE(list->objectName().toStdString());
        // Column widths in twips as loaded, turned to pixels by twips().
        const std::vector<int> widthsAtLoad = {1200, 1200, 1000, 1000, 3000};
        for (int c = 0; c < 5; ++c) EXPECT_EQ(list->columnWidth(c), twips(widthsAtLoad[c]));
        QTreeWidgetItem* row = list->topLevelItem(0);
        const auto centre = [&](int column) { return list->visualRect(list->indexFromItem(row, column)).center(); };
        EXPECT_EQ(tarvento::testing::tooltipAt(list->viewport(), centre(1)), name);
        EXPECT_EQ(tarvento::testing::tooltipAt(list->viewport(), centre(0)), "");  // whole already
        // Columns 2 and 3, price and quantity, align right; the rest align left.
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(Qt::Alignment(row->textAlignment(c)) & Qt::AlignHorizontal_Mask,
                      c == 2 || c == 3 ? Qt::AlignRight : Qt::AlignLeft)
                << c;
    }
}

// Clearing the code resets the quantity to 1 but leaves the last suggestions and stock line
// showing.
TEST_F(FmaichuTest, EmptyingTheCodeBoxLeavesSuggestionsAndStockLine) {
    type("Tmaichu_bianhao", "A10");
    box("Tmaichu_shuliang")->setText("4");
    box("Tmaichu_bianhao")->clear();
    EXPECT_EQ(box("Tmaichu_shuliang")->text(), "1");
    EXPECT_EQ(suggestions(), QStringList{"A10"});
    EXPECT_EQ(stockLine().value(0), "A10");
}

// With the trailing space the suggestions still list A10 but the stock line stays empty, and the
// add refuses with a message and writes no basket row.
TEST_F(FmaichuTest, ATrailingSpaceShowsNoStockLineAndRefusesTheAdd) {
    type("Tmaichu_bianhao", "A10 ");
    EXPECT_EQ(suggestions(), QStringList{"A10"});
    EXPECT_TRUE(stockLine().isEmpty());
    box("Tmaichu_danjia")->setText("20");
    box("t_chuku_danwei")->setText("甲");
    click("C_xiaoshou_add");
    EXPECT_EQ(shown.messages(), QStringList{"库存中无货品！"});
    EXPECT_EQ(child<QTreeWidget>("lv_maichu_xinxi2")->topLevelItemCount(), 0);
}

// Typing is filtered key by key. Quantity takes digits only: 1.-a2 gives 12. Price takes digits
// and one dot but no minus: 12.5. gives 12.5 and -3x gives 3. Freight takes minus signs anywhere
// and one dot: 5-.-2. keeps both minuses and drops the second dot.
TEST_F(FmaichuTest, KeyFiltersOfTheNumberBoxes) {
    struct Case {
        const char* box;
        QString typed;
        QString result;
    };
    const Case cases[] = {
        {"Tmaichu_shuliang", "1.-a2", "12"}, {"Tmaichu_danjia", "12.5.", "12.5"},
        {"Tmaichu_danjia", "-3x", "3"},      {"T_yunfei", "-3.5", "-3.5"},
        {"T_yunfei", "5-.-2.", "5-.-2"},
    };
    for (const Case& c : cases) {
        box(c.box)->clear();
        type(c.box, c.typed);
        EXPECT_EQ(box(c.box)->text(), c.result) << c.box << " typed " << c.typed.toStdString();
    }
    // The quantity box still holds 12 from the first case; Backspace gets past the filter and
    // deletes the 2.
    type("Tmaichu_shuliang", "\b");
    EXPECT_EQ(box("Tmaichu_shuliang")->text(), "1") << "Backspace passes";
}

// With t_chuku_ng chosen, the new dealer 新客 is asked about once, its line goes in, and the code
// and price clear for the next line while the dealer and the option stay.
TEST_F(FmaichuTest, AddingLinesAndCommittingTheSale) {
    child<QRadioButton>("t_chuku_ng")->setChecked(true);
    enterLine("A10", "20", "新客");
    EXPECT_EQ(shown.texts(), QStringList{"销售商“新客”尚未登记，作为新销售商添加吗？"});
    shown.clear();
    EXPECT_EQ(box("Tmaichu_bianhao")->text(), "");
    EXPECT_EQ(box("Tmaichu_danjia")->text(), "");
    EXPECT_EQ(box("Tmaichu_shuliang")->text(), "1");
    EXPECT_EQ(box("t_chuku_danwei")->text(), "新客") << "the dealer stays for the next line";
    EXPECT_TRUE(child<QRadioButton>("t_chuku_ng")->isChecked());
    EXPECT_TRUE(stockLine().isEmpty());
    EXPECT_TRUE(child<QPushButton>("Cmaichu")->isEnabled());

    box("Tmaichu_bianhao")->setText("B2");
    box("Tmaichu_danjia")->setText("9.5");
    box("Tmaichu_shuliang")->setText("2");
    click("C_xiaoshou_add");
    auto* basket = child<QTreeWidget>("lv_maichu_xinxi2");
    ASSERT_EQ(basket->topLevelItemCount(), 2);
    EXPECT_EQ(basket->topLevelItem(1)->text(0), "B2");
    EXPECT_EQ(basket->topLevelItem(1)->text(1), "火花塞");
    EXPECT_EQ(basket->topLevelItem(1)->text(2), "9.5");
    EXPECT_EQ(basket->topLevelItem(1)->text(3), "2");
    EXPECT_EQ(basket->topLevelItem(1)->text(4), "新客");
    EXPECT_TRUE(shown.texts().isEmpty()) << "a dealer already on the basket is not asked about again";
    // 20 + 2 × 9.5 = 39 over 3 pieces.
    EXPECT_EQ(child<QLabel>("L_lanzi_heji")->text(), "合计：3件  39.00元");
    box("T_yunfei")->setText("15");
    tarvento::testing::saveShot(screen, "fmaichu_basket");

    // The commit writes one outbound row per line and one freight row for the 15, leaves two
    // dealers with 39 booked as unpaid under t_chuku_ng, closes the screen and starts the main
    // screen's refresh timer.
    click("Cmaichu");
    EXPECT_EQ(shown.texts(), QStringList{kDone});
    EXPECT_TRUE(screen.isNull() || !screen->isVisible()) << "the screen closes";
    EXPECT_TRUE(refresh->isActive()) << "the main screen refreshes";
    EXPECT_EQ(store().rs_chuku().recordCount(), 2);
    EXPECT_EQ(store().rs_yunfei().recordCount(), 1);
    RecordSet& dealers = store().rs_xss();
    ASSERT_EQ(dealers.recordCount(), 2);
    EXPECT_EQ(field(dealers, findRow(dealers, "销售商", "新客"), "货款未付金额").toDouble(), 20 + 19);
    // The mang_biaozhi flag is 0 after the commit, as it is after a failed one below.
    EXPECT_EQ(frameState().mang_biaozhi, 0);
}

TEST_F(FmaichuTest, AFailedCommitKeepsTheScreenAndTheBasket) {
    enterLine("A10", "20", "甲");
    enterLine("B2", "8", "甲");
    box("T_yunfei")->setText("15");
    // The fault is set only around this click and reset before any check, so only this commit
    // meets the failing store; the second click below runs on a working one.
    storeFaults().failAfterWrites = 4;
    click("Cmaichu");
    storeFaults() = StoreFaults{};

    // Exactly one message, the save failure; nothing written is kept, and the screen, basket,
    // freight and both buttons stay as before for a retry.
    ASSERT_EQ(shown.shown().size(), 1u);
    EXPECT_TRUE(shown.shown()[0].text.startsWith("数据保存失败"));
    EXPECT_FALSE(shown.texts().contains(kDone));
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(refresh->isActive());
    EXPECT_EQ(child<QTreeWidget>("lv_maichu_xinxi2")->topLevelItemCount(), 2);
    EXPECT_EQ(box("T_yunfei")->text(), "15");
    EXPECT_TRUE(child<QPushButton>("Cmaichu")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("C_xiaoshou_add")->isEnabled());
    EXPECT_EQ(frameState().mang_biaozhi, 0);
    EXPECT_EQ(store().rs_chuku().recordCount(), 0);

    // The same basket goes through once the store works again.
    click("Cmaichu");
    EXPECT_EQ(shown.texts().last(), kDone);
    EXPECT_EQ(store().rs_chuku().recordCount(), 2);
}

// With the freight box emptied the commit asks to confirm a freight of 0; answered no, nothing is
// written and both the list and the stored basket keep the A10 line.
TEST_F(FmaichuTest, FreightZeroAnsweredNoKeepsEverything) {
    enterLine("A10", "20", "甲");
    box("T_yunfei")->clear();
    shown.answerQuestion(false);
    click("Cmaichu");
    EXPECT_EQ(shown.texts(), QStringList{"本次运费为0，确认吗？"});
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(box("T_yunfei")->text(), "");
    EXPECT_EQ(child<QTreeWidget>("lv_maichu_xinxi2")->topLevelItemCount(), 1);
    EXPECT_EQ(store().rs_chuku().recordCount(), 0);
    EXPECT_EQ(field(store().rs_lanzi(), 0, "编码").toString(), "A10");
}

// Return closes the screen without selling, and the stored basket keeps its line until the next
// screen's load clears it back to the cleared value.
TEST_F(FmaichuTest, ReturnLeavesTheBasketUntilTheNextLoadClearsIt) {
    enterLine("A10", "20", "甲");
    click("Cmaichu_cls");
    EXPECT_TRUE(screen.isNull() || !screen->isVisible());
    EXPECT_EQ(field(store().rs_lanzi(), 0, "编码").toString(), "A10");
    EXPECT_EQ(store().rs_chuku().recordCount(), 0);
    delete screen.data();
    screen = new Fmaichu(&mainScreen);
    screen->show();
    EXPECT_EQ(child<QTreeWidget>("lv_maichu_xinxi2")->topLevelItemCount(), 0);
    EXPECT_EQ(field(store().rs_lanzi(), 0, "编码").toString(), "3351888");
}

TEST_F(FmaichuTest, TheSuggestionListHidesHalfASecondAfterTheCodeBoxLosesFocus) {
    // Focus moves between boxes (and the boxes hear of it) only in the active window.
    QTest::qWait(50);  // the windows' own activations as they were shown
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    box("Tmaichu_bianhao")->setFocus();
    type("Tmaichu_bianhao", "A");
    auto* list = child<QListWidget>("List_xuanzhe");
    ASSERT_TRUE(list->isVisible());
    box("Tmaichu_danjia")->setFocus();
    // Pending events are run so a hide done at once on losing focus would already show; the list
    // still being up proves the hide waits.
    QApplication::processEvents();
    EXPECT_TRUE(list->isVisible());
    // Polls up to two seconds for the half-second hide.
    QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), 2000);
    QTest::mouseClick(box("Tmaichu_bianhao"), Qt::LeftButton);
    EXPECT_TRUE(list->isVisible()) << "a click into the code box shows it again";
    EXPECT_EQ(suggestions(), (QStringList{"A10", "XA1"}));
}

// The picker lists the dealers in the order they were added, and clicking the third fills the
// dealer box with 王二.
TEST_F(FmaichuTest, TheDealerBoxOpensThePickerCentredOnTheScreen) {
    addDealer("老王", 0, 0, 0, 0);
    addDealer("王二", 0, 0, 0, 0);
    // Moved away from the desktop's centre, so the picker must centre on the sales screen to pass
    // the check below.
    screen->move(200, 150);
    QString caption;
    QPoint centre;
    QStringList listed;
    // The callback runs on the next modal dialog while the click below waits on it, so the
    // captured values are checked after that click returns.
    inNextModal([&](QWidget* picker) {
        ASSERT_NE(picker, nullptr);
        caption = picker->windowTitle();
        centre = picker->frameGeometry().center();
        auto* list = picker->findChild<QListWidget*>("List");
        // The list may fill after the dialog shows, so the count is polled.
        QTRY_COMPARE(list->count(), 3);
        for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
        tarvento::testing::saveShot(picker, "fxuanzhe_dealers");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        QTest::mouseClick(picker->findChild<QPushButton*>("C_enter"), Qt::LeftButton);
    });
    QTest::mouseClick(box("t_chuku_danwei"), Qt::LeftButton);
    EXPECT_EQ(caption, "销售商--选择");
    EXPECT_EQ(listed, (QStringList{"甲", "老王", "王二"}));
    EXPECT_EQ(box("t_chuku_danwei")->text(), "王二");
    // Within the window frame's few pixels, which a dialog not yet shown does not know.
    EXPECT_LE((centre - screen->frameGeometry().center()).manhattanLength(), 8);
}

// Searching by remark, only XA1's 桑塔纳 matches; taking its row fills the code box and stock line,
// and closing the search restores the full article list.
TEST_F(FmaichuTest, TheFuzzySearchFillsTheCodeBox) {
    QString taken;
    int rows = -1;
    inNextModal([&](QWidget* search) {
        ASSERT_NE(search, nullptr);
        auto* keyword = search->findChild<QLineEdit*>("t_mohu_chaxun");
        auto* view = search->findChild<QTreeView*>("lv_chaxun");
        // Waits for the result model with its six columns before typing.
        QTRY_VERIFY(view->model() && view->model()->columnCount() == 6);
        // 捷达 matches both A10 and B2 by remark and is kept only for the screenshot.
        keyword->setText("捷达");
        tarvento::testing::saveShot(search, "fmohuchaxun_found");
        keyword->setText("桑塔纳");
        rows = view->model()->rowCount();
        // Pressing row 0, column 2 takes that row as the chosen article.
        tarvento::testing::pressCell(view, 0, 2);
        taken = search->findChild<QLabel*>("L_xuanzhe")->text();
        tarvento::testing::saveShot(search, "fmohuchaxun_taken");
        search->close();
    });
    click("C_chaxun");
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(taken, "你选择的货品编码：XA1----名称：刹车片");
    EXPECT_EQ(box("Tmaichu_bianhao")->text(), "XA1");
    EXPECT_EQ(stockLine().value(0), "XA1");
    EXPECT_EQ(store().rs_zonghui().recordCount(), 3) << "closing the search brings back every article";

    // The name of the line is the article's own, though the search moved the summary's cursor.
    box("Tmaichu_danjia")->setText("20");
    box("t_chuku_danwei")->setText("甲");
    click("C_xiaoshou_add");
    EXPECT_EQ(child<QTreeWidget>("lv_maichu_xinxi2")->topLevelItem(0)->text(1), "刹车片");
    EXPECT_EQ(field(store().rs_lanzi(), 0, "名称").toString(), "刹车片");
}

}  // namespace

namespace {

// The whole road of a sale: from the main screen's button through the sales screen to the main
// screen's refreshed figures.
TEST(SaleFromTheMainScreen, ACommittedSaleRefreshesTheMainScreen) {
    setExitHandler([](int) {});
    // A temporary program folder is started and logged into, and the real main screen is found by
    // its object name.
    tarvento::testing::TempProgram program;
    tarvento::testing::ScriptedPrompts shown;
    tarvento::testing::startAndLogin(program.folder());
    QWidget* main = tarvento::testing::window("Fzhujiemian");
    ASSERT_NE(main, nullptr);
    auto* sale = main->findChild<QPushButton*>("Cmaichu");
    // The main screen's first refresh has run and released the lock (before it starts, the button is
    // enabled too, and a refresh starting under the sales screen would lock its buttons).
    QTRY_VERIFY(!main->findChild<QTimer*>("Timer_luru")->isActive());
    QTRY_COMPARE(frameState().mang_biaozhi, 0);
    QTRY_VERIFY(sale->isEnabled());
    {
        Transaction tx(store());
        tarvento::testing::addRow(store().rs_zonghui(),
                                  {{"编码", "A1"}, {"名称", "机油"}, {"库存量", 10}, {"库存均价", 8}});
        tarvento::testing::addRow(store().rs_xss(), {{"销售商", "老王"}, {"销售商基本资料", "老客户"}});
        tx.commit();
    }
    auto* todayFigure = main->findChild<QLabel*>("L_zhujiemian_xs_1");
    ASSERT_NE(todayFigure, nullptr);
    // The day's sales figure before the sale, compared after the refresh.
    const QString before = todayFigure->text();

    QString opened;
    // Runs inside the sales screen the button opens: A1 twice at 25 to 老王, freight 5, sold; a
    // freight that is not zero asks nothing, so the only message is the success.
    inNextModal([&](QWidget* dlg) {
        ASSERT_NE(dlg, nullptr);
        opened = dlg->objectName();
        dlg->findChild<QLineEdit*>("Tmaichu_bianhao")->setText("A1");
        dlg->findChild<QLineEdit*>("Tmaichu_danjia")->setText("25");
        dlg->findChild<QLineEdit*>("Tmaichu_shuliang")->setText("2");
        dlg->findChild<QLineEdit*>("t_chuku_danwei")->setText("老王");
        QTest::mouseClick(dlg->findChild<QPushButton*>("C_xiaoshou_add"), Qt::LeftButton);
        dlg->findChild<QLineEdit*>("T_yunfei")->setText("5");
        QTest::mouseClick(dlg->findChild<QPushButton*>("Cmaichu"), Qt::LeftButton);
    });
    QTest::mouseClick(sale, Qt::LeftButton);

    EXPECT_EQ(opened, "Fmaichu");
    EXPECT_EQ(shown.texts(), QStringList{kDone});
    // No modal left means the sales screen closed after its commit.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The figure changes only once the timer-driven refresh runs, so it is polled.
    QTRY_VERIFY(todayFigure->text() != before);
    EXPECT_EQ(store().rs_chuku().recordCount(), 1);

    tarvento::testing::closeProgram();
    setExitHandler(nullptr);
}

}  // namespace
