// The sales-trend screen: opened from the main screen's menu item before 帮助, two series by day,
// by month on the second option, a value on hover, and the chart saved as a picture.

#include <gtest/gtest.h>

#include <QAction>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QMenuBar>
#include <QRadioButton>
#include <QTemporaryDir>

#include "common/seams.h"
#include "mainscreen/sample_books.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

namespace tarvento {
namespace {

using namespace testing;

// The fixed day the clock is set to: the 30-day chart runs from 02-14 to 03-15, and the 12-month
// chart from 2025-04 to 2026-03.
const QDate kToday(2026, 3, 15);

class TrendScreenTest : public ::testing::Test {
protected:
    // The store is filled and closed again before startAndLogin, so the started program finds
    // these records in the folder.
    void SetUp() override {
        setExitHandler([](int) {});
        setNow(QDateTime(kToday, QTime(9, 0)));
        program.openStore();
        // Today's sales come to 120, with freight of 10. Three days back there are 150. Forty days
        // back, on 2026-02-03, there are 120, which fall outside the 30 days but inside February
        // of the monthly view.
        addSale(kToday, 2, 60, 42);
        addSale(kToday.addDays(-3), 1, 150, 95);
        addSale(kToday.addDays(-40), 4, 30, 18.5);
        addFreight(kToday, 10);
        program.closeStore();
        startAndLogin(program.folder());
        main = window("Fzhujiemian");
        ASSERT_NE(main, nullptr);
    }
    void TearDown() override {
        closeProgram();
        setExitHandler(nullptr);
        setNow(QDateTime());
    }
    ScriptedPrompts prompts;  // until the program is closed: its closing start tells of no files
    TempProgram program;
    QWidget* main = nullptr;
};

// Empty when no series has that name; every series is taken to be a line series.
QList<QPointF> pointsOf(QChartView* view, const QString& name) {
    for (QAbstractSeries* s : view->chart()->series())
        if (s->name() == name) return static_cast<QLineSeries*>(s)->points();
    return {};
}

// The first horizontal category axis holds the day or month labels; empty if there is none.
QStringList categoriesOf(QChartView* view) {
    for (QAbstractAxis* a : view->chart()->axes(Qt::Horizontal))
        if (auto* c = qobject_cast<QBarCategoryAxis*>(a)) return c->categories();
    return {};
}

TEST_F(TrendScreenTest, MenuItemBeforeHelpOpensTheChart) {
    QStringList items;
    for (QAction* a : main->findChild<QMenuBar*>()->actions()) items << a->objectName();
    ASSERT_GE(items.size(), 2);
    // The trend item must be second to last, directly before help.
    EXPECT_EQ(items.mid(items.size() - 2), (QStringList{"qushi", "help"}));
    EXPECT_EQ(main->findChild<QAction*>("qushi")->text(), "销售趋势");
    saveShot(main, "main_with_qushi");

    QTemporaryDir dir;
    inDialog(
        "Fqushi", [&] { main->findChild<QAction*>("qushi")->trigger(); },
        [&](QDialog* dlg) {
            EXPECT_EQ(dlg->windowTitle(), "销售趋势");
            // The dialog opens centred on the main window, give or take 4 pixels.
            EXPECT_LE((dlg->frameGeometry().center() - main->frameGeometry().center()).manhattanLength(), 4);
            auto* view = control<QChartView>(dlg, "chart_qushi");
            auto* ri = control<QRadioButton>(dlg, "o_qushi_ri");
            auto* yue = control<QRadioButton>(dlg, "o_qushi_yue");
            EXPECT_EQ(ri->text(), "按日（近30天）");
            EXPECT_EQ(yue->text(), "按月（近12个月）");
            EXPECT_TRUE(ri->isChecked());

            const QList<QPointF> amount = pointsOf(view, "销售额");
            const QList<QPointF> profit = pointsOf(view, "利润");
            ASSERT_EQ(amount.size(), 30);
            ASSERT_EQ(profit.size(), 30);
            EXPECT_EQ(amount[29].y(), 120);
            // Today's profit is 2 × (60 − 42) less the freight of 10, which gives 26.
            EXPECT_EQ(profit[29].y(), 2 * 18 - 10);
            // Index 26 is three days before the last point, at index 29.
            EXPECT_EQ(amount[26].y(), 150);
            EXPECT_EQ(categoriesOf(view).first(), "02-14");
            EXPECT_EQ(categoriesOf(view).last(), "03-15");

            // Hovering a point tells its value.
            auto* series = static_cast<QLineSeries*>(view->chart()->series().first());
            // Hovering is driven by emitting the signal on the first series, taken as the amount
            // series; x 29 is the last category, 03-15.
            emit series->hovered(QPointF(29, 120), true);
            EXPECT_EQ(control<QLabel>(dlg, "l_qushi_zhi")->text(), "03-15 销售额：120元");
            dlg->show();
            saveShot(dlg, "Fqushi_ri");

            yue->click();
            ASSERT_EQ(pointsOf(view, "销售额").size(), 12);
            // March holds 120 from today plus 150 from 03-12, so 270.
            EXPECT_EQ(pointsOf(view, "销售额").last().y(), 270);
            EXPECT_EQ(pointsOf(view, "销售额")[10].y(), 120);  // February
            EXPECT_EQ(categoriesOf(view).last(), "2026-03");
            saveShot(dlg, "Fqushi_yue");

            auto* exportImage = view->findChild<QAction*>("daochu_tupian");
            ASSERT_NE(exportImage, nullptr);
            EXPECT_EQ(exportImage->text(), "导出图片…");
            // The name is answered without an extension, and the file is expected at trend.png, so
            // the export adds it.
            prompts.answerFileName(dir.filePath("trend"));
            exportImage->trigger();
        });
    ASSERT_FALSE(prompts.shown().empty());
    // The suggested name carries the date of the set clock.
    EXPECT_EQ(prompts.shown()[0].suggestedName, "销售趋势-2026-03-15.png");
    QImage saved(dir.filePath("trend.png"));
    EXPECT_FALSE(saved.isNull());
}

TEST_F(TrendScreenTest, ReportsScreenHasTheItemToo) {
    // A queued answer for the input prompt that triggering the reports item is expected to raise.
    prompts.answerInput("580297");
    main->findChild<QAction*>("baobiaoguanli")->trigger();
    QWidget* reports = window("Fbaobiao");
    ASSERT_NE(reports, nullptr);
    QStringList items;
    for (QAction* a : reports->findChild<QMenuBar*>()->actions()) items << a->objectName();
    // The reports screen carries the same trend item, again just before help.
    EXPECT_EQ(items, (QStringList{"main", "huopinguanli", "danweiguanli", "qushi", "help"}));
}

}  // namespace
}  // namespace tarvento
