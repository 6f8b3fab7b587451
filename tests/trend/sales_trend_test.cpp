// The sales-trend figures against the main screen's own: the last eight days add up to its 7-day
// figures and the last day is its today, to the cent; every day and month is there; a date that
// cannot be read counts nowhere; drawing the chart moves no record set.

#include "trend/sales_trend.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/numbers.h"
#include "common/seams.h"
#include "mainscreen/dashboard_stats.h"
#include "mainscreen/sample_books.h"
#include "store/queries.h"
#include "support/books.h"
#include "support/temp_program.h"

namespace tarvento {
namespace {

using testing::addFreight;
using testing::addSale;

const QDate kToday(2026, 3, 15);

// The amount and the profit less freight of one of the main screen's captions
// ("7 天销售总额：1250-利润(扣除运费)：296.5元").
std::pair<double, double> dashboardFigures(const QString& caption) {
    const qsizetype a = caption.indexOf(u'：') + 1;
    const qsizetype dash = caption.indexOf(QStringLiteral("-利润"));
    const qsizetype p = caption.lastIndexOf(u'：') + 1;
    return {caption.mid(a, dash - a).toDouble(), caption.mid(p, caption.size() - 1 - p).toDouble()};
}

long cents(double v) {
    return std::lround(v * 100);
}

class SalesTrendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setNow(QDateTime(kToday, QTime(10, 30)));
        program.openStore();
    }
    void TearDown() override {
        program.closeStore();
        setNow(QDateTime());
    }
    testing::TempProgram program;
};

TEST_F(SalesTrendTest, DaysAddUpToTheMainScreensFiguresToTheCent) {
    // Prices with cents, every edge of the 7-day window, below-cost sales and freight.
    for (int back : {0, 0, 1, 3, 7, 8, 12, 29, 30, 31, 45})
        addSale(kToday.addDays(-back), 3, 12.35 + back, 10.1);
    addSale(kToday.addDays(-2), 7, 0.1, 0.3);
    addSale(kToday.addDays(-5), 1, 1999.99, 1200.015);
    for (int back : {0, 4, 8, 29}) addFreight(kToday.addDays(-back), 15.5);
    testing::addRow(store().rs_chuku(),
                    {{"销售价", 3}, {"数量", 2}, {"库存均价", 1}, {"销售日期", "2026-3-14"}});  // loose form

    const std::vector<TrendPoint> days = salesTrend(TrendSpan::Days30);
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ(days.front().first, kToday.addDays(-29));
    EXPECT_EQ(days.front().label, "02-14");
    EXPECT_EQ(days.back().label, "03-15");

    const auto captions = xiaoshou_tongji();
    const auto [todayAmount, todayProfit] = dashboardFigures(captions[0]);
    EXPECT_EQ(cents(days.back().amount), cents(todayAmount));
    EXPECT_EQ(cents(days.back().profit), cents(todayProfit));
    double amount7 = 0, profit7 = 0;
    for (size_t i = days.size() - 8; i < days.size(); ++i) {
        amount7 += days[i].amount;
        profit7 += days[i].profit;
    }
    const auto [weekAmount, weekProfit] = dashboardFigures(captions[1]);
    EXPECT_EQ(cents(amount7), cents(weekAmount)) << captions[1].toStdString();
    EXPECT_EQ(cents(profit7), cents(weekProfit)) << captions[1].toStdString();

    // A day without sales is there with 0; a day with freight only has a loss.
    EXPECT_EQ(days[29 - 6].amount, 0);
    EXPECT_EQ(days[29 - 4].amount, 0);
    EXPECT_DOUBLE_EQ(days[29 - 4].profit, -15.5);
    EXPECT_DOUBLE_EQ(days[28].amount, 3 * 13.35 + 6);  // yesterday, with the loose date
}

TEST_F(SalesTrendTest, UnreadableAndFutureDatesCountNowhere) {
    addSale(kToday, 1, 100, 60);
    for (const char* bad : {"abc", "2026-02-30", "", "2026/03/15", "15-03-2026"})
        testing::addRow(store().rs_chuku(),
                        {{"销售价", 1000}, {"数量", 1}, {"库存均价", 0}, {"销售日期", bad}});
    testing::addRow(store().rs_yunfei(), {{"日期", "2026-13-01"}, {"运费", 50}});
    addSale(kToday.addDays(1), 1, 7, 0);  // tomorrow: not a point of the chart

    const std::vector<TrendPoint> days = salesTrend(TrendSpan::Days30);
    double total = 0;
    for (const TrendPoint& p : days) total += p.amount;
    EXPECT_EQ(total, 100);
    EXPECT_EQ(days.back().profit, 40);
    const std::vector<TrendPoint> months = salesTrend(TrendSpan::Months12);
    EXPECT_EQ(months.back().amount, 100);
    EXPECT_EQ(months.back().profit, 40);
}

TEST_F(SalesTrendTest, TwelveMonthsEndingThisMonth) {
    addSale(QDate(2026, 3, 1), 2, 50, 30);
    addSale(QDate(2026, 1, 31), 1, 10, 4);
    addSale(QDate(2025, 4, 1), 1, 20, 5);    // the oldest month shown
    addSale(QDate(2025, 3, 31), 1, 999, 0);  // a month too old
    addFreight(QDate(2026, 1, 2), 1.5);
    const std::vector<TrendPoint> months = salesTrend(TrendSpan::Months12);
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months.front().label, "2025-04");
    EXPECT_EQ(months.back().label, "2026-03");
    EXPECT_EQ(months.front().amount, 20);
    EXPECT_EQ(months[9].amount, 10);
    EXPECT_DOUBLE_EQ(months[9].profit, 4.5);
    EXPECT_EQ(months[10].amount, 0);
    EXPECT_EQ(months.back().amount, 100);
    EXPECT_EQ(months.back().profit, 40);
}

TEST_F(SalesTrendTest, MovesNoRecordSet) {
    for (int i = 0; i < 5; ++i) addSale(kToday.addDays(-i), 1, 10 + i, 5);
    RecordSet& chuku = store().rs_chuku();
    chuku.open(queries::chukuBySaleDate());
    chuku.setAbsolutePosition(3);
    const int position = chuku.absolutePosition();
    salesTrend(TrendSpan::Days30);
    salesTrend(TrendSpan::Months12);
    EXPECT_EQ(chuku.absolutePosition(), position);
    EXPECT_EQ(chuku.lastQuery(), queries::chukuBySaleDate());
}

}  // namespace
}  // namespace tarvento
