// The main screen's figures: the three sales windows with freight, and the stock totals.
#include "mainscreen/dashboard_stats.h"

#include <gtest/gtest.h>

#include "common/seams.h"
#include "mainscreen/main_lists.h"
#include "mainscreen/sample_books.h"
#include "store/queries.h"
#include "support/books.h"
#include "support/temp_program.h"

namespace tarvento {
namespace {

using testing::addArticle;
using testing::addFreight;
using testing::addSale;

const QDate kToday(2026, 3, 15);

class DashboardTest : public ::testing::Test {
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

TEST_F(DashboardTest, EmptySoldBookGivesTheDashFormWhateverTheFreight) {
    addFreight(kToday, 15);
    const auto captions = xiaoshou_tongji();
    EXPECT_EQ(captions[0], "今天销售总额：0--利润：0元");
    EXPECT_EQ(captions[1], "7 天销售总额：0--利润：0元");
    EXPECT_EQ(captions[2], "30天销售总额：0--利润：0元");
}

// A sale counts in the windows its day falls in. The sums read only the dates from 30 days ago on
// out of the date index, so a date stored in another form that the program still reads must count
// by its day all the same.
TEST_F(DashboardTest, EachSaleCountsInTheWindowsItsDayFallsIn) {
    const auto daysAgo = [](int n) { return dateText(kToday.addDays(-n)); };  // negative: in the future
    const struct {
        QString stored;
        bool today, week, month;
    } cases[] = {{daysAgo(0), true, true, true},      {daysAgo(1), false, true, true},
                 {daysAgo(7), false, true, true},     {daysAgo(8), false, false, true},
                 {daysAgo(30), false, false, true},   {daysAgo(31), false, false, false},
                 {daysAgo(-1), true, true, true},     {" 2026-03-15", true, true, true},
                 {"2026-03-15 ", true, true, true},   {"2026-3-15", true, true, true},
                 {"2026-3-9", false, true, true},     {"2026-2-13", false, false, true},
                 {"2026-2-12", false, false, false},  {" 2026-2-13", false, false, true},
                 {"2026/03/15", false, false, false}, {"\t2026-03-14", false, true, true},
                 {"2027-1-1", true, true, true}};
    for (const auto& c : cases) {
        RecordSet& rs = store().rs_chuku();
        for (rs.moveFirst(); !rs.eof();) rs.deleteCurrent();
        testing::addRow(rs, {{"销售价", 50}, {"数量", 2}, {"库存均价", 30}, {"销售日期", c.stored}});
        const auto captions = xiaoshou_tongji();
        const QString hit = "100-利润(扣除运费)：40元";
        const QString miss = "0-利润(扣除运费)：0元";
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(captions[0], "今天销售总额：" + (c.today ? hit : miss));
        EXPECT_EQ(captions[1], "7 天销售总额：" + (c.week ? hit : miss));
        EXPECT_EQ(captions[2], "30天销售总额：" + (c.month ? hit : miss));
    }
}

TEST_F(DashboardTest, FreightIsTakenOffTheProfitOfItsWindows) {
    addSale(kToday.addDays(-3), 5, 250, 190.7);  // profit 296.5 within 7 days
    addSale(kToday.addDays(-20), 1, 80, 100);    // sold below cost: -20
    addSale(QDate(), 1, 999, 0);                 // a date that cannot be read counts nowhere
    addFreight(kToday, 15);
    addFreight(kToday.addDays(-10), 4.5);
    addFreight(kToday.addDays(-40), 1000);  // outside every window
    const auto captions = xiaoshou_tongji();
    EXPECT_EQ(captions[0], "今天销售总额：0-利润(扣除运费)：-15元");
    EXPECT_EQ(captions[1], "7 天销售总额：1250-利润(扣除运费)：281.5元");
    EXPECT_EQ(captions[2], "30天销售总额：1330-利润(扣除运费)：257元");
}

TEST_F(DashboardTest, StockTotalsOverTheWholeSummary) {
    const auto empty = kucun_tongji();
    EXPECT_EQ(empty[0], "库存总数量：0件");
    EXPECT_EQ(empty[1], "库存总价值：0元");

    addArticle("A1", "机油滤清器", 10, 12.5, 0);
    addArticle("B2", "火花塞", 3, 0.1, 0);
    addArticle("C3", "雨刮片", 0, 40, 0);
    const auto totals = kucun_tongji();
    EXPECT_EQ(totals[0], "库存总数量：13件");
    EXPECT_EQ(totals[1], "库存总价值：125.3元");
}

TEST_F(DashboardTest, TheListsTakeTheFiftyBestAndLowestAndLeaveStockOrder) {
    for (int i = 0; i < 60; ++i)
        addArticle(QString("P%1").arg(i, 2, 10, QChar('0')), "件" + QString::number(i), 100 - i, 1, i);
    const StockLists lists = mainStockLists();
    ASSERT_EQ(lists.bestSellers.size(), 50u);
    EXPECT_EQ(lists.bestSellers.front(), (QStringList{"P59", "件59", "59"}));
    EXPECT_EQ(lists.bestSellers.back()[0], "P10");
    ASSERT_EQ(lists.lowStock.size(), 50u);
    EXPECT_EQ(lists.lowStock.front(), (QStringList{"P59", "件59", "41", "1"}));
    EXPECT_EQ(lists.lowStock.back()[0], "P10");

    // The stock summary stays in ascending stock order for the next screen's pass.
    RecordSet& rs = store().rs_zonghui();
    EXPECT_EQ(rs.lastQuery(), queries::zonghuiByStockAsc());
    rs.moveFirst();
    EXPECT_EQ(rs.text("编码"), "P59");
}

// The best sellers come in exactly the order a re-open by quantity sold gives, ties, texts and
// empty values included.
TEST_F(DashboardTest, BestSellersFollowTheEngineOrderOfQuantitySold) {
    const QVariant sold[] = {5, 7.5, 5, "abc", QVariant(), 12, "", 5, -1, "Z9", 7.5, 0};
    for (size_t i = 0; i < std::size(sold); ++i) {
        tarvento::testing::addRow(
            store().rs_zonghui(),
            {{"编码", QString("K%1").arg(i)}, {"库存量", int(i % 3)}, {"销售量", sold[i]}});
    }
    const StockLists lists = mainStockLists();
    RecordSet& rs = store().rs_zonghui();
    rs.open(queries::zonghuiBySoldDesc());
    QStringList engine, ours;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) engine << rs.text("编码");
    for (const QStringList& row : lists.bestSellers) ours << row[0];
    EXPECT_EQ(ours, engine);
}

}  // namespace
}  // namespace tarvento
