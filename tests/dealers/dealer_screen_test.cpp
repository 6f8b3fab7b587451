// The dealer screen driven by its controls: first fill, the row click, the read-only money boxes,
// the delete behind the password and a repayment.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "dealers/fxssguanli.h"
#include "shell/list_model.h"
#include "shell/password.h"
#include "support/books.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

using namespace tarvento;
using namespace tarvento::testing;

namespace {

// Builds a store with three dealers and one unpaid sold line to 三百, then shows the screen so that
// its timer and clicks run.
class DealerScreen : public ::testing::Test {
protected:
    void SetUp() override {
        program.openStore();
        setSettingsFolder(program.folder());
        addDealer({"五十", 10, 50, 0, "城西 李老板"});
        addDealer({"三百", 250, 300, 0, "城东 王老板", 12, 88});
        addDealer({"零", 30, 0, 0, "未登记"});
        addSoldLine({"A", 100, 3, 80, "三百"});
        dlg = std::make_unique<Fxssguanli>(nullptr);
        dlg->show();
    }
    // The screen is destroyed before the store closes.
    void TearDown() override {
        dlg.reset();
        program.closeStore();
    }

    template <typename T>
    T* child(const char* name) {
        return tarvento::testing::control<T>(dlg.get(), name);
    }
    QString box(const char* name) { return child<QLineEdit>(name)->text(); }
    ListModel* model() { return dlg->listModel(); }
    // Lists the model rows as "column 0:column 1", that is position and name.
    QStringList names() {
        QStringList out;
        for (int r = 0; r < model()->rowCount(); ++r) out << model()->cell(r, 0) + ":" + model()->cell(r, 1);
        return out;
    }
    // Presses column 3 of the given model row in the dealer list.
    void clickRow(int row) { pressCell(child<QTreeView>("lv_xss"), row, 3); }
    void press(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }

    TempProgram program;
    ScriptedPrompts prompts;
    std::unique_ptr<Fxssguanli> dlg;
};

// Right after the screen is shown the list is empty, and QTRY_COMPARE waits for the timer's fill.
// Model row 1 is dealer position 2. The money boxes ignore typing. The repayment box drops
// letters, the minus sign and any second point, so "12.3.4a-5" becomes "12.345".
TEST_F(DealerScreen, FillsAfterItOpensByUnpaidAmountAndAClickFillsTheBoxes) {
    EXPECT_EQ(model()->rowCount(), 0);  // the first fill waits for Timer1
    QTRY_COMPARE(model()->rowCount(), 3);
    EXPECT_EQ(names(), (QStringList{"1:三百", "2:五十", "3:零"}));

    clickRow(1);
    EXPECT_EQ(dlg->xss_weizhi(), 2);
    EXPECT_EQ(box("t_xss_mingzi"), "五十");
    EXPECT_EQ(box("t_xss_yifu"), "10");
    EXPECT_EQ(box("t_xss_weifu"), "50");
    EXPECT_EQ(box("t_xss_ys"), "0");
    EXPECT_EQ(box("t_xss_ziliao"), "城西 李老板");

    auto* view = child<QTreeView>("lv_xss");
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(5, view->viewport()->height() - 3));
    EXPECT_EQ(dlg->xss_weizhi(), 2);  // beside the rows: nothing changes

    for (const char* name : {"t_xss_yifu", "t_xss_weifu", "t_xss_ys"}) {
        QTest::keyClicks(child<QLineEdit>(name), "9");
        EXPECT_TRUE(child<QLineEdit>(name)->isReadOnly()) << name;
    }
    EXPECT_EQ(box("t_xss_yifu"), "10");
    EXPECT_EQ(box("t_xss_weifu"), "50");
    QTest::keyClicks(child<QLineEdit>("t_xss_zy"), "12.3.4a-5");
    EXPECT_EQ(box("t_xss_zy"), "12.345");
    QTest::keyClick(child<QLineEdit>("t_xss_zy"), Qt::Key_Return);
    EXPECT_EQ(dlg->xss_weizhi(), 2);  // Enter presses no button: the pick survives
}

// A No answer stops before the password is asked for. A wrong password shows both prompts and
// deletes nothing. Only Yes with the right password deletes the two ticked rows, leaving only 五十.
TEST_F(DealerScreen, DeleteNeedsYesAndThePassword) {
    QTRY_COMPARE(model()->rowCount(), 3);
    model()->setChecked(0, true);
    model()->setChecked(2, true);

    prompts.answerQuestion(true);
    prompts.answerInput("580298");
    press("Cmaichu_del");
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].text, "确认要删除此行吗？");
    EXPECT_EQ(prompts.shown()[1].text, "请输入密码，然后才有权限删除数据");
    EXPECT_TRUE(prompts.shown()[1].masked);
    EXPECT_EQ(store().rs_xss().recordCount(), 3);

    prompts.clear();
    prompts.answerQuestion(false);
    press("Cmaichu_del");
    EXPECT_EQ(prompts.texts(), QStringList{"确认要删除此行吗？"});
    EXPECT_EQ(store().rs_xss().recordCount(), 3);

    prompts.clear();
    prompts.answerQuestion(true);
    prompts.answerInput("580297");
    press("Cmaichu_del");
    EXPECT_EQ(prompts.messages(), QStringList{"要求处理完毕！"});
    EXPECT_EQ(names(), QStringList{"1:五十"});
    EXPECT_EQ(store().rs_xss().recordCount(), 1);
}

// Writing the edit refills the list and resets the pick to 0, so a second Enter writes nothing.
// Repaying 300 to 三百 moves paid from 250 to 550 and unpaid from 300 to 0. That drops it below 五十
// in the unpaid order and clears the boxes.
TEST_F(DealerScreen, EditThenRepaymentThroughTheBoxes) {
    QTRY_COMPARE(model()->rowCount(), 3);
    clickRow(0);
    child<QLineEdit>("t_xss_ziliao")->setText("城东 王老板 13900000000");
    press("Cmaichu_enter");
    EXPECT_EQ(prompts.messages(), QStringList{"完成请求！"});
    EXPECT_EQ(dlg->xss_weizhi(), 0);
    EXPECT_EQ(model()->cell(0, 5), "城东 王老板 13900000000");
    prompts.clear();
    press("Cmaichu_enter");  // no row picked since the refill: nothing is written
    EXPECT_TRUE(prompts.shown().empty());

    clickRow(0);
    QTest::keyClicks(child<QLineEdit>("t_xss_zy"), "300");
    press("C_huankuan");
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].title, "本次还账，销账情况如下");
    EXPECT_EQ(prompts.shown()[1].text, "完成请求！");
    EXPECT_EQ(names(), (QStringList{"1:五十", "2:三百", "3:零"}));
    EXPECT_EQ(model()->cell(1, 2), "550");
    EXPECT_EQ(model()->cell(1, 3), "0");
    EXPECT_EQ(box("t_xss_mingzi"), "");
    EXPECT_EQ(box("t_xss_zy"), "");
    EXPECT_EQ(box("t_xss_yifu"), "0");
    EXPECT_EQ(box("t_xss_ys"), "0");

    // A screenshot is saved only when TARVENTO_SHOTS names a folder.
    const QString shots = qEnvironmentVariable("TARVENTO_SHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        dlg->activateWindow();
        QApplication::processEvents();
        clickRow(1);
        dlg->grab().save(shots + "/fxssguanli.png");
    }
}

// After the screen is registered, runDialog opens it modally by name. The inNextModal callback
// runs inside that modal loop, waits for the fill and closes the screen so runDialog returns.
TEST_F(DealerScreen, OpensThroughTheFrameAndFillsItself) {
    dlg.reset();
    registerDealerScreen();
    int rows = -1;
    tarvento::testing::inNextModal([&](QWidget* modal) {
        ASSERT_NE(modal, nullptr);
        auto* screen = qobject_cast<Fxssguanli*>(modal);
        ASSERT_NE(screen, nullptr);
        QTRY_COMPARE(screen->listModel()->rowCount(), 3);
        rows = screen->listModel()->rowCount();
        modal->close();
    });
    runDialog("Fxssguanli", nullptr);
    EXPECT_EQ(rows, 3);
}

}  // namespace
