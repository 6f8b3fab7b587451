// The main screen: its refresh fills the three lists and the figures, and repeats on request.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "common/frame_state.h"
#include "common/seams.h"
#include "mainscreen/sample_books.h"
#include "shell/frame.h"
#include "store/queries.h"
#include "store/store.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

namespace tarvento {
namespace {

using namespace testing;

// The clock is pinned to this day, so the today, 7-day and 30-day windows fall on fixed dates.
const QDate kToday(2026, 3, 15);

// Each test starts the whole program on a temporary folder holding a small shop's books, logs in,
// and works on the window whose object name is Fzhujiemian.
class MainScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The exit handler is swapped for one that does nothing and the clock is pinned; TearDown
        // restores both with nullptr and an empty QDateTime.
        setExitHandler([](int) {});
        setNow(QDateTime(kToday, QTime(9, 0)));
        program.openStore();
        // A small shop's books.
        const struct {
            const char* code;
            const char* name;
            double stock, cost, sold;
        } articles[] = {{"JY-0W20", "机油 0W-20 4L", 24, 168, 46}, {"LQ-1109", "机油滤清器", 3, 18.5, 120},
                        {"SC-F302", "前刹车片", 8, 95, 64},        {"HH-K20", "火花塞 铱金", 40, 42, 210},
                        {"YG-600", "雨刮片 600mm", 1, 25, 33},     {"KL-2207", "空调滤芯", 15, 22, 78},
                        {"DP-55B", "蓄电池 55B24", 2, 310, 9}};
        for (const auto& a : articles) addArticle(a.code, a.name, a.stock, a.cost, a.sold);
        // Sales at 0, 3 and 12 days back plus a freight of 10 today give the captions checked
        // later: today 2×60=120 with profit 2×(60−42)−10=26, seven days adding 150 and 55 for 270
        // and 81, thirty days adding 4×30=120 and 46 for 390 and 127.
        addSale(kToday, 2, 60, 42, "HH-K20");
        addSale(kToday.addDays(-3), 1, 150, 95, "SC-F302");
        addSale(kToday.addDays(-12), 4, 30, 18.5, "LQ-1109");
        addFreight(kToday, 10);
        addMemoRecord("给城东修理厂送货", "周三下午", "送两箱机油");
        addMemoRecord("对账", "月底", "和供应商对三月账");
        addMemoRecord("续保", "4月1日", "营业执照年检");
        // The books are written with the store open, then it is closed so the started program
        // opens the folder on its own.
        program.closeStore();
        startAndLogin(program.folder());
        main = window("Fzhujiemian");
        ASSERT_NE(main, nullptr);
    }
    void TearDown() override {
        tarvento::testing::closeProgram();
        setExitHandler(nullptr);
        setNow(QDateTime());
    }
    QString label(const char* name) { return main->findChild<QLabel*>(name)->text(); }
    QAbstractItemModel* list(const char* name) { return main->findChild<QTreeView*>(name)->model(); }

    TempProgram program;
    ScriptedPrompts prompts;
    QWidget* main = nullptr;
};

TEST_F(MainScreenTest, RefreshFillsListsAndFiguresAndLeavesStockOrder) {
    // The refresh runs after the window is shown, so the first check waits for it; 7502.5 is stock
    // × cost summed over the seven articles (24×168=4032, 3×18.5=55.5 and so on) and 93 their
    // stock.
    QTRY_COMPARE(label("L_zhujiemian_kc_ze"), QString("库存总价值：7502.5元"));
    EXPECT_EQ(label("L_zhujiemian_xs_1"), "今天销售总额：120-利润(扣除运费)：26元");
    EXPECT_EQ(label("L_zhujiemian_xs_7"), "7 天销售总额：270-利润(扣除运费)：81元");
    EXPECT_EQ(label("L_zhujiemian_xs_30"), "30天销售总额：390-利润(扣除运费)：127元");
    EXPECT_EQ(label("L_zhujiemian_kc_sl"), "库存总数量：93件");
    // Once the refresh is done its timer is stopped, mang_biaozhi is back at 0 and the sales
    // button is enabled.
    EXPECT_FALSE(main->findChild<QTimer*>("Timer_luru")->isActive());
    EXPECT_EQ(frameState().mang_biaozhi, 0);
    EXPECT_TRUE(main->findChild<QPushButton*>("Cmaichu")->isEnabled());

    // Lv_good is led by the article sold most (HH-K20, 210), Lv_bad by the one with least stock
    // (YG-600 with 1, cost 25 in the 目前库存均价 column).
    QAbstractItemModel* good = list("Lv_good");
    ASSERT_EQ(good->rowCount(), 7);
    EXPECT_EQ(good->index(0, 0).data().toString(), "HH-K20");
    EXPECT_EQ(good->index(0, 2).data().toString(), "210");
    QAbstractItemModel* bad = list("Lv_bad");
    ASSERT_EQ(bad->rowCount(), 7);
    EXPECT_EQ(bad->headerData(3, Qt::Horizontal).toString(), "目前库存均价");
    EXPECT_EQ(bad->index(0, 0).data().toString(), "YG-600");
    EXPECT_EQ(bad->index(0, 3).data().toString(), "25");
    QAbstractItemModel* memos = list("lv_beiwanglu");
    ASSERT_EQ(memos->rowCount(), 3);
    EXPECT_EQ(memos->index(1, 1).data().toString(), "月底");

    // Bands alternate, the first row in the odd-row colour.
    EXPECT_EQ(good->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(171, 219, 249));
    EXPECT_EQ(good->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(11, 222, 140));
    EXPECT_EQ(bad->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(200, 125, 68));
    EXPECT_EQ(memos->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(4, 251, 4));

    // After the refresh the stock summary is left open in ascending stock order.
    EXPECT_EQ(store().rs_zonghui().lastQuery(), queries::zonghuiByStockAsc());
    main->resize(main->size());
    saveShot(main, "main");
}

TEST_F(MainScreenTest, RefreshButtonAndRequestRepeatTheWholeSequence) {
    QTRY_COMPARE(label("L_zhujiemian_kc_sl"), QString("库存总数量：93件"));
    // A new stock of 4 lifts the count from 93 to 97; one sale at 500 against cost 380 adds 500 to
    // today's 120 and 120 to its profit of 26, giving 620 and 146.
    addArticle("NEW-1", "轮胎 205/55R16", 4, 380, 0);
    addSale(kToday, 1, 500, 380, "NEW-1");
    QTest::mouseClick(main->findChild<QPushButton*>("Cshuaxin"), Qt::LeftButton);
    QTRY_COMPARE(label("L_zhujiemian_kc_sl"), QString("库存总数量：97件"));
    EXPECT_EQ(label("L_zhujiemian_xs_1"), "今天销售总额：620-利润(扣除运费)：146元");
    EXPECT_EQ(list("Lv_good")->rowCount(), 8);

    addMemoRecord("盘点", "周日", "全部货架");
    // A memo written behind the screen is picked up by requestMainScreenRefresh, which the test
    // waits on just as it does for the button.
    requestMainScreenRefresh();
    QTRY_COMPARE(list("lv_beiwanglu")->rowCount(), 4);
}

// Another program (here a second SQLite connection, as the sqlite3 tool would be) commits a receipt:
// a new article with its stock, and a sold line of today. The refresh shows both, although the
// stock summary's rows were held in memory and only re-ordered before.
TEST_F(MainScreenTest, RefreshShowsWhatAnotherProgramCommitted) {
    QTRY_COMPARE(label("L_zhujiemian_kc_sl"), QString("库存总数量：93件"));
    QTRY_COMPARE(frameState().mang_biaozhi, 0);
    sqlite3* other = nullptr;
    // Each table is reached through its own file path from the store; the connection is closed
    // before the next table's file is opened.
    ASSERT_EQ(sqlite3_open(store().filePath(Table::Zonghui).toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "insert into 货品总汇 (编码, 名称, 库存量, 库存均价, 销售量) "
                           "values ('NEW-1', '轮胎', 0.5, 380.01, 0)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    ASSERT_EQ(sqlite3_open(store().filePath(Table::Chuku).toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other,
                     "insert into 货品出库 (编码, 名称, 库存均价, 销售价, 数量, 销售日期, 销售商, 货款) "
                     "values ('NEW-1', '轮胎', 380, 500.005, 1, '2026-03-15', '甲', '已付款')",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(other);

    QTest::mouseClick(main->findChild<QPushButton*>("Cshuaxin"), Qt::LeftButton);
    // Half a piece at 380.01 adds 0.5 to the count and 190.005 to the value; the sale at 500.005
    // makes today 620.005 with profit 26+120.005, both shown to two places. With 0.5 in stock
    // NEW-1 now heads Lv_bad.
    QTRY_COMPARE(label("L_zhujiemian_kc_sl"), QString("库存总数量：93.5件"));
    EXPECT_EQ(label("L_zhujiemian_kc_ze"), "库存总价值：7692.51元");  // 7502.5 + 190.005 -> 190.01
    EXPECT_EQ(label("L_zhujiemian_xs_1"), "今天销售总额：620.01-利润(扣除运费)：146.01元");
    EXPECT_EQ(list("Lv_bad")->index(0, 0).data().toString(), "NEW-1");
}

TEST_F(MainScreenTest, LoadShowsWaitingCaptionsBeforeTheFirstRefresh) {
    // Built again without an event loop turn, the screen still holds its load captions.
    tarvento::testing::closeProgram();
    program.openStore();
    QWidget* fresh = showMainScreen(MainScreenId::Main);
    EXPECT_EQ(fresh->findChild<QLabel*>("L_zhujiemian_xs_1")->text(), "今天销售利润：");
    EXPECT_EQ(fresh->findChild<QLabel*>("L_zhujiemian_xs_7")->text(), "一周销售利润：");
    EXPECT_EQ(fresh->findChild<QLabel*>("L_zhujiemian_kc_ze")->text(), "库存总价值：");
    EXPECT_EQ(fresh->findChild<QLineEdit*>("Ttime")->text(), "");
    EXPECT_EQ(fresh->findChild<QTimer*>("Timer_luru")->interval(), 20);
    QTRY_COMPARE(fresh->findChild<QLabel*>("L_zhujiemian_kc_sl")->text(), QString("库存总数量：93件"));
    delete fresh;
}

// The refresh locks the main screen alone: a sales screen opened over it while the refresh is pending
// keeps its commit button disabled with an empty basket once the refresh lets go, and its other
// buttons work.
TEST_F(MainScreenTest, ASalesScreenOpenedWhileARefreshIsPendingKeepsItsCommitDisabled) {
    // Waiting for the first refresh to finish makes the click below start a new one.
    auto* timer = main->findChild<QTimer*>("Timer_luru");
    QTRY_VERIFY(!timer->isActive());
    QTRY_COMPARE(frameState().mang_biaozhi, 0);
    bool refreshedOverTheSalesScreen = false;
    // Records whether the sales dialog is already open when the refresh timer fires.
    QObject::connect(timer, &QTimer::timeout, main,
                     [&] { refreshedOverTheSalesScreen = main->findChild<QDialog*>("Fmaichu") != nullptr; });
    inDialog(
        "Fmaichu",
        [&] {
            // Both clicks happen before the event loop turns, so the sales screen opens while the
            // refresh is still pending.
            QTest::mouseClick(main->findChild<QPushButton*>("Cshuaxin"), Qt::LeftButton);
            QTest::mouseClick(main->findChild<QPushButton*>("Cmaichu"), Qt::LeftButton);
        },
        [&](QDialog* sales) {
            QTRY_VERIFY(refreshedOverTheSalesScreen);
            QTRY_COMPARE(frameState().mang_biaozhi, 0);
            // With an empty basket the sales screen's commit stays disabled after the refresh lets
            // go, while adding and closing stay usable.
            EXPECT_FALSE(sales->findChild<QPushButton*>("Cmaichu")->isEnabled());
            EXPECT_TRUE(sales->findChild<QPushButton*>("C_xiaoshou_add")->isEnabled());
            EXPECT_TRUE(sales->findChild<QPushButton*>("Cmaichu_cls")->isEnabled());
        });
    // Once the dialog has closed, the main screen's own sales button is enabled.
    EXPECT_TRUE(main->findChild<QPushButton*>("Cmaichu")->isEnabled());
}

}  // namespace
}  // namespace tarvento
