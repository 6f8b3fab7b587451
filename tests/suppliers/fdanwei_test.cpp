// The supplier screen Fdanwei driven headless.

#include "suppliers/fdanwei.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <memory>

#include "common/frame_state.h"
#include "inventory/fzmain.h"
#include "shell/list_model.h"
#include "app/register_screens.h"
#include "store/store.h"
#include "support/books.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

using namespace tarvento;

namespace {

// Each test gets a temporary program with its store open, scripted prompts that capture every
// dialog, and at most one supplier screen.
class FdanweiTest : public ::testing::Test {
protected:
    void SetUp() override { program.openStore(); }
    void TearDown() override {
        // The screen is destroyed first, while the store it reads from is still open.
        screen.reset();
        program.closeStore();
    }
    void addSupplier(const QString& code, const QString& unit, const QString& address, const QString& phone) {
        // Suppliers are written straight into the record set, bypassing the screen, so tests start
        // with known rows.
        tarvento::testing::addRow(store().rs_danwei(),
                                  {{"编码", code}, {"单位", unit}, {"地址", address}, {"联系电话", phone}});
    }
    Fdanwei& open() {
        // Opening replaces any earlier screen, then waits until it is exposed so the mouse and key
        // events reach it.
        screen = std::make_unique<Fdanwei>();
        screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        return *screen;
    }
    template <typename T>
    T* child(const char* name) {
        return tarvento::testing::control<T>(screen.get(), name);
    }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    ListModel* model() { return screen->listModel(); }
    QStringList column(int c) { return tarvento::testing::columnTexts(model(), c); }
    // Units are read from the record set in table order rather than from the list, which shows
    // what actually landed in the table.
    QStringList unitsInTable() {
        RecordSet& rs = store().rs_danwei();
        QStringList all;
        for (int i = 0; i < rs.recordCount(); ++i) all << rs.valueAt(i, rs.columnIndex("单位")).toString();
        return all;
    }

    tarvento::testing::TempProgram program;
    tarvento::testing::ScriptedPrompts shown;
    std::unique_ptr<Fdanwei> screen;
};

TEST_F(FdanweiTest, OpensEmptyInQueryModeAndConfirmDoesNothing) {
    addSupplier("S1", "Acme", "Road 1", "555");
    Fdanwei& s = open();
    EXPECT_EQ(s.windowTitle(), "TarventoV1.3---单位管理");
    EXPECT_EQ(child<QLineEdit>("Tfenye")->text(), "单位管理");
    // The screen starts in query mode ("cha"). The list is empty even though a supplier exists.
    EXPECT_EQ(s.danwei_moshi(), "cha");
    EXPECT_EQ(model()->rowCount(), 0);
    QStringList headers;
    for (int c = 0; c < model()->columnCount(); ++c)
        headers << model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers, QStringList({"序号", "单位编码", "单位名称", "单位地址", "联系电话"}));
    EXPECT_TRUE(child<QLabel>("t_danwei_xuhao")->text().isEmpty());
    // With no picture folder, the picture box holds no pixmap.
    EXPECT_TRUE(child<QLabel>("pic_danwei")->pixmap().isNull()) << "no pic folder: an empty picture box";

    // The test lists all suppliers, ticks the first and confirms. In query mode this shows no
    // dialog and leaves the table unchanged.
    click("C_danwei_xianshi");
    model()->setChecked(0, true);
    click("C_danwei_enter");
    EXPECT_TRUE(shown.texts().isEmpty());
    EXPECT_EQ(unitsInTable(), QStringList({"Acme"}));
}

TEST_F(FdanweiTest, AddingASupplierWhoseCodeExistsIsAcceptedAndBothAreListed) {
    addSupplier("S1", "Acme", "Road 1", "555");
    open();
    click("C_danwei_tianjia");
    child<QLineEdit>("t_danwei_bianhao")->setText("S1");
    child<QLineEdit>("t_danwei_mingzi")->setText("Bee");
    child<QLineEdit>("t_danwei_dizhi")->setText("Road 2");
    child<QLineEdit>("t_danwei_dianhua")->setText("556");
    click("C_danwei_enter");
    // A second supplier with the existing code S1 is stored, and both S1 rows are listed.
    EXPECT_EQ(shown.messages(), QStringList({"信息录入成功！"}));
    EXPECT_EQ(column(1), QStringList({"S1", "S1"}));
    EXPECT_EQ(column(2), QStringList({"Acme", "Bee"}));
    // After a successful add the boxes are emptied, and confirm stays enabled for the next entry.
    EXPECT_TRUE(child<QLineEdit>("t_danwei_mingzi")->text().isEmpty());
    EXPECT_TRUE(child<QPushButton>("C_danwei_enter")->isEnabled());
}

TEST_F(FdanweiTest, ACapitalLetterListsExactlyTheNamesHoldingIt) {
    addSupplier("S1", "Acme", "R", "1");
    addSupplier("S2", "acme", "R", "2");
    addSupplier("S3", "Bob", "R", "3");
    addSupplier("S4", "ACME Ltd", "R", "4");
    open();
    // Typing "A" filters case-sensitively: Acme and ACME Ltd match, while acme and Bob do not.
    // Column 0 shows the record numbers 1 and 4.
    QTest::keyClicks(child<QLineEdit>("t_danwei_mingzi"), "A");
    EXPECT_EQ(column(0), QStringList({"1", "4"}));
    EXPECT_EQ(column(2), QStringList({"Acme", "ACME Ltd"}));
    EXPECT_EQ(column(4), QStringList({"1", "4"}));

    // Clearing the box does not widen the list again; "显示全部记录" does.
    child<QLineEdit>("t_danwei_mingzi")->clear();
    // Clearing the box does not filter again, so the two matches stay listed.
    EXPECT_EQ(model()->rowCount(), 2);
    click("C_danwei_xianshi");
    EXPECT_EQ(model()->rowCount(), 4);
}

TEST_F(FdanweiTest, TheNameBoxAlsoFindsByPinyin) {
    addSupplier("S1", "宏达汽配", "R", "1");
    addSupplier("S2", "东风配件", "R", "2");
    addSupplier("S3", "hd车行", "R", "3");
    addSupplier("S4", "Honda", "R", "4");
    open();
    // "hd" finds 宏达汽配 by its pinyin and hd车行 by its own text; "hon" again finds 宏达汽配 by its pinyin
    // and Honda by its text.
    QTest::keyClicks(child<QLineEdit>("t_danwei_mingzi"), "hd");
    EXPECT_EQ(column(2), QStringList({"宏达汽配", "hd车行"}));
    child<QLineEdit>("t_danwei_mingzi")->setText("hon");
    EXPECT_EQ(column(2), QStringList({"宏达汽配", "Honda"}));
    tarvento::testing::saveShot(screen.get(), "fdanwei_pinyin");
    // A lower-case "s" in the code box lists nothing even though every code starts with "S".
    child<QLineEdit>("t_danwei_bianhao")->setText("s");
    EXPECT_EQ(model()->rowCount(), 0) << "the code box matches codes only";
}

TEST_F(FdanweiTest, DeleteModeAfterAFilterDeletesExactlyTheTickedSupplier) {
    addSupplier("S1", "Acme", "R", "1");
    addSupplier("S2", "Bob", "R", "2");
    addSupplier("S3", "Acme North", "R", "3");
    open();
    click("C_danwei_shanchu");
    child<QLineEdit>("t_danwei_mingzi")->setText("Acme");
    // The filter lists records 1 and 3. Ticking list row 1 must delete record 3, not the table's
    // second record.
    ASSERT_EQ(column(0), QStringList({"1", "3"}));
    model()->setChecked(1, true);
    click("C_danwei_enter");
    EXPECT_EQ(shown.messages(), QStringList({"删除信息成功！"}));
    EXPECT_EQ(unitsInTable(), QStringList({"Acme", "Bob"}));
    EXPECT_EQ(column(2), QStringList({"Acme", "Bob"}));
}

TEST_F(FdanweiTest, APickFillsTheBoxesAndEditingThemKeepsThePick) {
    addSupplier("S1", "Acme", "Road 1", "555");
    addSupplier("S2", "Bob", "Road 2", "556");
    open();
    click("C_danwei_xiugai");
    click("C_danwei_xianshi");
    auto* view = child<QTreeView>("danwei_lv");
    // A press on a cell of list row 1 picks record 2 and fills the boxes from it.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, view->visualRect(model()->index(1, 3)).center());
    EXPECT_EQ(child<QLabel>("t_danwei_xuhao")->text(), "2");
    EXPECT_EQ(child<QLineEdit>("t_danwei_mingzi")->text(), "Bob");
    EXPECT_EQ(child<QLineEdit>("t_danwei_dianhua")->text(), "556");
    EXPECT_EQ(model()->rowCount(), 2) << "the pick fills the boxes without filtering";

    // Typing into the address box filters the list down to nothing. The pick is kept, so confirm
    // writes "Road 2b" to record 2 only.
    QTest::keyClicks(child<QLineEdit>("t_danwei_dizhi"), "b");
    EXPECT_EQ(model()->rowCount(), 0) << "the edited box filters";
    click("C_danwei_enter");
    EXPECT_EQ(shown.messages(), QStringList({"信息修改成功！"}));
    EXPECT_EQ(supplierAt(2).address, "Road 2b");
    EXPECT_EQ(supplierAt(1).address, "Road 1");
    EXPECT_EQ(child<QLabel>("t_danwei_xuhao")->text(), "2");

    // Any mode button forgets the pick.
    click("C_danwei_xiugai");
    // Any mode button forgets the pick, here shown by the record-number label going empty.
    EXPECT_TRUE(child<QLabel>("t_danwei_xuhao")->text().isEmpty());
}

}  // namespace

namespace {

// Both screens are reachable through the frame's switch, and a screen opened again starts afresh.
TEST(GoodsIntakeAndSuppliers, SwitchFromOneToTheOtherAndBack) {
    tarvento::testing::TempProgram program;
    program.openStore();
    tarvento::testing::ScriptedPrompts shown;
    // The screens must be registered before showMainScreen can build one.
    registerAllScreens();
    using tarvento::testing::window;

    QWidget* intake = showMainScreen(MainScreenId::GoodsIntake);
    ASSERT_NE(qobject_cast<fzmain*>(intake), nullptr);
    // A QPointer is used because switching screens may delete the intake screen; the QTRY_VERIFY
    // below accepts the screen being either deleted or hidden.
    QPointer<QWidget> intakeGuard(intake);
    static_cast<MainScreenFrame*>(intake)->menuAction("danweiguanli")->trigger();
    auto* suppliers = qobject_cast<Fdanwei*>(window("Fdanwei"));
    ASSERT_NE(suppliers, nullptr);
    QTRY_VERIFY(intakeGuard.isNull() || !intakeGuard->isVisible());
    // The frame state records which screen is open: "ok" for the open one, "ng" for the other.
    EXPECT_EQ(frameState().huopin_kaiqi, "ng");
    EXPECT_EQ(frameState().danwei_kaiqi, "ok");

    // Delete mode is set before leaving, so the check below can show that a new visit starts in
    // query mode.
    suppliers->findChild<QPushButton*>("C_danwei_shanchu")->click();
    suppliers->menuAction("huopinguanli")->trigger();
    auto* again = qobject_cast<fzmain*>(window("fzmain"));
    ASSERT_NE(again, nullptr);
    again->menuAction("danweiguanli")->trigger();
    auto* back = qobject_cast<Fdanwei*>(window("Fdanwei"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->danwei_moshi(), "cha") << "a new visit starts in query mode";
    back->close();
    // Processing events lets the closed screen's pending work run before the store is closed.
    QApplication::processEvents();
    program.closeStore();
}

}  // namespace
