// The returns screen driven by its controls: the list in sale-date order, the pick, the return, the
// correction through the out-of-sight edit row, and the main screen's refresh when it closes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "returns/fshouhou.h"
#include "shell/list_model.h"
#include "store/store.h"
#include "support/books.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

using namespace tarvento;
using namespace tarvento::testing;

namespace {

class ReturnsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        program.openStore();
        addStock("BJ-2201", 5, 10, 9);
        addStock("LD-0815", 8, 40, 2);
        addDealer({"城东汽修", 24, 90, 0, "老客户", 5, 14});
        // By sale date, the BJ-2201 line of 2 comes first, the BJ-2201 line of 1 second and this
        // LD-0815 line third. The dealer starts with 24 paid, 90 unpaid, quantity 5 and profit 14.
        addSoldLine({"LD-0815", 45, 2, 40, "城东汽修", "已付款", "2026-03-08"});
        addSoldLine({"BJ-2201", 12, 2, 10, "城东汽修", "未付款", "2026-01-21"});
        addSoldLine({"BJ-2201", 12, 1, 10, "城东汽修", "未付款", "2026-02-02"});
        dlg = std::make_unique<Fshouhou>(nullptr);
        dlg->show();
    }
    void TearDown() override {
        dlg.reset();
        program.closeStore();
    }

    template <typename T>
    T* child(const char* name) {
        return tarvento::testing::control<T>(dlg.get(), name);
    }
    ListModel* model() { return dlg->listModel(); }
    // Each row as position:date:quantity, read from model columns 0, 6 and 5.
    QStringList rows() {
        QStringList out;
        for (int r = 0; r < model()->rowCount(); ++r)
            out << model()->cell(r, 0) + ":" + model()->cell(r, 6) + ":" + model()->cell(r, 5);
        return out;
    }
    // Clicks column 4 of the given zero-based row, so row 0 is position 1.
    void clickRow(int row) { pressCell(child<QTreeView>("lv_shouhou"), row, 4); }
    void press(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    QString stockOf(const QString& code) {
        RecordSet& rs = store().rs_zonghui();
        return findRow(rs, "编码", code) ? rs.text("库存量") : QString();
    }

    TempProgram program;
    ScriptedPrompts prompts;
    std::unique_ptr<Fshouhou> dlg;
};

TEST_F(ReturnsScreen, OpensEmptyAndRefusesAReturnBeforeAPick) {
    // Before Cshoe_all is pressed, the list has no columns and the label shows the searching text.
    EXPECT_EQ(model()->columnCount(), 0);
    EXPECT_EQ(child<QLabel>("Lxinxi")->text(), "正在搜索数据库中。。。");
    press("C_dell");
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "没有选择，请检查！");
    EXPECT_EQ(prompts.shown()[0].title, "出错提示");
    // The refused return leaves all three sold lines in the book.
    EXPECT_EQ(store().rs_chuku().recordCount(), 3);

    // The edit row lies below the inner height; the dealer and payment boxes are hidden.
    EXPECT_GT(child<QLineEdit>("t_xsj")->y(), dlg->height());
    EXPECT_FALSE(child<QLineEdit>("t_xss")->isVisibleTo(dlg.get()));
    EXPECT_FALSE(child<QLineEdit>("t_xshk")->isVisibleTo(dlg.get()));
    EXPECT_TRUE(child<QLineEdit>("t_xssl")->isVisibleTo(dlg.get()));
}

TEST_F(ReturnsScreen, ListsBySaleDateAndTakesThePickedLineBack) {
    press("Cshoe_all");
    EXPECT_EQ(model()->columnCount(), 9);
    EXPECT_EQ(rows(), (QStringList{"1:2026-01-21:2", "2:2026-02-02:1", "3:2026-03-08:2"}));

    clickRow(0);
    // Picking row 0 fills T1 with position 1 and fills the edit boxes with that line's price,
    // quantity and payment.
    EXPECT_EQ(dlg->xuanzhong_weizhi(), 1);
    EXPECT_EQ(child<QLineEdit>("T1")->text(), "1");
    EXPECT_EQ(child<QLineEdit>("t_xsj")->text(), "12");
    EXPECT_EQ(child<QLineEdit>("t_xssl")->text(), "2");
    EXPECT_EQ(child<QLineEdit>("t_xshk")->text(), "未付款");

    press("C_dell");
    EXPECT_TRUE(prompts.shown().empty());
    // Returning 2 units at 12 brings BJ-2201 stock from 5 to 7 and takes 24 off the unpaid 90,
    // leaving 66. It also takes (12 - 10) * 2 = 4 off the profit 14, leaving 10. The paid 24 is
    // untouched and the pick goes back to 0.
    EXPECT_EQ(rows(), (QStringList{"1:2026-02-02:1", "2:2026-03-08:2"}));
    EXPECT_EQ(dlg->xuanzhong_weizhi(), 0);
    EXPECT_EQ(stockOf("BJ-2201"), "7");
    RecordSet& xss = store().rs_xss();
    ASSERT_TRUE(findRow(xss, "销售商", "城东汽修"));
    EXPECT_EQ(xss.text("货款未付金额"), "66");
    EXPECT_EQ(xss.text("货款已付金额"), "24");
    EXPECT_EQ(xss.text("销售利润"), "10");

    // A picture is saved only when TARVENTO_SHOTS names a folder, with row 1 picked so the edit
    // boxes hold values.
    const QString shots = qEnvironmentVariable("TARVENTO_SHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        dlg->activateWindow();
        clickRow(1);
        dlg->grab().save(shots + "/fshouhou.png");
    }
}

// Another program takes the first listed line out of the books after the pick: the return still
// takes back the line the list showed (now the first), not the one that moved into its row number.
TEST_F(ReturnsScreen, TheReturnTakesBackTheListedLineThoughAnotherProgramMovedIt) {
    press("Cshoe_all");
    clickRow(1);
    ASSERT_EQ(child<QLineEdit>("t_xssl")->text(), "1");
    sqlite3* other = nullptr;
    // A second SQLite connection on the Chuku table's file deletes the first-dated line outside
    // the store, so the screen's list and the book no longer agree.
    ASSERT_EQ(sqlite3_open(store().filePath(Table::Chuku).toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "delete from 货品出库 where 销售日期 = '2026-01-21'", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(other);

    press("C_dell");
    EXPECT_TRUE(prompts.shown().empty()) << prompts.texts().join(" | ").toStdString();
    // Only the LD-0815 line is left, so the picked line of 1 was the one taken back.
    EXPECT_EQ(rows(), QStringList{"1:2026-03-08:2"});
}

TEST_F(ReturnsScreen, CorrectionThroughTheEditRow) {
    press("Cshoe_all");
    clickRow(2);
    // The LD-0815 line gets price 44 with an empty quantity, which is refused. With quantity 3 the
    // correction goes through.
    child<QLineEdit>("t_xsj")->setText("44");
    child<QLineEdit>("t_xssl")->setText("");
    press("C_xiugai");
    EXPECT_EQ(prompts.messages(), QStringList{"输入框有误，请检查！"});

    prompts.clear();
    child<QLineEdit>("t_xssl")->setText("3");
    press("C_xiugai");
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(model()->cell(2, 4), "44");
    EXPECT_EQ(model()->cell(2, 5), "3");
    // The payment cell keeps 已付款, the boxes are emptied, the pick returns to 0 and LD-0815 stock
    // stays 8.
    EXPECT_EQ(model()->cell(2, 8), "已付款");
    EXPECT_EQ(child<QLineEdit>("t_xsj")->text(), "");
    EXPECT_EQ(dlg->xuanzhong_weizhi(), 0);
    EXPECT_EQ(stockOf("LD-0815"), "8");
}

TEST_F(ReturnsScreen, ClosingRefreshesTheMainScreen) {
    // The fixture's screen is dropped, so the only returns screen is the one runDialog opens.
    dlg.reset();
    QWidget mainScreen;
    // The test expects closing the returns screen to start the timer named Timer_luru on the
    // widget named Fzhujiemian. The one-minute single shot cannot fire while the test runs.
    mainScreen.setObjectName("Fzhujiemian");
    auto* refresh = new QTimer(&mainScreen);
    refresh->setObjectName("Timer_luru");
    refresh->setSingleShot(true);
    refresh->setInterval(60000);
    mainScreen.show();

    registerReturnsScreen();
    QString opened;
    // Runs when the returns screen opens modally. It notes the screen's name, checks that the
    // refresh has not started yet, and closes the screen so runDialog returns.
    tarvento::testing::inNextModal([&](QWidget* modal) {
        ASSERT_NE(modal, nullptr);
        opened = modal->objectName();
        EXPECT_FALSE(refresh->isActive());
        modal->close();
    });
    runDialog("Fshouhou", &mainScreen);
    EXPECT_EQ(opened, "Fshouhou");
    // The refresh timer is running only after the close.
    EXPECT_TRUE(refresh->isActive());
}

}  // namespace
