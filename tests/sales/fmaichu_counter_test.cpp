// The sales screen at the counter: a sale that is all or nothing, lines taken out of the basket, the
// total, leaving with lines, and the keyboard and scanner way of selling.

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>

#include "fmaichu_fixture.h"
#include "support/books.h"

using namespace tarvento;
using tarvento::testing::FmaichuTest;

namespace {

// kDone is the message a commit that goes through shows; kLeave is the question asked before
// leaving a basket that still holds lines.
const QString kDone = QStringLiteral("信息录入成功！");
const QString kLeave = QStringLiteral("销货篮中还有未售出的货品，确认放弃吗？");

class CounterTest : public FmaichuTest {
protected:
    QString total() { return child<QLabel>("L_lanzi_heji")->text(); }
    // Selects by a real left click at the row's centre, so the list's own selection is set the way
    // Delete and the context action expect it.
    void selectBasketRow(int row) {
        auto* list = child<QTreeWidget>("lv_maichu_xinxi2");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(row)).center());
    }
};

// A10 at 20 and B2 twice at 8 pass the add, then B2's stock drops to 0. The stock check at commit
// covers the whole basket: the sale is refused and nothing is written, not even A10's line, while
// the screen, basket, freight and sale button stay for a retry.
TEST_F(CounterTest, ABasketWithOneFailingLineWritesNothingAndGoesThroughOnceMended) {
    enterLine("A10", "20", "甲");
    enterLine("B2", "8", "甲", "2");
    // 1 × 20 + 2 × 8 = 36 over 3 pieces.
    EXPECT_EQ(total(), "合计：3件  36.00元");
    setStock("B2", 0);  // sold meanwhile
    box("T_yunfei")->setText("15");
    // Counted before the sale so the refused sale can be shown to add no dealer.
    const int dealers = store().rs_xss().recordCount();

    click("Cmaichu");
    EXPECT_EQ(shown.texts(), QStringList{"B2此货品库存中还有数量为：0====库存数量比卖出的少，交易不成功！"});
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(refresh->isActive());
    EXPECT_EQ(basketCodes(), (QStringList{"A10", "B2"}));
    EXPECT_EQ(box("T_yunfei")->text(), "15");
    EXPECT_EQ(store().rs_chuku().recordCount(), 0);
    EXPECT_EQ(store().rs_yunfei().recordCount(), 0);
    EXPECT_EQ(store().rs_xss().recordCount(), dealers);
    // A10 was set up with 7 in stock; the line that passed its own check took nothing off.
    EXPECT_EQ(field(store().rs_zonghui(), findRow(store().rs_zonghui(), "编码", "A10"), "库存量").toDouble(),
              7);
    EXPECT_TRUE(child<QPushButton>("Cmaichu")->isEnabled());

    selectBasketRow(1);
    key(child<QTreeWidget>("lv_maichu_xinxi2"), Qt::Key_Delete);
    EXPECT_EQ(basketCodes(), QStringList{"A10"});
    EXPECT_EQ(total(), "合计：1件  20.00元");
    shown.clear();
    click("Cmaichu");
    EXPECT_EQ(shown.texts(), QStringList{kDone});
    EXPECT_EQ(store().rs_chuku().recordCount(), 1);
    EXPECT_EQ(store().rs_yunfei().recordCount(), 1);
}

// XA1 has 3: asking for 5 is refused at the add, not at commit, and the message quotes the 3 left.
TEST_F(CounterTest, AddingRefusesALineTheStockLeftCannotCover) {
    enterLine("XA1", "40", "甲", "5");  // XA1 has 3
    EXPECT_EQ(shown.texts(), QStringList{"XA1此货品库存中还有数量为：3====库存数量比卖出的少，交易不成功！"});
    EXPECT_TRUE(basketCodes().isEmpty());
    EXPECT_EQ(screen->focusWidget(), box("Tmaichu_shuliang")) << "the quantity is what to mend";

    box("Tmaichu_shuliang")->setText("2");
    // The mended quantity of 2 goes in through the same button, so the basket now takes 2 of XA1's
    // 3.
    click("C_xiaoshou_add");
    shown.clear();
    // A second line of 2 meets only 3 − 2 = 1 left, as the message quotes, and the basket keeps
    // its one line.
    enterLine("XA1", "40", "甲", "2");
    EXPECT_EQ(shown.texts(), QStringList{"XA1此货品库存中还有数量为：1====库存数量比卖出的少，交易不成功！"})
        << "less what the basket already takes";
    EXPECT_EQ(basketCodes(), QStringList{"XA1"});
}

// C3 has 50 in stock at 5 apiece, so only the basket's limit of ten lines stops the adds below.
TEST_F(CounterTest, LinesComeOutByDeleteOrTheRightClickAndTenStillFit) {
    addArticle("C3", "雨刮", 50, 5);
    // Three lines C3, B2, C3, so removing row 1 takes B2 out of the middle.
    for (int i = 0; i < 3; ++i) enterLine(i == 1 ? "B2" : "C3", "5", "甲");
    auto* list = child<QTreeWidget>("lv_maichu_xinxi2");
    QAction* remove = list->findChild<QAction*>("lanzi_shanchu");
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(), "删除此行");
    EXPECT_EQ(list->contextMenuPolicy(), Qt::ActionsContextMenu);

    key(list, Qt::Key_Delete);
    EXPECT_EQ(basketCodes().size(), 3) << "nothing selected, nothing removed";
    // A right-button press selects the row under the pointer; triggering the list's action then
    // removes that row, B2.
    QTest::mousePress(list->viewport(), Qt::RightButton, {},
                      list->visualItemRect(list->topLevelItem(1)).center());
    remove->trigger();
    EXPECT_EQ(basketCodes(), (QStringList{"C3", "C3"}));
    // Reading the stored basket back shows the removal reached the table: rows 0 and 1 hold the
    // two C3 lines and row 2 is back to the value the load test finds in a cleared row.
    store().rs_lanzi().reopen();
    EXPECT_EQ(field(store().rs_lanzi(), 1, "编码").toString(), "C3");
    EXPECT_EQ(field(store().rs_lanzi(), 2, "编码").toString(), "3351888");

    // Eight more lines bring the basket to exactly ten without any message; the eleventh is
    // refused.
    for (int i = 0; i < 8; ++i) enterLine("C3", "5", "甲");
    EXPECT_EQ(basketCodes().size(), 10);
    EXPECT_TRUE(shown.texts().isEmpty()) << shown.texts().join(',').toStdString();
    enterLine("C3", "5", "甲");
    EXPECT_EQ(shown.texts(), QStringList{"购物篮子中不能超过10项目！"});

    while (list->topLevelItemCount() > 0) {
        selectBasketRow(0);
        key(list, Qt::Key_Delete);
    }
    EXPECT_FALSE(child<QPushButton>("Cmaichu")->isEnabled()) << "an empty basket cannot be sold";
    EXPECT_EQ(total(), "合计：0件  0.00元");
}

// Escape on an empty basket closes without asking. With a line in it, Return and the close box
// each ask and stay when answered no; Escape answered yes leaves, so three questions are counted
// and no sale is written.
TEST_F(CounterTest, LeavingWithLinesInTheBasketAsksFirst) {
    key(screen, Qt::Key_Escape);
    EXPECT_TRUE(screen.isNull() || !screen->isVisible()) << "an empty basket leaves without a word";
    EXPECT_TRUE(shown.texts().isEmpty());

    delete screen.data();
    screen = new Fmaichu(&mainScreen);
    screen->show();
    enterLine("A10", "20", "甲");
    shown.answerQuestion(false);
    click("Cmaichu_cls");
    EXPECT_EQ(shown.texts(), QStringList{kLeave});
    EXPECT_TRUE(screen->isVisible());
    shown.answerQuestion(false);
    screen->close();  // the close box
    EXPECT_TRUE(screen->isVisible());
    shown.answerQuestion(true);
    key(screen, Qt::Key_Escape);
    EXPECT_EQ(shown.texts(), (QStringList{kLeave, kLeave, kLeave}));
    EXPECT_TRUE(screen.isNull() || !screen->isVisible());
    EXPECT_EQ(store().rs_chuku().recordCount(), 0);
}

// Answered no, the unregistered dealer is not added and neither is the line: the dealer box gets
// the focus with its text selected so typing replaces it, the sale button stays off, and the
// stored basket's first row still holds the cleared value.
TEST_F(CounterTest, ATypoedDealerAnsweredNoMakesNoDealer) {
    shown.answerQuestion(false);
    enterLine("A10", "20", "cdqp");
    EXPECT_EQ(shown.texts(), QStringList{"销售商“cdqp”尚未登记，作为新销售商添加吗？"});
    EXPECT_TRUE(basketCodes().isEmpty());
    EXPECT_EQ(screen->focusWidget(), box("t_chuku_danwei"));
    EXPECT_EQ(box("t_chuku_danwei")->selectedText(), "cdqp");
    EXPECT_FALSE(child<QPushButton>("Cmaichu")->isEnabled());
    EXPECT_EQ(store().rs_xss().recordCount(), 1);
    EXPECT_EQ(field(store().rs_lanzi(), 0, "编码").toString(), "3351888");
}

// A scanner is a keyboard: the code and Enter. Three codes are sold without the mouse, the dealer
// taken from the names the box offers for its pinyin initials.
TEST_F(CounterTest, ThreeScannedCodesAreSoldWithoutTheMouse) {
    addDealer("老王汽修", 0, 0, 0, 0);
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    box("Tmaichu_bianhao")->setFocus();
    QTest::qWait(50);  // the activation's own events

    scan("A10");
    EXPECT_EQ(stockLine(), (QStringList{"A10", "机油滤芯", "12.5", "7", "捷达 JETTA"}));
    EXPECT_EQ(QApplication::focusWidget(), box("Tmaichu_danjia"));
    tarvento::testing::saveShot(screen, "fmaichu_scanned");
    QTest::keyClicks(box("Tmaichu_danjia"), "20");
    key(box("Tmaichu_danjia"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box("Tmaichu_shuliang"));
    QTest::keyClicks(box("Tmaichu_shuliang"), "2");  // the "1" there is selected: typing replaces it
    key(box("Tmaichu_shuliang"), Qt::Key_Return);
    EXPECT_EQ(screen->focusWidget(), box("t_chuku_danwei"));
    // The typed initials open the dealer box's popup of names; Down moves onto the first and
    // Return takes it.
    QTest::keyClicks(box("t_chuku_danwei"), "lwqx");
    QWidget* names = QApplication::activePopupWidget();
    ASSERT_NE(names, nullptr) << "the dealer box offers names";
    key(names, Qt::Key_Down);
    key(names, Qt::Key_Return);

    EXPECT_EQ(box("t_chuku_danwei")->text(), "老王汽修");
    EXPECT_EQ(basketCodes(), QStringList{"A10"}) << "Enter on a name takes it and adds the line";
    EXPECT_EQ(QApplication::focusWidget(), box("Tmaichu_bianhao")) << "the cursor goes back to the code box";
    // The name list is a window of its own. Without a window manager (offscreen, a bare X server) it
    // takes the activation, and hands it back late to its box: give the screen the keyboard back where
    // the program put the cursor, as a desktop does.
    QTest::qWait(100);
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    box("Tmaichu_bianhao")->setFocus();

    // Each pass is four Enters: the code, the price 30, quantity 1 kept, and the dealer kept,
    // which adds the line.
    for (const char* code : {"B2", "XA1"}) {
        scan(code);
        scan("30");
        key(QApplication::focusWidget(), Qt::Key_Return);  // quantity 1
        key(QApplication::focusWidget(), Qt::Key_Return);  // the same dealer
    }
    EXPECT_EQ(basketCodes(), (QStringList{"A10", "B2", "XA1"}));
    // 2 × 20 + 30 + 30 = 100 over 4 pieces.
    EXPECT_EQ(total(), "合计：4件  100.00元");
    EXPECT_TRUE(shown.texts().isEmpty()) << shown.texts().join(',').toStdString();

    // F9 from whatever has the focus sells; the freight box still holds 0, so the freight question
    // comes first and its answer lets the sale go on.
    key(QApplication::focusWidget(), Qt::Key_F9);
    EXPECT_EQ(shown.texts(), (QStringList{"本次运费为0，确认吗？", kDone}));
    EXPECT_EQ(store().rs_chuku().recordCount(), 3);
    RecordSet& dealers = store().rs_xss();
    // With t_chuku_ok, checked at load, the dealer's 100 is booked as paid;
    // AddingLinesAndCommittingTheSale books a t_chuku_ng sale as unpaid.
    EXPECT_EQ(field(dealers, findRow(dealers, "销售商", "老王汽修"), "货款已付金额").toDouble(), 100);
}

// A1 is only part of the codes A10 and XA1, so the scan finds no article; the code stays selected
// in its box for the next scan to overwrite.
TEST_F(CounterTest, AnUnknownScannedCodeKeepsTheCursorInTheCodeBox) {
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    box("Tmaichu_bianhao")->setFocus();
    QTest::qWait(50);  // the activation's own events
    scan("A1");
    EXPECT_EQ(shown.texts(), QStringList{"库存中无此货品：A1请检查改正！"});
    EXPECT_EQ(QApplication::focusWidget(), box("Tmaichu_bianhao"));
    EXPECT_EQ(box("Tmaichu_bianhao")->selectedText(), "A1");
    scan("A10");  // the selected text is replaced by the next scan
    EXPECT_EQ(QApplication::focusWidget(), box("Tmaichu_danjia"));
    EXPECT_EQ(stockLine().value(0), "A10");
}

// Each button's tooltip names its key. F2 from the freight box goes back to the code box and
// selects what it holds.
TEST_F(CounterTest, ShortcutKeysAndTheirTooltips) {
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    EXPECT_TRUE(child<QPushButton>("Cmaichu")->toolTip().contains("F9"));
    EXPECT_TRUE(child<QPushButton>("Cmaichu_cls")->toolTip().contains("Esc"));
    EXPECT_TRUE(box("Tmaichu_bianhao")->toolTip().contains("F2"));

    key(QApplication::focusWidget(), Qt::Key_F9);
    EXPECT_TRUE(shown.texts().isEmpty()) << "F9 sells nothing from an empty basket";

    box("Tmaichu_bianhao")->setText("B2");
    box("T_yunfei")->setFocus();
    key(box("T_yunfei"), Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), box("Tmaichu_bianhao"));
    EXPECT_EQ(box("Tmaichu_bianhao")->selectedText(), "B2");

    // Tab walks the form from left to right, then top to bottom.
    child<QPushButton>("C_chaxun")->setFocus();
    // Radio buttons of one group share a single Tab stop, so only the checked t_chuku_ok appears.
    QStringList expected{"C_chaxun",       "Tmaichu_bianhao", "Tmaichu_danjia",   "Tmaichu_shuliang",
                         "t_chuku_danwei", "t_chuku_ok",      "C_xiaoshou_add",   "List_xuanzhe",
                         "lv_maichu_xinxi1", "lv_maichu_xinxi2", "T_yunfei"};
    // 打印小票 is enabled once this run has committed a sale (an earlier test may have).
    if (child<QPushButton>("C_xiaopiao")->isEnabled()) expected << "C_xiaopiao";
    expected << "Cmaichu_cls";
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        visited << QApplication::focusWidget()->objectName();
        if (visited.last() == "C_xiaoshou_add") tarvento::testing::saveShot(screen, "fmaichu_focus_frame");
        key(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, expected) << "disabled 确认售出货品 and the option not chosen are passed over";
}

TEST_F(CounterTest, PastedAndScannedTextKeepsTheBoxesRules) {
    QGuiApplication::clipboard()->setText(
        "\x02"
        "A10\r\n");
    box("Tmaichu_bianhao")->setFocus();
    key(box("Tmaichu_bianhao"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box("Tmaichu_bianhao")->text(), "A10") << "a scanner's prefix and suffix are dropped";
    EXPECT_EQ(stockLine().value(0), "A10");

    box("Tmaichu_bianhao")->setText("B2\t");
    EXPECT_EQ(box("Tmaichu_bianhao")->text(), "B2");

    struct Case {
        const char* box;
        QString pasted;
        QString result;
    };
    // A paste that breaks a box's rule is refused whole, leaving the box empty, where typing the
    // same keys drops only the bad ones; the freight box takes a negative figure and the dealer
    // box loses its tab.
    const Case cases[] = {
        {"Tmaichu_shuliang", "12a", ""}, {"Tmaichu_shuliang", "12", "12"},
        {"Tmaichu_danjia", "1.2.3", ""}, {"Tmaichu_danjia", "-3", ""},
        {"T_yunfei", "-3.5", "-3.5"},    {"t_chuku_danwei", "老王\t", "老王"},
    };
    for (const Case& c : cases) {
        box(c.box)->clear();
        box(c.box)->setFocus();
        QGuiApplication::clipboard()->setText(c.pasted);
        key(box(c.box), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box(c.box)->text(), c.result) << c.box << " pasted " << c.pasted.toStdString();
    }
}

}  // namespace
