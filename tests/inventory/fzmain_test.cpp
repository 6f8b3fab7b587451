// The goods-intake screen fzmain driven headless: its list, filters, modes, pick, drop-downs and key
// filters over a program folder of the test's own.

#include "inventory/fzmain.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <memory>

#include "shell/list_model.h"
#include "store/queries.h"
#include "store/store.h"
#include "support/books.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

using namespace tarvento;

namespace {

// One receipt as text. The supplier goes into the 单位 column, and paid holds one of the two payment
// texts the list shows.
struct Receipt {
    QString code, name, price, quantity, supplier, model, paid, date;
};

class FzmainTest : public ::testing::Test {
protected:
    // A small blue JPEG is written for each mode name under pic/, so the screen finds a picture
    // for each mode. A test that removes or overwrites one of them can then see the screen without
    // that picture.
    void SetUp() override {
        program.openStore();
        QDir(program.folder()).mkpath("pic");
        for (const char* mode : {"cha", "jia", "gai", "shan"}) {
            QImage img(20, 20, QImage::Format_RGB32);
            img.fill(Qt::blue);
            img.save(program.folder() + "/pic/" + mode + ".jpg", "JPG");
        }
    }
    void TearDown() override {
        // The screen is destroyed before the store is closed, so it is gone before the store it
        // reads.
        screen.reset();
        program.closeStore();
    }

    void addReceipt(const Receipt& r) {
        // This writes the receipt table directly and leaves the stock summary untouched. Tests
        // that delete or modify receipts add matching articles themselves with addArticle.
        tarvento::testing::addRow(store().rs_ruku(), {{"编码", r.code},
                                                      {"名称", r.name},
                                                      {"进货价", r.price},
                                                      {"数量", r.quantity},
                                                      {"单位", r.supplier},
                                                      {"车型", r.model},
                                                      {"货款", r.paid},
                                                      {"进货日期", r.date}});
    }
    void addArticle(const QString& code, const QString& name, double onHand, double cost) {
        // Sales quantity is 0 and the model is empty, so only the code, name, stock and average
        // cost vary from test to test.
        tarvento::testing::addRow(store().rs_zonghui(), {{"编码", code},
                                                         {"名称", name},
                                                         {"库存量", onHand},
                                                         {"库存均价", cost},
                                                         {"销售量", 0},
                                                         {"车型", ""}});
    }

    fzmain& open() {
        screen = std::make_unique<fzmain>();
        screen->show();
        // The test waits until the window is exposed, because visibility and geometry checks on
        // its children only mean something once it is on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        return *screen;
    }
    template <typename T>
    T* child(const char* name) {
        return tarvento::testing::control<T>(screen.get(), name);
    }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    QStringList column(int c) { return tarvento::testing::columnTexts(model(), c); }
    ListModel* model() { return screen->listModel(); }
    // The press lands on column 3 of the given row.
    void pressRow(int row) { tarvento::testing::pressCell(child<QTreeView>("hpruk_lv"), row, 3); }

    tarvento::testing::TempProgram program;
    tarvento::testing::ScriptedPrompts shown;
    std::unique_ptr<fzmain> screen;
};

// Only A12 and B120 contain "12", and C3 does not, so typing "12" selects a known pair.
const Receipt kBolt{"A12", "Bolt", "2.5", "10", "Acme", "J6", "已付款", "2026-01-02"};
const Receipt kNut{"B120", "Nut", "1", "20", "Bee", "J7", "未付款", "2026-01-03"};
const Receipt kPin{"C3", "Pin", "0.3", "5", "Acme", "J8", "已付款", "2026-01-04"};

// A stored receipt is not listed until the show-all button is pressed.
TEST_F(FzmainTest, OpensEmptyInQueryModeWithNineHeadersAndConfirmDoesNothing) {
    addReceipt(kBolt);
    fzmain& s = open();
    EXPECT_EQ(s.objectName(), "fzmain");
    EXPECT_EQ(s.windowTitle(), "TarventoV1.3---货品入库管理");
    EXPECT_EQ(child<QLineEdit>("Tfenye")->text(), "货品入库管理");
    EXPECT_EQ(model()->rowCount(), 0);
    QStringList headers;
    for (int c = 0; c < model()->columnCount(); ++c)
        headers << model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers, QStringList({"序号", "货品编码", "货品名称", "进货价", "数量", "进货日期", "适用范围",
                                    "单位", "货款"}));
    EXPECT_EQ(s.ruku_moshi(), "cha");
    EXPECT_FALSE(child<QLabel>("pic_hpguanli")->pixmap().isNull());
    EXPECT_TRUE(child<QRadioButton>("thp_ruku_huokuan_ok")->isChecked());
    EXPECT_TRUE(child<QLabel>("lhp_ruku_xuhao")->text().isEmpty());
    EXPECT_TRUE(child<QListView>("List_ruku_xuanzhe")->isHidden());
    EXPECT_TRUE(child<QPushButton>("Chuopin_enter")->isEnabled());

    // Confirm is pressed in query mode with nothing listed. The test expects no message and no
    // write, so the single receipt must remain.
    model()->setChecked(0, true);  // nothing to tick yet; confirm in query mode must not write
    click("Chuopin_enter");
    EXPECT_TRUE(shown.texts().isEmpty());
    EXPECT_EQ(store().rs_ruku().recordCount(), 1);

    click("Call_xianshi");
    ASSERT_EQ(model()->rowCount(), 1);
    // The first column is a 1-based row number, and column 8 shows the stored payment text.
    EXPECT_EQ(model()->cell(0, 0), "1");
    EXPECT_EQ(model()->cell(0, 8), "已付款");
}

TEST_F(FzmainTest, MissingOrUnreadablePictureLeavesAnEmptyBoxAndAUsableScreen) {
    // One mode picture is removed and another is overwritten with text. Both modes then show an
    // empty 113×113 box, yet the mode still switches and the list still fills.
    QFile::remove(program.folder() + "/pic/jia.jpg");
    QFile garbage(program.folder() + "/pic/gai.jpg");
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write("not a picture");
    garbage.close();
    addReceipt(kBolt);
    fzmain& s = open();
    auto* pic = child<QLabel>("pic_hpguanli");
    for (const char* button : {"C_huopin_tianjia", "C_huopin_xiugai"}) {
        click(button);
        EXPECT_TRUE(pic->pixmap().isNull()) << button;
        EXPECT_EQ(pic->size(), QSize(113, 113)) << button;
    }
    EXPECT_EQ(s.ruku_moshi(), "gai");
    click("Call_xianshi");
    EXPECT_EQ(model()->rowCount(), 1);
}

TEST_F(FzmainTest, TypingIntoTheCodeBoxListsContainingCodesWithFiveColumns) {
    addReceipt(kBolt);
    addReceipt(kNut);
    addReceipt(kPin);
    open();
    auto* code = child<QLineEdit>("thp_ruku_bianhao");
    // Typing "12" matches codes that contain it anywhere, not only at the start, so both A12 and
    // B120 appear.
    QTest::keyClicks(code, "12");
    EXPECT_EQ(column(0), QStringList({"1", "2"}));
    EXPECT_EQ(column(1), QStringList({"A12", "B120"}));
    EXPECT_EQ(model()->cell(1, 2), "Nut");
    EXPECT_EQ(model()->cell(1, 3), "1");
    EXPECT_EQ(model()->cell(1, 4), "20");
    EXPECT_EQ(model()->cell(1, 5), "2026-01-03");
    // A filtered row fills only its first six columns. The model, supplier and payment columns
    // stay empty.
    for (int c = 6; c <= 8; ++c) EXPECT_TRUE(model()->cell(1, c).isEmpty()) << c;

    // Emptying the box leaves the list as it was; so does a box of blanks only around the text.
    QTest::keyClick(code, Qt::Key_Backspace);
    // With the box emptied, the last filtered list stays as it was. Blanks around the text are
    // trimmed, so "  C3 " matches C3.
    QTest::keyClick(code, Qt::Key_Backspace);
    EXPECT_EQ(column(1), QStringList({"A12", "B120"}));
    code->setText("  C3 ");
    EXPECT_EQ(column(1), QStringList({"C3"}));

    // A number column is compared by its text.
    child<QLineEdit>("thp_ruku_danjia")->setText(".3");
    EXPECT_EQ(column(1), QStringList({"C3"}));
    EXPECT_TRUE(child<QTreeView>("hpruk_lv")->isVisible());
}

TEST_F(FzmainTest, DeleteModeAfterAFilterDeletesExactlyTheTickedReceipt) {
    addArticle("A12", "Bolt", 10, 2.5);
    addArticle("B120", "Nut", 20, 1);
    addReceipt(kPin);
    // Receipts are stored as C3, A12, B120, so the row numbers 2 and 3 are positions in the table.
    // Ticking filtered row 1 deletes record 3, not the table's second record.
    addReceipt(kBolt);
    addReceipt(kNut);
    open();
    click("C_huopin_shanchu");
    child<QLineEdit>("thp_ruku_bianhao")->setText("12");
    ASSERT_EQ(column(0), QStringList({"2", "3"}));
    model()->setChecked(1, true);  // B120, record 3
    click("Chuopin_enter");

    EXPECT_EQ(shown.messages(), QStringList({"要求处理完毕！"}));
    RecordSet& rs = store().rs_ruku();
    ASSERT_EQ(rs.recordCount(), 2);
    QStringList codes;
    for (int i = 0; i < rs.recordCount(); ++i) codes << rs.valueAt(i, 0).toString();
    // The remaining receipts keep their stored order.
    EXPECT_EQ(codes, QStringList({"C3", "A12"}));
    // The ledger refreshed the list with every receipt left.
    EXPECT_EQ(column(1), QStringList({"C3", "A12"}));
    EXPECT_TRUE(child<QPushButton>("Chuopin_enter")->isEnabled());
}

TEST_F(FzmainTest, APickThenTypingIntoTheNameBoxStillModifiesThePickedReceipt) {
    addArticle("A12", "Bolt", 10, 2.5);
    addArticle("B120", "Nut", 20, 1);
    addReceipt(kBolt);
    addReceipt(kNut);
    open();
    click("C_huopin_xiugai");
    click("Call_xianshi");
    // The pick copies record 2 into the boxes and locks the code box. The list keeps both rows,
    // because the values the pick fills in do not filter it.
    pressRow(1);
    EXPECT_EQ(child<QLabel>("lhp_ruku_xuhao")->text(), "2");
    EXPECT_EQ(child<QLineEdit>("thp_ruku_bianhao")->text(), "B120");
    EXPECT_FALSE(child<QLineEdit>("thp_ruku_bianhao")->isEnabled());
    EXPECT_EQ(child<QLineEdit>("thp_ruku_danjia")->text(), "1");
    EXPECT_EQ(child<QLineEdit>("thp_ruku_shuliang")->text(), "20");
    EXPECT_EQ(child<QLineEdit>("thp_ruku_danwei")->text(), "Bee");
    EXPECT_TRUE(child<QRadioButton>("thp_ruku_huokuan_ng")->isChecked());
    EXPECT_EQ(model()->rowCount(), 2) << "the pick fills the boxes without filtering";
    EXPECT_EQ(jiu_danjia, 1.0);
    EXPECT_EQ(jiu_shuliang, 20);

    auto* name = child<QLineEdit>("thp_ruku_mingzi");
    name->clear();
    QTest::keyClicks(name, "Bo");
    // After the pick, the name box filters again, yet confirm below still writes to the picked
    // record 2 and not to the A12 row shown.
    EXPECT_EQ(column(1), QStringList({"A12"})) << "the name box filters";
    QTest::keyClicks(name, "lt2");
    child<QLineEdit>("thp_ruku_shuliang")->setText("25");
    click("Chuopin_enter");

    EXPECT_EQ(shown.messages(), QStringList({"修改完毕！"}));
    RecordSet& ruku = store().rs_ruku();
    // Positions here count from 1: position 2 is B120, the second receipt added, and position 1
    // keeps its old name.
    ruku.setAbsolutePosition(2);
    EXPECT_EQ(ruku.text("编码"), "B120");
    EXPECT_EQ(ruku.text("名称"), "Bolt2");
    EXPECT_EQ(ruku.text("数量"), "25");
    ruku.setAbsolutePosition(1);
    EXPECT_EQ(ruku.text("名称"), "Bolt");
    EXPECT_EQ(child<QLabel>("lhp_ruku_xuhao")->text(), "2");

    // Another mode button forgets the pick; confirm in modify mode then does nothing.
    click("C_huopin_chaxun");
    click("C_huopin_xiugai");
    shown.clear();
    click("Chuopin_enter");
    EXPECT_TRUE(shown.texts().isEmpty());
}

TEST_F(FzmainTest, PressesOutsideModifyModeOrBelowTheRowsPickNothing) {
    addReceipt(kBolt);
    open();
    click("Call_xianshi");
    pressRow(0);  // query mode
    EXPECT_TRUE(child<QLabel>("lhp_ruku_xuhao")->text().isEmpty());
    click("C_huopin_xiugai");
    auto* view = child<QTreeView>("hpruk_lv");
    // A point 5 pixels above the viewport's bottom edge lies below the single row, so the press
    // hits no row.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(20, view->viewport()->height() - 5));
    EXPECT_TRUE(child<QLabel>("lhp_ruku_xuhao")->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>("thp_ruku_mingzi")->text().isEmpty());
    EXPECT_TRUE(child<QPushButton>("Chuopin_enter")->isEnabled()) << "the busy lock is released";
}

TEST_F(FzmainTest, KeyFiltersOfThePriceAndQuantityBoxes) {
    open();
    struct Case {
        const char* box;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"thp_ruku_danjia", "12.5", "12.5"},  {"thp_ruku_danjia", "1.2.3", "1.23"},
        {"thp_ruku_danjia", "a1b-2 e", "12"}, {"thp_ruku_shuliang", "12.5", "125"},
        {"thp_ruku_shuliang", "x7-", "7"},
    };
    for (const Case& c : cases) {
        auto* box = child<QLineEdit>(c.box);
        box->clear();
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(box->text(), c.kept) << c.box << " " << c.typed;
    }
    auto* price = child<QLineEdit>("thp_ruku_danjia");
    price->setText("3.5");
    price->setCursorPosition(3);
    // A backspace at the end of "3.5" leaves "3.", which shows that a trailing point is allowed to
    // stay.
    QTest::keyClick(price, Qt::Key_Backspace);
    EXPECT_EQ(price->text(), "3.");
}

TEST_F(FzmainTest, TheCodeDropDownLeavesTheStockSummaryInCodeOrder) {
    addArticle("C3", "Pin", 1, 1);
    addArticle("A12", "Bolt", 1, 1);
    addArticle("B120", "Nut", 1, 1);
    fzmain& s = open();
    auto* list = child<QListView>("List_ruku_xuanzhe");
    auto* code = child<QLineEdit>("thp_ruku_bianhao");
    auto* model = child<QTreeView>("hpruk_lv");
    (void)model;
    // The articles were added as C3, A12, B120, but the list shows them sorted by code. It is
    // placed under the code box and given the same width.
    click("C_xiala_bianma");
    EXPECT_EQ(s.xiala_leixing(), "编号");
    ASSERT_FALSE(list->isHidden());
    EXPECT_EQ(list->geometry().left(), code->geometry().left());
    EXPECT_EQ(list->width(), code->width());
    QStringList entries;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        entries << list->model()->index(r, 0).data().toString();
    EXPECT_EQ(entries, QStringList({"A12", "B120", "C3"}));
    // While the list is open the model box is hidden by a timer, so the check polls until that
    // happens.
    QTRY_VERIFY(child<QLineEdit>("thp_ruku_chexing")->isHidden());  // Timer1

    // A later walk of the stock summary sees code order.
    RecordSet& zonghui = store().rs_zonghui();
    // The drop-down re-queries the stock summary by code, and later walks of the recordset see
    // that order.
    EXPECT_EQ(zonghui.lastQuery(), queries::zonghuiByCode());
    QStringList walked;
    for (zonghui.moveFirst(); !zonghui.eof(); zonghui.moveNext()) walked << zonghui.text("编码");
    EXPECT_EQ(walked, entries);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(code->text(), "B120");
    EXPECT_TRUE(list->isHidden());
    QTRY_VERIFY(!child<QLineEdit>("thp_ruku_chexing")->isHidden());

    // The name drop-down re-opens the summary by name; the supplier one starts with the walk-in seller.
    click("C_xiala_mingzi");
    EXPECT_EQ(zonghui.lastQuery(), queries::zonghuiByName());
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "Bolt");
    QTest::mouseClick(code, Qt::LeftButton);
    EXPECT_TRUE(list->isHidden()) << "a click into a box closes the list";

    RecordSet& danwei = store().rs_danwei();
    for (const char* unit : {"Zeta", "Acme"}) {
        danwei.addNew();
        danwei.setValue("单位", unit);
        danwei.update();
    }
    click("C_xiala_danwei");
    entries.clear();
    for (int r = 0; r < list->model()->rowCount(); ++r)
        entries << list->model()->index(r, 0).data().toString();
    // The walk-in seller entry comes first, and the stored units follow in sorted order, so Zeta
    // and Acme, added in that order, appear as Acme then Zeta.
    EXPECT_EQ(entries, QStringList({"散户买卖", "Acme", "Zeta"}));
    EXPECT_EQ(list->geometry().left(), child<QLineEdit>("thp_ruku_danwei")->geometry().left());
}

TEST_F(FzmainTest, AnEmptySummaryLeavesTheCodeDropDownEmptyAndHidden) {
    // With an empty stock summary, the drop-down still records its type but the list stays hidden
    // with no rows.
    fzmain& s = open();
    click("C_xiala_bianma");
    EXPECT_EQ(s.xiala_leixing(), "编号");
    EXPECT_TRUE(child<QListView>("List_ruku_xuanzhe")->isHidden());
    EXPECT_EQ(child<QListView>("List_ruku_xuanzhe")->model()->rowCount(), 0);
}

TEST_F(FzmainTest, AddModeEntersAReceiptAndRefreshesTheList) {
    open();
    click("C_huopin_tianjia");
    child<QLineEdit>("thp_ruku_bianhao")->setText("K9");
    child<QLineEdit>("thp_ruku_mingzi")->setText("Spring");
    child<QLineEdit>("thp_ruku_danjia")->setText("4.5");
    child<QLineEdit>("thp_ruku_shuliang")->setText("3");
    child<QLineEdit>("thp_ruku_danwei")->setText("Acme");
    child<QLineEdit>("thp_ruku_chexing")->setText("J6");
    QTest::mouseClick(child<QRadioButton>("thp_ruku_huokuan_ng"), Qt::LeftButton);
    click("Chuopin_enter");

    // After a successful entry, the code, name, price and quantity boxes are cleared while the
    // supplier is kept. The new receipt also creates one stock summary record, because K9 had
    // none.
    EXPECT_EQ(shown.messages(), QStringList({"信息录入成功！"}));
    for (const char* box : {"thp_ruku_bianhao", "thp_ruku_mingzi", "thp_ruku_danjia", "thp_ruku_shuliang"})
        EXPECT_TRUE(child<QLineEdit>(box)->text().isEmpty()) << box;
    EXPECT_EQ(child<QLineEdit>("thp_ruku_danwei")->text(), "Acme");
    ASSERT_EQ(model()->rowCount(), 1);
    EXPECT_EQ(model()->cell(0, 1), "K9");
    EXPECT_EQ(model()->cell(0, 8), "未付款");
    EXPECT_EQ(store().rs_zonghui().recordCount(), 1);
    EXPECT_TRUE(child<QPushButton>("C_huopin_chaxun")->isEnabled());
}

}  // namespace

namespace {

// A fraction pasted into the quantity box of a picked receipt never reaches the books: the box
// refuses it, and a confirm with the box left empty is refused too; stock and receipt stay.
TEST_F(FzmainTest, AReceiptModifiedToAPastedFractionIsRefusedAndTheStockStays) {
    addArticle("A12", "Bolt", 10, 2.5);
    addReceipt(kBolt);
    open();
    click("C_huopin_xiugai");
    click("Call_xianshi");
    pressRow(0);
    auto* quantity = child<QLineEdit>("thp_ruku_shuliang");
    ASSERT_EQ(quantity->text(), "10");

    // Pasting "2.6" over the selected "10" is refused outright and the box keeps 10. Pasting it
    // into the empty box leaves the box empty, so no partial digits get in.
    QApplication::clipboard()->setText("2.6");
    quantity->selectAll();
    quantity->paste();  // what the box's right-click menu runs
    EXPECT_EQ(quantity->text(), "10");
    quantity->clear();
    quantity->paste();
    EXPECT_EQ(quantity->text(), "");

    shown.clear();
    click("Chuopin_enter");
    // Confirm with the quantity box empty is refused as incomplete. Both the stock count and
    // average cost and the receipt's quantity stay unchanged.
    EXPECT_EQ(shown.messages(), QStringList{"数据不完整！"});
    RecordSet& zonghui = store().rs_zonghui();
    zonghui.moveFirst();
    EXPECT_EQ(zonghui.number("库存量"), 10);
    EXPECT_EQ(zonghui.text("库存均价"), "2.5");
    RecordSet& ruku = store().rs_ruku();
    ruku.moveFirst();
    EXPECT_EQ(ruku.text("数量"), "10");
}

// A receipt whose stored quantity the box could not have typed (written by an older version) fills
// the box with nothing, so neither it nor the previous pick's value can be confirmed unnoticed.
TEST_F(FzmainTest, APickOfAStoredFractionLeavesTheQuantityBoxEmpty) {
    addArticle("A12", "Bolt", 10, 2.5);
    addArticle("B120", "Nut", 20, 1);
    addReceipt(kBolt);
    addReceipt({"B120", "Nut", "1", "2.6", "Bee", "J7", "未付款", "2026-01-03"});
    open();
    click("C_huopin_xiugai");
    click("Call_xianshi");
    pressRow(0);
    EXPECT_EQ(child<QLineEdit>("thp_ruku_shuliang")->text(), "10");
    pressRow(1);
    // Picking the 2.6 receipt after the 10 receipt leaves the quantity box empty instead of
    // holding 10 from the earlier pick, while the other boxes, such as price, are filled.
    EXPECT_EQ(child<QLineEdit>("thp_ruku_shuliang")->text(), "");
    EXPECT_EQ(child<QLineEdit>("thp_ruku_danjia")->text(), "1");
}

}  // namespace
