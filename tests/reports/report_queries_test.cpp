// The report queries over small books: what they list, in which order, and their totals.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "support/temp_program.h"
#include "common/numbers.h"
#include "reports/dealer_ranking.h"
#include "reports/payment_freight_queries.h"
#include "reports/shown_number.h"
#include "reports/stock_sales_queries.h"
#include "store/queries.h"
#include "support/report_fixture.h"

namespace tarvento::reports {
namespace {

using testing::addDealer;
using testing::addFreight;
using testing::addReceipt;
using testing::addSale;
using testing::addStock;

// Gathers column c of every row in order; QStringList::value gives an empty string for a row too
// short, so a missing cell shows as a mismatch instead of a crash.
QStringList column(const ReportRows& rows, int c) {
    QStringList out;
    for (const auto& r : rows) out << r.value(c);
    return out;
}

// The totals carry each row's value as its number text shows it; the shortcut must agree with the text.
TEST(ShownValue, AgreesWithReadingTheNumberTextBack) {
    // The values take in sums binary cannot hold exactly, halves at the cent, a negative a hair
    // short of a half cent, more digits than a double keeps, a huge quotient, negative zero, the
    // smallest subnormal, a value near the double maximum and a fifteen-digit number ending in a
    // half; for each, shownValue must give the same double as reading numberText's text back.
    for (double v : {0.1 + 0.2, 1.0 / 3, 2.675, -12.249999999999996, 123456789.123456789, 9.7, 1e20 / 3, -0.0,
                     4.9e-324, 1.7e308, 999999999999999.5, 0.30000000000000004})
        EXPECT_EQ(shownValue(v), leadingNumber(numberText(v))) << v;
}

// Each test gets a fresh store, and SetUp zeroes the shared totals because each query adds into
// reportTotals(), so a leftover from an earlier test would change the shown sums.
class ReportQueries : public ::testing::Test {
protected:
    void SetUp() override {
        program_.openStore();
        reportTotals() = ReportTotals{};
    }
    void TearDown() override { program_.closeStore(); }

    testing::TempProgram program_;
};

TEST_F(ReportQueries, EmptyStockSummaryShowsZeroAndZero) {
    EXPECT_TRUE(kucun_all().empty());
    TotalsDisplay shown = baobiao_tongji_xianshi("zonghui");
    EXPECT_EQ(shown.l1Caption, "库存货品总数：");
    EXPECT_EQ(shown.shuliang, "0");
    EXPECT_EQ(shown.l2Caption, "库存价值总量：");
    EXPECT_EQ(shown.maiqian, "0");

    // Code-or-name chosen with both boxes empty: the same.
    addStock("A1", "刹车片", 3, 2.5);
    // An empty box is not searched at all, so with both empty nothing is listed although a stock
    // row exists, and the totals stay zero; a box of spaces behaves otherwise, as the search test
    // below shows.
    EXPECT_TRUE(kucun_chaxun("", "").empty());
    EXPECT_EQ(baobiao_tongji_xianshi("zonghui").shuliang, "0");
    EXPECT_EQ(baobiao_tongji_xianshi("zonghui").maiqian, "0");

    EXPECT_TRUE(xiaoshou_all().empty());
    // The sales money total shows sales and profit joined by a slash, so an empty sales list shows
    // "0/0".
    EXPECT_EQ(baobiao_tongji_xianshi("123").maiqian, "0/0");
}

TEST_F(ReportQueries, StockRowsAndTotals) {
    addStock("A1", "刹车片", 3, 2.5);
    addStock("B2", "滤芯", 2, 1.1);
    ReportRows rows = kucun_all();
    ASSERT_EQ(rows.size(), 2u);
    // Each row starts with its 1-based position and shows numbers without trailing zeros;
    // quantities 3 + 2 give the count of 5.
    EXPECT_EQ(rows[0], (QStringList{"1", "A1", "刹车片", "3", "2.5"}));
    EXPECT_EQ(rows[1], (QStringList{"2", "B2", "滤芯", "2", "1.1"}));
    EXPECT_EQ(baobiao_tongji_xianshi("zonghui").shuliang, "5");
    EXPECT_EQ(baobiao_tongji_xianshi("zonghui").maiqian, "9.7");  // 7.5 + 2.2, not 9.700000000000001
}

TEST_F(ReportQueries, SalesTotalsAreTheExactSumOfTheLines) {
    addSale("A1", 2.5, 1, 1.2, "东方汽配", "2026-12-01");
    addSale("A1", 2.5, 1, 1.2, "东方汽配", "2026-12-01");
    EXPECT_EQ(xiaoshou_all().size(), 2u);
    TotalsDisplay shown = baobiao_tongji_xianshi("123");
    EXPECT_EQ(shown.l1Caption, "销售货品总数：");
    EXPECT_EQ(shown.shuliang, "2");
    EXPECT_EQ(shown.l2Caption, "销售总额/利润：");
    // addSale takes code, sale price, quantity and cost in that order: two lines of 1 × 2.5 sell
    // 5, and each earns 2.5 − 1.2 = 1.3, so the profit is 2.6.
    EXPECT_EQ(shown.maiqian, "5/2.6");  // no longer 4: a whole total rounded 2.5 -> 2, then 4.5 -> 4
}

// Lines of half a cent count as each line is written, rounded half away from zero, and the totals
// equal the sum of those lines to the cent.
TEST_F(ReportQueries, HalfCentLinesAddUpToTheCent) {
    addSale("A1", 0.335, 3, 0.33, "东方汽配", "2026-12-01", "未付款");  // 1.005 -> 1.01, profit 0.015 -> 0.02
    addSale("A2", 0.005, 1, 0, "东方汽配", "2026-12-01", "未付款");     // 0.005 -> 0.01
    addSale("A3", 2.675, 1, 2, "东方汽配", "2026-12-01", "未付款");     // 2.675 -> 2.68, profit 0.675 -> 0.68
    // Called only for its side effect: the listing fills the sales totals that
    // baobiao_tongji_xianshi then reads.
    xiaoshou_all();
    // Sales 1.01 + 0.01 + 2.68 = 3.70, shown as 3.7; profit 0.02 + 0.01 (the second line's 0.005)
    // + 0.68 = 0.71; quantity 3 + 1 + 1 = 5.
    EXPECT_EQ(baobiao_tongji_xianshi("123").maiqian, "3.7/0.71");
    EXPECT_EQ(baobiao_tongji_xianshi("123").shuliang, "5");
    EXPECT_EQ(huokuan_chaxun(Huokuan::UnpaidSales, std::nullopt).qian_huokuan_zonge, "3.7");

    addStock("B1", "甲", 0.5, 0.01);  // 0.005 -> 0.01
    addStock("B2", "乙", 1.5, 0.01);  // 0.015 -> 0.02
    kucun_all();
    EXPECT_EQ(baobiao_tongji_xianshi("zonghui").shuliang, "2");
    EXPECT_EQ(baobiao_tongji_xianshi("zonghui").maiqian, "0.03");
}

// A big book of lines that a whole-number total rounded at each addition would have lost: 1.25 went
// down to 1 on every one of them.
TEST_F(ReportQueries, TwoHundredThousandLinesDoNotDrift) {
    TARVENTO_FILES_ONLY();
    {
        Transaction tx(store());
        // The recursive query counts i from 1 to 200000 and inserts one unpaid line for each,
        // spread over 50 codes by i % 50, all in one transaction.
        store().exec(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 200000) "
            "insert into chuku.\"货品出库\" (编码, 名称, 库存均价, 销售价, 数量, 销售日期, 销售商, 货款) "
            "select 'A' || (i % 50), '名', 1.1, 1.25, 1, '2026-12-01', '甲', '未付款' from n"));
        tx.commit();
    }
    // The lines went in by plain SQL, so the sold-goods record set is reopened before the query
    // reads it.
    store().rs_chuku().reopen();
    EXPECT_EQ(xiaoshou_all().size(), 200000u);
    // 200000 × 1.25 = 250000 sold and 200000 × (1.25 − 1.1) = 30000 profit; rounding 1.25 down to
    // 1 on each addition would have given 200000.
    EXPECT_EQ(baobiao_tongji_xianshi("123").maiqian, "250000/30000");
    EXPECT_EQ(huokuan_chaxun(Huokuan::UnpaidSales, std::nullopt).qian_huokuan_zonge, "250000");
}

TEST_F(ReportQueries, ProfitCanBeNegative) {
    // Cost above the price: (10 − 12.45) × 5 = −12.25, shown with its sign after the sales of 50.
    addSale("A1", 10, 5, 12.45, "东方汽配", "2026-12-01");
    xiaoshou_all();
    EXPECT_EQ(baobiao_tongji_xianshi("123").maiqian, "50/-12.25");
}

TEST_F(ReportQueries, SalesRowShowsTheStoredLine) {
    addSale("A1", 2.5, 4, 1.2, "东方汽配", "2026-12-01", "未付款");
    ReportRows rows = xiaoshou_all();
    ASSERT_EQ(rows.size(), 1u);
    // The columns are position, code, name, cost, sale price, quantity, date, dealer and payment
    // state.
    EXPECT_EQ(rows[0],
              (QStringList{"1", "A1", "名A1", "1.2", "2.5", "4", "2026-12-01", "东方汽配", "未付款"}));
}

TEST_F(ReportQueries, TotalsLargerThan32BitsDoNotOverflow) {
    addStock("A1", "甲", 2000000000, 1);
    addStock("A2", "乙", 2000000000, 1);
    kucun_all();
    // 2000000000 + 2000000000 is past 2147483647, the largest signed 32-bit value; the sale below
    // gives 1000 × 3000000 = 3000000000, and with cost 0 the profit is the same.
    EXPECT_EQ(baobiao_tongji_xianshi("zonghui").shuliang, "4000000000");
    addSale("A1", 1000, 3000000, 0, "东方汽配", "2026-12-01");
    xiaoshou_all();
    EXPECT_EQ(baobiao_tongji_xianshi("123").maiqian, "3000000000/3000000000");
}

// Both ends are compared as whole days and included; a start after the end lists nothing and
// counts zero.
TEST_F(ReportQueries, DateRangeCountsWholeDaysAndIncludesBothEnds) {
    addSale("D1", 1, 1, 0, "甲", "2026-12-01");
    addSale("D2", 1, 1, 0, "甲", "2026-12-02");
    addSale("D3", 1, 1, 0, "甲", "2026-12-03");
    struct Case {
        const char* start;
        const char* end;
        QStringList codes;
    };
    const Case cases[] = {
        {"2026-12-02", "2026-12-02", {"D2"}},
        {"2026-12-01", "2026-12-02", {"D1", "D2"}},
        {"2026-12-01", "2026-12-31", {"D1", "D2", "D3"}},
        {"2026-12-03", "2026-12-01", {}},  // start after end
    };
    for (const Case& c : cases) {
        ReportRows rows = xiaoshou_riqi_chaxun(c.start, c.end);
        EXPECT_EQ(column(rows, 1), c.codes) << c.start << " .. " << c.end;
        // Every line has quantity 1, so the count equals the number of listed rows.
        EXPECT_EQ(baobiao_tongji_xianshi("123").shuliang, QString::number(c.codes.size()));
    }
    // Unlike the unpaid and freight queries, the position column keeps the line's place in the
    // whole book: the third day's line shows 3, not 1.
    EXPECT_EQ(column(xiaoshou_riqi_chaxun("2026-12-03", "2026-12-03"), 0),
              QStringList{"3"});  // position kept
}

TEST_F(ReportQueries, SearchesAreCaseSensitiveContainsAndBlankMatchesAll) {
    for (const char* code : {"A10", "XA1", "a1", "B2"}) {
        addStock(code, QStringLiteral("名") + code, 1, 1);
        addSale(code, 1, 1, 0, QStringLiteral("商") + code, "2026-12-01");
    }
    struct Case {
        const char* search;
        QStringList codes;
    };
    // Matching is a case-sensitive contains on the trimmed box: "A1" finds A10 and XA1 but not a1,
    // and spaces alone trim to nothing and so match every row.
    const Case cases[] = {
        {"A1", {"A10", "XA1"}},
        {" A1 ", {"A10", "XA1"}},  // trimmed
        {"   ", {"A10", "XA1", "a1", "B2"}},
        {"Z", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(column(kucun_chaxun(c.search, ""), 1), c.codes) << "stock code '" << c.search << "'";
        EXPECT_EQ(column(xiaoshou_chaxun(c.search, ""), 1), c.codes) << "sales code '" << c.search << "'";
    }
    // The name box searches names: 名A10 and 名XA1 contain A1.
    EXPECT_EQ(column(kucun_chaxun("", "A1"), 1), (QStringList{"A10", "XA1"}));  // names 名A10, 名XA1
    // 商a matches only 商a1, since the other dealers' names hold a capital A.
    EXPECT_EQ(column(xiaoshou_chaxun("", "商a"), 1), QStringList{"a1"});
}

TEST_F(ReportQueries, BothBoxesFilledListAMatchTwice) {
    addStock("A1", "刹车片", 3, 2);
    addStock("B2", "滤芯", 1, 1);
    // With both boxes filled the code matches and the name matches are listed one after the other,
    // so A1 comes twice and is counted twice: 3 + 3 = 6 and 3 × 2 × 2 = 12.
    ReportRows rows = kucun_chaxun("A1", "刹车");
    EXPECT_EQ(column(rows, 0), (QStringList{"1", "1"}));
    EXPECT_EQ(baobiao_tongji_xianshi("zonghui").shuliang, "6");
    EXPECT_EQ(baobiao_tongji_xianshi("zonghui").maiqian, "12");

    addSale("A1", 2, 1, 1, "东方汽配", "2026-12-01");
    addSale("B2", 2, 1, 1, "汽配城", "2026-12-01");
    EXPECT_EQ(column(xiaoshou_chaxun("A1", "东方"), 1), (QStringList{"A1", "A1"}));
    // Sales likewise: A1's line twice sells 2 + 2 = 4 with profit (2 − 1) × 2 = 2.
    EXPECT_EQ(baobiao_tongji_xianshi("123").maiqian, "4/2");
}

TEST_F(ReportQueries, EachQueryResetsOnlyItsOwnFamily) {
    addStock("A1", "刹车片", 3, 2);
    addSale("A1", 2, 1, 1, "东方汽配", "2026-12-01");
    kucun_all();
    xiaoshou_all();
    EXPECT_EQ(reportTotals().stock.kucun_zongshu.text(), "3");
    EXPECT_EQ(reportTotals().stock.kucun_zongjia.text(), "6");
    // Running the stock query again zeroes only the stock totals before adding, so the count shows
    // 3 and not 6, while the sales totals keep "2/1" from the earlier pass.
    kucun_all();
    EXPECT_EQ(baobiao_tongji_xianshi("zonghui").shuliang, "3");  // started from zero again
    EXPECT_EQ(baobiao_tongji_xianshi("123").maiqian, "2/1");     // the sales family untouched
}

TEST_F(ReportQueries, StockQueryFollowsTheMainScreensLowestStockOrder) {
    addStock("A1", "甲", 9, 1);
    addStock("A2", "乙", 1, 1);
    addStock("A3", "丙", 5, 1);
    // The stock query keeps the order the record set was opened in instead of sorting again:
    // quantities 1, 5, 9 list A2, A3, A1, numbered 1 to 3, and the set is left on that query.
    store().rs_zonghui().open(queries::zonghuiByStockAsc());  // as the main screen's refresh leaves it
    ReportRows rows = kucun_all();
    EXPECT_EQ(column(rows, 1), (QStringList{"A2", "A3", "A1"}));
    EXPECT_EQ(column(rows, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(store().rs_zonghui().lastQuery(), queries::zonghuiByStockAsc());  // left in that order
}

// The unpaid lines are picked out of the rows held only while they are what the file holds: a line
// another program commits is listed.
TEST_F(ReportQueries, UnpaidSalesSeeALineAnotherProgramCommitted) {
    TARVENTO_FILES_ONLY();
    addSale("A1", 2, 1, 1, "甲", "2026-12-01", "未付款");
    EXPECT_EQ(huokuan_chaxun(Huokuan::UnpaidSales, std::nullopt).rows.size(), 1u);
    sqlite3* other = nullptr;
    // A second connection straight to the sold-goods file commits a line without going through the
    // store, so the store's held rows no longer match the file.
    ASSERT_EQ(sqlite3_open(store().filePath(Table::Chuku).toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other,
                     "insert into 货品出库 (编码, 名称, 库存均价, 销售价, 数量, 销售日期, 销售商, 货款) "
                     "values ('B2', '名B2', 1, 3.005, 1, '2026-12-02', '乙', '未付款')",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(other);
    EXPECT_FALSE(store().rs_chuku().rowsCurrent());
    // The query reloads the stale rows before filtering: 2 × 1 plus 3.005 rounded half away from
    // zero to 3.01 gives 5.01, and afterwards the set holds both lines.
    HuokuanResult r = huokuan_chaxun(Huokuan::UnpaidSales, std::nullopt);
    EXPECT_EQ(column(r.rows, 1), (QStringList{"A1", "B2"}));
    EXPECT_EQ(r.qian_huokuan_zonge, "5.01");
    EXPECT_TRUE(store().rs_chuku().rowsCurrent());
    EXPECT_EQ(store().rs_chuku().recordCount(), 2);
}

TEST_F(ReportQueries, UnpaidTotalIsExactAndTheBookIsRestored) {
    addReceipt("R1", 2.5, 1, "甲", "未付款");
    addReceipt("R2", 9, 9, "甲", "已付款");
    addReceipt("R3", 2.5, 1, "甲", "未付款");
    HuokuanResult all = huokuan_chaxun(Huokuan::UnpaidPurchases, std::nullopt);
    // addReceipt takes code, price, quantity, unit and payment state; the paid R2 is left out and
    // the rest renumbered 1 and 2, with 2.5 + 2.5 = 5 owed.
    EXPECT_EQ(column(all.rows, 1), (QStringList{"R1", "R3"}));
    EXPECT_EQ(column(all.rows, 0), (QStringList{"1", "2"}));  // positions in the filtered set
    EXPECT_EQ(all.qian_huokuan_zonge, "5");
    RecordSet& ruku = store().rs_ruku();
    // Afterwards the purchases set is back on its startup query with all three lines and its
    // cursor on the first.
    EXPECT_TRUE(ruku.isStartupQuery());
    EXPECT_EQ(ruku.recordCount(), 3);
    EXPECT_EQ(ruku.absolutePosition(), 1);
}

TEST_F(ReportQueries, NothingUnpaidGivesZeroAndLeavesTheWholeBook) {
    addReceipt("R1", 2, 1, "甲", "已付款");
    for (auto unit : {std::optional<QString>(), std::optional<QString>("甲")}) {
        HuokuanResult r = huokuan_chaxun(Huokuan::UnpaidPurchases, unit);
        EXPECT_TRUE(r.rows.empty());
        // With nothing unpaid the total reads "0", with or without a unit, and the set is left
        // whole on its startup query.
        EXPECT_EQ(r.qian_huokuan_zonge, "0");
        EXPECT_TRUE(store().rs_ruku().isStartupQuery());
        EXPECT_EQ(store().rs_ruku().recordCount(), 1);
    }
}

TEST_F(ReportQueries, UnitNameIsTrimmedButTheStoredNameIsNot) {
    addReceipt("R1", 1, 1, "甲", "未付款");
    addReceipt("R2", 1, 1, "乙 ", "未付款");
    // The typed unit is trimmed before comparing, but the stored name is compared as stored: "乙 "
    // with its trailing space is matched neither by "乙" nor by "乙 ", which trims to "乙".
    EXPECT_EQ(column(huokuan_chaxun(Huokuan::UnpaidPurchases, QString("甲 ")).rows, 1), QStringList{"R1"});
    EXPECT_TRUE(huokuan_chaxun(Huokuan::UnpaidPurchases, QString("乙")).rows.empty());
    EXPECT_TRUE(huokuan_chaxun(Huokuan::UnpaidPurchases, QString("乙 ")).rows.empty());
}

TEST_F(ReportQueries, UnpaidSalesShowSaleDateAndDealerInTheSharedColumns) {
    addSale("S1", 3, 2, 1, "东方汽配", "2026-12-05", "未付款");
    addSale("S2", 3, 2, 1, "汽配城", "2026-12-06", "已付款");
    HuokuanResult r = huokuan_chaxun(Huokuan::UnpaidSales, QString("东方汽配"));
    ASSERT_EQ(r.rows.size(), 1u);
    // Sales put the sale date and dealer in the columns purchases use for their own date and unit;
    // 3 × 2 = 6 is owed, and the other dealer's paid line is left out.
    EXPECT_EQ(r.rows[0], (QStringList{"1", "S1", "名S1", "3", "2", "2026-12-05", "东方汽配", "未付款"}));
    EXPECT_EQ(r.qian_huokuan_zonge, "6");
    EXPECT_TRUE(store().rs_chuku().isStartupQuery());
    EXPECT_EQ(store().rs_chuku().recordCount(), 2);
}

// Whatever order another screen left the sold-goods book in, the unpaid lines come in table order
// with their positions among the unpaid lines, and the book ends on its whole table.
TEST_F(ReportQueries, UnpaidSalesAreTheSameFromAnyStartingOrder) {
    addSale("S1", 1, 1, 0, "甲", "2026-12-09", "未付款");
    addSale("S2", 1, 1, 0, "乙", "2026-12-01", "已付款");
    addSale("S3", 1, 1, 0, "乙", "2026-12-05", "未付款");
    addSale("S4", 1, 1, 0, "甲", "2026-12-02", "未付款");
    RecordSet& chuku = store().rs_chuku();
    // Each pass opens the set on a different query and moves the cursor off the first row, then
    // checks that neither changes the result or the set's final state.
    for (const Query& before : {Query{}, queries::chukuBySaleDate(), queries::chukuUnpaid()}) {
        chuku.open(before);
        chuku.moveNext();
        HuokuanResult all = huokuan_chaxun(Huokuan::UnpaidSales, std::nullopt);
        EXPECT_EQ(column(all.rows, 1), (QStringList{"S1", "S3", "S4"}));
        EXPECT_EQ(column(all.rows, 0), (QStringList{"1", "2", "3"}));
        HuokuanResult one = huokuan_chaxun(Huokuan::UnpaidSales, QString("甲"));
        // With a unit the positions are still those among all unpaid lines: 甲's lines S1 and S4
        // are the first and third of three.
        EXPECT_EQ(column(one.rows, 0), (QStringList{"1", "3"}));
        EXPECT_TRUE(chuku.isStartupQuery());
        EXPECT_EQ(chuku.recordCount(), 4);
        EXPECT_EQ(chuku.absolutePosition(), 1);
    }
}

TEST_F(ReportQueries, FreightRanges) {
    addFreight("2026-12-01", 10);
    addFreight("2026-12-02", 20.5);
    addFreight("2026-12-03", 30);
    struct Case {
        const char* start;
        const char* end;
        QStringList amounts;
        const char* total;
    };
    // addFreight takes a date and an amount. An empty list comes with either "" or "0" as its
    // total, depending on whether any record lies from the start date on.
    const Case cases[] = {
        {"2026-12-02", "2026-12-02", {"20.5"}, "20.5"}, {"2026-12-01", "2026-12-02", {"10", "20.5"}, "30.5"},
        {"2026-12-02", "2026-12-01", {}, ""},   // records from the start on exist, none up to the end
        {"2026-12-09", "2026-12-01", {}, "0"},  // nothing from the start on at all
        {"2026-11-01", "2026-11-30", {}, ""},
    };
    for (const Case& c : cases) {
        YunfeiResult r = yunfei_chaxun(c.start, c.end);
        EXPECT_EQ(column(r.rows, 1), c.amounts) << c.start << " .. " << c.end;
        EXPECT_EQ(r.yunfei_ze, c.total) << c.start << " .. " << c.end;
        EXPECT_TRUE(store().rs_yunfei().isStartupQuery());
        EXPECT_EQ(store().rs_yunfei().recordCount(), 3);
    }
    YunfeiResult r = yunfei_chaxun("2026-12-02", "2026-12-03");
    // 20.5 is the second record in the book but the first of the filtered set, so it shows
    // position 1.
    EXPECT_EQ(r.rows[0], (QStringList{"1", "20.5", "2026-12-02"}));  // position in the filtered set
}

TEST_F(ReportQueries, RankingTiesTakeConsecutiveRanksAndLossesComeLast) {
    addDealer("甲", 30, 100);
    addDealer("乙", 50, -12.25);
    addDealer("丙", 50, 40);
    // addDealer takes a name, a quantity and a profit. 乙 and 丙 tie at 50 yet get ranks 1 and 2, 乙,
    // added before 丙, coming first.
    ReportRows byQuantity = xss_paiming(Ranking::ByQuantity);
    EXPECT_EQ(column(byQuantity, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(byQuantity, 1), (QStringList{"乙", "丙", "甲"}));
    EXPECT_EQ(byQuantity[0], (QStringList{"1", "乙", "50", "-12.25", "0", "0", "未登记"}));

    ReportRows byProfit = xss_paiming(Ranking::ByProfit);
    // By profit 100, 40, −12.25: the loss comes last.
    EXPECT_EQ(column(byProfit, 1), (QStringList{"甲", "丙", "乙"}));
    // The dealer set stays ranked for the next pass of any screen.
    EXPECT_EQ(store().rs_xss().lastQuery(), queries::xssByProfitDesc());
    EXPECT_EQ(column(xss_mingzi_chaxun("乙", true), 1), QStringList{"乙"});
}

TEST_F(ReportQueries, DealerNameSearch) {
    addDealer("东方汽配", 1, 1);
    addDealer("汽配城", 1, 1);
    addDealer("西城", 1, 1);
    // The search is trimmed and matched as contains, with the rank column left empty; with the
    // flag false, or a search of spaces only, nothing is listed, unlike the stock code box where
    // spaces match all.
    ReportRows rows = xss_mingzi_chaxun(" 汽配 ", true);
    EXPECT_EQ(column(rows, 1), (QStringList{"东方汽配", "汽配城"}));
    EXPECT_EQ(column(rows, 0), (QStringList{"", ""}));
    EXPECT_TRUE(xss_mingzi_chaxun("汽配", false).empty());  // another option chosen
    EXPECT_TRUE(xss_mingzi_chaxun("  ", true).empty());
    EXPECT_TRUE(xss_mingzi_chaxun("无此商", true).empty());
}

// The name searches also find by pinyin when the search is typed as pinyin; the code boxes do not.
// Plain and pinyin matches come in one pass, in the set's order.
TEST_F(ReportQueries, NameSearchesAlsoFindByPinyin) {
    addStock("A1", "刹车片", 1, 1);
    addStock("B2", "scp垫片", 1, 1);  // holds the typed text itself
    addStock("C3", "机油0W-20", 1, 1);
    addStock("D4", "长城雨刮", 1, 1);
    addStock("scp", "雨刷", 1, 1);
    struct Case {
        QString name;
        QStringList codes;
    };
    // "scp" finds 刹车片 by initials and scp垫片 by its text; "jy0w" mixes initials with digits and
    // letters kept as typed; a capital or an inner space stops any pinyin match, and Chinese text
    // still matches plainly.
    const Case stock[] = {
        {"scp", {"A1", "B2"}}, {" shache ", {"A1"}},
        {"jy0w", {"C3"}},      {"cc", {"A1", "D4"}} /* 刹 also reads chà */,
        {"zc", {"D4"}},        {"sc", {"A1", "B2"}},
        {"SCP", {}},           {"刹车", {"A1"}},
        {"s cp", {}},          {"xyz", {}},
    };
    for (const Case& c : stock)
        EXPECT_EQ(column(kucun_chaxun("", c.name), 1), c.codes) << c.name.toStdString();
    EXPECT_EQ(column(kucun_chaxun("scp", ""), 1), QStringList{"scp"}) << "the code box matches codes only";
    // With both boxes the code match comes first, then the name matches; the code box never
    // matches by pinyin.
    EXPECT_EQ(column(kucun_chaxun("scp", "scp"), 1), (QStringList{"scp", "A1", "B2"}));

    addSale("A1", 2, 1, 1, "东方汽配", "2026-12-01");
    addSale("B2", 2, 1, 1, "dfqp", "2026-12-01");
    addSale("C3", 2, 1, 1, "汽配城", "2026-12-01");
    EXPECT_EQ(column(xiaoshou_chaxun("", "dfqp"), 1), (QStringList{"A1", "B2"}));
    EXPECT_EQ(column(xiaoshou_chaxun("", "qipei"), 1), (QStringList{"A1", "C3"}));
    EXPECT_EQ(column(xiaoshou_chaxun("qp", ""), 1), QStringList{});

    addDealer("东方汽配", 1, 1);
    addDealer("qp商行", 1, 1);
    addDealer("西城", 1, 1);
    addDealer("汽配城", 1, 1);
    // Pinyin and literal matches come in the set's order: 东方汽配 by initials, qp商行 by its text, 汽配城
    // by initials, 西城 not at all.
    EXPECT_EQ(column(xss_mingzi_chaxun("qp", true), 1), (QStringList{"东方汽配", "qp商行", "汽配城"}));
    EXPECT_EQ(column(xss_mingzi_chaxun("xc", true), 1), QStringList{"西城"});
    EXPECT_TRUE(xss_mingzi_chaxun("QP", true).empty()) << "a capital letter searches as typed";
}

}  // namespace
}  // namespace tarvento::reports
