// The reports screen driven as a user drives it: options, focus rules, the date panel, every
// button to its query, the picker and the password in front of the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QCalendarWidget>
#include <QDir>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include "app/register_screens.h"
#include "common/frame_state.h"
#include "reports/fbaobiao.h"
#include "shell/list_output.h"
#include "shell/password.h"
#include "support/report_fixture.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"

namespace tarvento {
namespace {

using testing::addDealer;
using testing::addFreight;
using testing::addReceipt;
using testing::addSale;
using testing::addStock;

// Each test opens a fresh store, keeps its settings in the program's folder and starts from reset
// frame state and zeroed totals; prompts_ records what the screen shows and answers its prompts,
// read back through shown() and messages().
class ReportsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        program_.openStore();
        setSettingsFolder(program_.folder());
        resetFrameState();
        reports::reportTotals() = reports::ReportTotals{};
    }
    void TearDown() override {
        // Deleting one window may delete others with it: each is deleted only while it still exists.
        QList<QPointer<QWidget>> windows{QPointer<QWidget>(screen_.data())};
        // QPointer turns null when its widget is deleted, so the check skips any window already
        // taken down with another; the list also catches report windows screen_ never held, such
        // as the one the password test opens.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Fbaobiao")) windows.append(w);
        for (const QPointer<QWidget>& w : windows)
            if (w) delete w.data();
        program_.closeStore();
    }

    Fbaobiao* open() {
        screen_ = new Fbaobiao;
        // The screen is shown and made active so the focus changes the tests make reach it; the
        // wait marks the test failed when the window never becomes active.
        screen_->show();
        QApplication::setActiveWindow(screen_);
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen_));
        return screen_;
    }

    template <class T = QWidget>
    T* find(const char* name) {
        return tarvento::testing::control<T>(screen_, name);
    }
    QLineEdit* box(const char* name) { return find<QLineEdit>(name); }
    void click(const char* name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    void choose(const char* name) { find<QRadioButton>(name)->setChecked(true); }
    void focus(const char* name) {
        // The mouse reason counts as the user entering the box, which the screen acts on by
        // opening the date panel or emptying a partner box; processEvents lets those handlers run
        // before the test goes on.
        box(name)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    // Emits the calendar's clicked signal directly, as a click on that day would.
    void pickDay(const QDate& day) { emit find<QCalendarWidget>("MonthView1")->clicked(day); }

    QAbstractItemModel* list() { return find<QTreeView>("baobiao_lv")->model(); }
    QStringList headers() {
        QStringList out;
        for (int c = 0; c < list()->columnCount(); ++c)
            out << list()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    QStringList column(int c) {
        QStringList out;
        for (int r = 0; r < list()->rowCount(); ++r) out << list()->index(r, c).data().toString();
        return out;
    }
    QStringList totals() {
        // The first caption, the quantity total, the second caption and the money total, in that
        // order.
        return {find<QLabel>("L1")->text(), box("T_baobiao_xs_shuliang")->text(), find<QLabel>("L2")->text(),
                box("T_baobiao_xs_maiqian")->text()};
    }
    // A look at the screen after a query, when the shots folder is asked for.
    void shot(const QString& name) {
        const QString folder = qEnvironmentVariable("TARVENTO_SHOTS");
        // Without TARVENTO_SHOTS set no picture is saved.
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        screen_->grab().save(folder + u'/' + name + QStringLiteral(".png"));
    }
    void expectUnlocked() {
        // After any query the busy flag is back at 0 and the buttons and options are enabled
        // again.
        EXPECT_EQ(frameState().mang_biaozhi, 0);
        EXPECT_TRUE(find<QPushButton>("C_chengben_enter")->isEnabled());
        EXPECT_TRUE(find<QRadioButton>("Option_all")->isEnabled());
    }

    testing::TempProgram program_;
    testing::ScriptedPrompts prompts_;
    QPointer<Fbaobiao> screen_;
};

TEST_F(ReportsScreen, LoadsEmptyWithStockColumnsAndDefaults) {
    open();
    EXPECT_EQ(screen_->windowTitle(), "TarventoV1.3---报表管理");
    EXPECT_EQ(frameState().baobiao_kaiqi, "ok");
    EXPECT_EQ(headers(), (QStringList{"序号", "货品编码", "货品名称", "库存数量", "库存均价"}));
    EXPECT_EQ(list()->rowCount(), 0);
    // Before any query the second caption is the loaded text; the stock query replaces it with its
    // own, as the next test shows.
    EXPECT_EQ(find<QLabel>("L2")->text(), "库存价值总额：");
    for (const char* o :
         {"Option_all", "Option_xiaoshou_all", "Option_baobiao_xs_ph_danwei", "baobiao_huokuan_weifu"})
        EXPECT_TRUE(find<QRadioButton>(o)->isChecked()) << o;
    // The date boxes are read-only, so their dates come from the date panel.
    for (const char* b : {"T_cha_data_ks", "T_cha_data_js", "T_yunfei_ks", "T_yunfei_js"})
        EXPECT_TRUE(box(b)->isReadOnly()) << b;
    EXPECT_FALSE(find<QGroupBox>("Frame_data")->isVisible());
    EXPECT_EQ(find<QLabel>("Lxinxi")->text(), "正在搜索数据库中。。。");
    EXPECT_EQ(box("Tfenye")->text(), "报表管理");
    shot("00_loaded");
}

TEST_F(ReportsScreen, StockQueryFillsListAndTotals) {
    open();
    click("C_chengben_enter");
    EXPECT_EQ(totals(), (QStringList{"库存货品总数：", "0", "库存价值总量：", "0"}));

    addStock("A1", "刹车片", 3, 2.5);
    addStock("B2", "滤芯", 2, 1.1);
    click("C_chengben_enter");
    EXPECT_EQ(column(1), (QStringList{"A1", "B2"}));
    // 3 + 2 = 5 in stock, and 3 × 2.5 + 2 × 1.1 = 9.7 in value.
    EXPECT_EQ(totals(), (QStringList{"库存货品总数：", "5", "库存价值总量：", "9.7"}));
    EXPECT_TRUE(find<QTreeView>("baobiao_lv")->isVisible());
    expectUnlocked();
    // The lock takes the focus off the pressed button without handing it to a box of another frame.
    EXPECT_TRUE(find<QRadioButton>("Option_xiaoshou_all")->isChecked());
    EXPECT_FALSE(find<QGroupBox>("Frame_data")->isVisible());
    shot("01_stock_all");

    box("T_baobiao_mingzi_cb")->setText("滤");
    choose("Option_one");
    click("C_chengben_enter");
    EXPECT_EQ(column(1), QStringList{"B2"});
    expectUnlocked();
}

TEST_F(ReportsScreen, EnteringOneSearchBoxEmptiesItsPartner) {
    open();
    struct Pair {
        const char* typed;
        const char* entered;
        const char* option;
    };
    const Pair pairs[] = {{"T_baobiao_mingzi_cb", "T_baobiao_bianhao_cb", "Option_one"},
                          {"T_baobiao_bianhao_cb", "T_baobiao_mingzi_cb", "Option_one"},
                          {"T_baobiao_danwei_xs", "T_baobiao_bianhao_xs", "Option_xiaoshou_one"},
                          {"T_baobiao_bianhao_xs", "T_baobiao_danwei_xs", "Option_xiaoshou_one"}};
    for (const Pair& p : pairs) {
        // Both all-options are chosen before each pair, so the checked one-option proves that
        // entering the partner box set it.
        choose("Option_all");
        choose("Option_xiaoshou_all");
        focus(p.typed);
        box(p.typed)->setText("刹车");
        focus(p.entered);
        EXPECT_EQ(box(p.typed)->text(), "") << p.entered;
        EXPECT_TRUE(find<QRadioButton>(p.option)->isChecked()) << p.entered;
    }
}

TEST_F(ReportsScreen, SalesQueriesByOptionAndByDate) {
    addSale("A1", 2.5, 1, 1.2, "东方汽配", "2026-12-01");
    addSale("B2", 2.5, 1, 1.2, "汽配城", "2026-12-02");
    open();
    click("C_xiaoshou_enter");
    EXPECT_EQ(headers().value(8), "货款");
    EXPECT_EQ(column(1), (QStringList{"A1", "B2"}));
    // 2.5 + 2.5 = 5 sold, profit (2.5 − 1.2) × 2 = 2.6.
    EXPECT_EQ(totals(), (QStringList{"销售货品总数：", "2", "销售总额/利润：", "5/2.6"}));
    shot("02_sales_all");

    box("T_baobiao_danwei_xs")->setText("城");
    choose("Option_xiaoshou_one");
    click("C_xiaoshou_enter");
    EXPECT_EQ(column(1), QStringList{"B2"});

    // Only a start date: the button leaves the list as it was.
    focus("T_cha_data_ks");
    pickDay(QDate(2026, 12, 2));
    EXPECT_EQ(box("T_cha_data_ks")->text(), "2026-12-02");
    // With only the start filled the button neither queries nor prompts.
    click("C_xiaoshou_enter2");
    EXPECT_EQ(column(1), QStringList{"B2"});
    EXPECT_TRUE(prompts_.shown().empty());
    expectUnlocked();

    focus("T_cha_data_js");
    pickDay(QDate(2026, 12, 2));
    click("C_xiaoshou_enter2");
    EXPECT_EQ(column(1), QStringList{"B2"});
    // Start and end on the same day list B2 alone: 2.5 sold with profit 1.3.
    EXPECT_EQ(totals().value(3), "2.5/1.3");
    expectUnlocked();
    shot("03_sales_by_date");
}

TEST_F(ReportsScreen, DatePanelOpensBesideItsBoxAndFillsIt) {
    open();
    auto* panel = find<QGroupBox>("Frame_data");
    struct Case {
        const char* box;
        int left, top;
    };
    const Case cases[] = {{"T_cha_data_ks", 7785, 2890},
                          {"T_cha_data_js", 7785, 3715},
                          {"T_yunfei_ks", 6555, 0},
                          {"T_yunfei_js", 6555, 500}};
    for (const Case& c : cases) {
        focus(c.box);
        EXPECT_TRUE(panel->isVisible()) << c.box;
        // Each box opens the panel at its own place; picking a day writes it in year-month-day
        // form, moves the focus to the close button and leaves the panel open.
        EXPECT_EQ(panel->geometry(), twipsRect(c.left, c.top, 4785, 2565)) << c.box;
        pickDay(QDate(2026, 12, 3));
        EXPECT_EQ(box(c.box)->text(), "2026-12-03") << c.box;
        EXPECT_TRUE(find<QPushButton>("C_close")->hasFocus()) << c.box;
        EXPECT_TRUE(panel->isVisible()) << c.box;  // stays open after a day is chosen
    }
    // The same box again: the panel works for it once more.
    focus("T_cha_data_ks");
    pickDay(QDate(2026, 12, 4));
    EXPECT_EQ(box("T_cha_data_ks")->text(), "2026-12-04");
    shot("04_date_panel");
    click("C_close");
    EXPECT_FALSE(panel->isVisible());
    // The window coming back to the front hands a box its focus again: that is no entering of it.
    box("T_yunfei_ks")->setFocus(Qt::ActiveWindowFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(ReportsScreen, FreightQueryNeedsBothDates) {
    addFreight("2026-12-01", 10);
    addFreight("2026-12-02", 20.5);
    open();
    click("C_chengben_enter");
    focus("T_yunfei_ks");
    pickDay(QDate(2026, 12, 2));
    click("C_yunfei_chaxun");
    // Freight with only a start date shows one error prompt, where the sales date query just
    // returns.
    ASSERT_EQ(prompts_.shown().size(), 1u);
    EXPECT_EQ(prompts_.shown()[0].text, "请选择开始和结束日期");
    EXPECT_EQ(prompts_.shown()[0].title, "出错提示");
    EXPECT_EQ(headers().value(3), "库存数量");  // the list is left as it was
    EXPECT_EQ(box("T_yunfei_ze")->text(), "0");
    EXPECT_FALSE(find<QGroupBox>("Frame_data")->isVisible());

    focus("T_yunfei_js");
    pickDay(QDate(2026, 12, 2));
    click("C_yunfei_chaxun");
    // With both dates the list takes the freight columns and the total box shows 20.5.
    EXPECT_EQ(headers(), (QStringList{"序号", "运费", "日期"}));
    EXPECT_EQ(column(1), QStringList{"20.5"});
    EXPECT_EQ(box("T_yunfei_ze")->text(), "20.5");
    EXPECT_FALSE(find<QGroupBox>("Frame_data")->isVisible());
    expectUnlocked();
    shot("05_freight");
}

TEST_F(ReportsScreen, UnpaidQueriesFillTheirTotalOnly) {
    addReceipt("R1", 2.5, 1, "甲", "未付款");
    addReceipt("R2", 2.5, 1, "乙", "未付款");
    addSale("S1", 3, 2, 1, "东方汽配", "2026-12-05", "未付款");
    open();
    click("C_chengben_enter");
    const QStringList stockTotals = totals();

    click("baobiao_huokuan_danwei_suoyou");
    // The unpaid purchases button fills the list and its own total box only: 2.5 + 2.5 = 5, while
    // the stock totals from before stay.
    EXPECT_EQ(headers(),
              (QStringList{"序号", "货品编码", "货品名称", "价格", "数量", "进货日期", "单位", "货款"}));
    EXPECT_EQ(column(1), (QStringList{"R1", "R2"}));
    EXPECT_EQ(box("T_baobiao_xs_huokuan")->text(), "5");
    EXPECT_EQ(totals(), stockTotals);

    // The trailing space is trimmed, so the stored 乙 matches.
    box("t_baobiao_huokuan_danwei")->setText("乙 ");
    click("baobiao_huokuan_danwei_xuanzhe");
    EXPECT_EQ(column(1), QStringList{"R2"});
    EXPECT_EQ(box("T_baobiao_xs_huokuan")->text(), "2.5");

    // The option chooses which unpaid lines are listed; sales put their date and dealer in columns
    // 5 and 6, and 3 × 2 = 6 is owed.
    choose("baobiao_huokuan_weishou");
    click("baobiao_huokuan_danwei_suoyou");
    EXPECT_EQ(column(5), QStringList{"2026-12-05"});
    EXPECT_EQ(column(6), QStringList{"东方汽配"});
    EXPECT_EQ(box("T_baobiao_xs_huokuan")->text(), "6");
    expectUnlocked();
    shot("06_unpaid_sales");
}

TEST_F(ReportsScreen, AnUnreadableBookIsToldAndReleasesTheLock) {
    open();
    // With the purchases connection closed the query fails: one error prompt, an empty total box,
    // and the lock still released.
    store().closeConnection(Table::Ruku);
    click("baobiao_huokuan_danwei_suoyou");
    ASSERT_EQ(prompts_.shown().size(), 1u);
    EXPECT_TRUE(prompts_.shown()[0].text.startsWith("读取数据库出错"))
        << prompts_.shown()[0].text.toStdString();
    EXPECT_EQ(prompts_.shown()[0].title, "出错提示");
    EXPECT_EQ(box("T_baobiao_xs_huokuan")->text(), "");
    expectUnlocked();
}

TEST_F(ReportsScreen, RankingNeedsARankingOption) {
    addDealer("甲", 30, 100);
    addDealer("乙", 50, -12.25);
    addDealer("丙", 50, 40);
    open();
    // With no ranking option chosen the button shows one untitled prompt and leaves the list as it
    // was.
    click("C_baobiao_xss_cha_xuanzhe");
    EXPECT_EQ(prompts_.messages(), QStringList{"请选择一个选项"});
    EXPECT_EQ(prompts_.shown()[0].title, "");
    EXPECT_EQ(headers().value(0), "序号");  // list unchanged

    choose("Option_baobiao_xs_ph_sl");
    click("C_baobiao_xss_cha_xuanzhe");
    EXPECT_EQ(headers().value(0), "排名");
    // Ranks run 1 to 3 although 乙 and 丙 tie at 50; by profit the loss of 乙 comes last.
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(1), (QStringList{"乙", "丙", "甲"}));
    shot("07_ranking");

    choose("Option_baobiao_xs_ph_lr");
    click("C_baobiao_xss_cha_xuanzhe");
    EXPECT_EQ(column(1), (QStringList{"甲", "丙", "乙"}));
}

TEST_F(ReportsScreen, DealerNameSearchNeedsItsOption) {
    addDealer("东方汽配", 1, 1);
    addDealer("汽配城", 1, 1);
    addDealer("西城", 1, 1);
    open();
    box("T_baobiao_xss_mingzi")->setText("汽配");
    choose("Option_baobiao_xs_ph_lr");
    // With the profit option chosen the name button shows the ranking columns and no rows; only
    // the dealer option searches.
    click("C_baobiao_xss_cha_mingzi");
    EXPECT_EQ(headers().value(0), "排名");
    EXPECT_EQ(list()->rowCount(), 0);
    expectUnlocked();

    choose("Option_baobiao_xs_ph_danwei");
    click("C_baobiao_xss_cha_mingzi");
    EXPECT_EQ(column(1), (QStringList{"东方汽配", "汽配城"}));
    EXPECT_EQ(column(0), (QStringList{"", ""}));
    expectUnlocked();
    shot("08_dealer_search");
}

TEST_F(ReportsScreen, PickerFillsTheUnitBoxForTheChosenKind) {
    registerAllScreens();
    addDealer("东方汽配", 1, 1);
    open();
    choose("baobiao_huokuan_weishou");
    QString caption;
    // The handler for the picker dialog is set up before the click on the unit box that opens it.
    tarvento::testing::inNextModal([&](QWidget* dlg) {
        ASSERT_NE(dlg, nullptr);
        caption = dlg->windowTitle();
        ASSERT_NE(dlg->findChild<QLineEdit*>("T1"), nullptr);
        // The name is entered with spaces round it and reaches the unit box trimmed; with the
        // unpaid-sales option chosen the picker is the dealer one.
        dlg->findChild<QLineEdit*>("T1")->setText(" 东方汽配 ");
        QTest::mouseClick(dlg->findChild<QPushButton*>("C_enter"), Qt::LeftButton);
    });
    QTest::mouseClick(box("t_baobiao_huokuan_danwei"), Qt::LeftButton);
    EXPECT_EQ(caption, "销售商--选择");
    EXPECT_EQ(box("t_baobiao_huokuan_danwei")->text(), "东方汽配");
    EXPECT_TRUE(find<QRadioButton>("baobiao_huokuan_weishou")->isChecked());
}

// The picker's own fill takes and releases the busy lock; a query of the screen still under way
// keeps its lock, so the screen cannot be closed under it.
TEST_F(ReportsScreen, PickerOpenedDuringAQueryLeavesTheQueryLocked) {
    registerAllScreens();
    addDealer("东方汽配", 1, 1);
    open();
    // Takes the busy lock as a query would; the picker's own fill must not release it.
    jinyong_anniu(screen_);  // as a query does before its pass
    bool filled = false;
    tarvento::testing::inNextModal([&](QWidget* dlg) {
        ASSERT_NE(dlg, nullptr);
        auto* names = dlg->findChild<QListWidget*>("List");
        // The names list fills after the dialog appears, so the handler waits up to 300 × 10 ms
        // for it.
        for (int i = 0; i < 300 && names && names->count() == 0; ++i) QTest::qWait(10);
        filled = names && names->count() == 1;
        QTest::mouseClick(dlg->findChild<QPushButton*>("C_quit"), Qt::LeftButton);
    });
    QTest::mouseClick(box("T_baobiao_xss_mingzi"), Qt::LeftButton);
    EXPECT_TRUE(filled);
    // After the picker closes the screen's lock is still held.
    EXPECT_EQ(frameState().mang_biaozhi, 1);
    EXPECT_FALSE(find<QPushButton>("C_chengben_enter")->isEnabled());
    // Releases the lock the test took, leaving the screen unlocked for TearDown.
    qiyong_anniu(screen_);
}

TEST_F(ReportsScreen, ReportPasswordGuardsTheWayIn) {
    registerAllScreens();
    QWidget opener;
    // An answer with a trailing space is not trimmed: it is refused with an error and no report
    // window opens.
    prompts_.answerInput("580297 ");
    switchScreen(&opener, MainScreenId::Reports);
    EXPECT_EQ(prompts_.messages(), QStringList{"密码错误！"});
    bool opened = false;
    for (QWidget* w : QApplication::topLevelWidgets()) opened |= w->objectName() == QLatin1String("Fbaobiao");
    EXPECT_FALSE(opened);

    // The exact answer opens the screen, and every input prompt shown masked its text.
    prompts_.answerInput("580297");
    switchScreen(&opener, MainScreenId::Reports);
    Fbaobiao* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Fbaobiao*>(w)) shown = f;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    for (const auto& asked : prompts_.shown()) {
        if (asked.kind == testing::Shown::Input) {
            EXPECT_TRUE(asked.masked);
        }
    }
}

// A total too long for its box, and a name too long for its column, show whole in a tooltip.
TEST_F(ReportsScreen, ALongTotalShowsWholeInATooltip) {
    // Each line is cent-exact: 9999999.99 × 99999 + 1234567.89 × 54321 = 999989999000.01 +
    // 67062962352.69 = 1067052961352.7 sold, and 1111111.11 × 99999 + 234567.88 × 54321 =
    // 123851961698.37 profit, a text wider than its box.
    addSale("A1", 9999999.99, 99999, 8888888.88, "东方汽配", "2026-12-01");
    addSale("A2", 1234567.89, 54321, 1000000.01, "城西汽车修理厂有限公司", "2026-12-02");
    open();
    click("C_xiaoshou_enter");
    QLineEdit* total = box("T_baobiao_xs_maiqian");
    EXPECT_EQ(total->text(), "1067052961352.7/123851961698.37");
    // Any tooltip left up is hidden first, so the check sees only the one this event raises.
    QToolTip::hideText();
    // The help event is sent at a point inside the box, as hovering there would.
    QHelpEvent help(QEvent::ToolTip, QPoint(20, 8), total->mapToGlobal(QPoint(20, 8)));
    QApplication::sendEvent(total, &help);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), total->text());

    // The look of it: the screen with the tooltip drawn where it shows.
    const QString folder = qEnvironmentVariable("TARVENTO_SHOTS");
    if (!folder.isEmpty()) {
        QPixmap shot = screen_->grab();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The tooltip is its own top-level window of Qt's QTipLabel class, so the screen's
            // grab misses it and it is painted on at its place.
            if (!w->inherits("QTipLabel") || !w->isVisible()) continue;
            QPainter painter(&shot);
            painter.drawPixmap(screen_->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), w->grab());
        }
        QDir().mkpath(folder);
        shot.save(folder + QStringLiteral("/07_long_total_tooltip.png"));
    }
    // Hidden again so it does not carry into the next test.
    QToolTip::hideText();
}

// An export or printout of the list carries the query's name and the totals shown beside it.
TEST_F(ReportsScreen, ListGoesOutWithTheQuerysTotals) {
    addSale("A1", 2.5, 1, 1.2, "东方汽配", "2026-12-01");
    addStock("A1", "刹车片", 3, 10);
    addFreight("2026-12-01", 15);
    open();
    auto* view = find<QTreeView>("baobiao_lv");
    click("C_xiaoshou_enter");
    // listTable reads the list's title and totals; the captions and values match the boxes exactly
    // as shown.
    ExportTable t = listTable(view);
    EXPECT_EQ(t.title, "销售查询");
    ASSERT_EQ(t.totals.size(), 2u);
    EXPECT_EQ(t.totals[0].caption + t.totals[0].value, "销售货品总数：1");
    EXPECT_EQ(t.totals[1].caption + t.totals[1].value, "销售总额/利润：2.5/1.3");  // as the box shows it
    EXPECT_EQ(t.cell(0, 1), "A1");

    // Running another query changes the title and totals that go out with the list.
    click("C_chengben_enter");
    t = listTable(view);
    EXPECT_EQ(t.title, "库存查询");
    EXPECT_EQ(t.totals[0].caption, "库存货品总数：");

    // setText fills the read-only date boxes directly, since read-only only stops the user's
    // typing.
    box("T_yunfei_ks")->setText("2026-12-01");
    box("T_yunfei_js")->setText("2026-12-31");
    click("C_yunfei_chaxun");
    t = listTable(view);
    EXPECT_EQ(t.title, "运费查询");
    ASSERT_EQ(t.totals.size(), 1u);
    // Freight carries a single total, its box's text.
    EXPECT_EQ(t.totals[0].caption + t.totals[0].value, "运费总额：" + box("T_yunfei_ze")->text());
}

}  // namespace
}  // namespace tarvento
