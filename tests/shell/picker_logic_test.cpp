// What the picker and the fuzzy search read from the books.

#include "shell/picker_logic.h"

#include <gtest/gtest.h>

#include "shell/fuzzy_search.h"
#include "store/queries.h"
#include "support/books.h"
#include "support/temp_program.h"

using namespace tarvento;

namespace {

// Each test opens a fresh store from the temporary program and closes it afterwards.
class PickerLogicTest : public ::testing::Test {
protected:
    void SetUp() override { program.openStore(); }
    void TearDown() override { program.closeStore(); }

    // Adds one row with a single column set, inside a transaction that is committed once the row
    // is updated.
    void add(RecordSet& rs, const QString& column, const QString& text) {
        Transaction tx(store());
        rs.addNew();
        rs.setValue(column, text);
        rs.update();
        tx.commit();
    }
    // Every article gets stock 4 and average price 12.5, which show up as "4" and "12.5" in the
    // found rows.
    void addArticle(const QString& code, const QString& name, const QString& model) {
        Transaction tx(store());
        tarvento::testing::addRow(
            store().rs_zonghui(),
            {{"编码", code}, {"名称", name}, {"库存量", 4}, {"库存均价", 12.5}, {"车型", model}});
        tx.commit();
    }

    tarvento::testing::TempProgram program;
};

TEST_F(PickerLogicTest, PurposesNameTheirCaptionAndBox) {
    struct Case {
        int purpose;
        QString caption;
        QString box;
    };
    // Purposes 1 and 2 write to the same box. Purposes 0 and 5 fall through to the dealer caption
    // and no box.
    const Case cases[] = {{1, "供应商--选择", "t_baobiao_huokuan_danwei"},
                          {2, "销售商--选择", "t_baobiao_huokuan_danwei"},
                          {3, "销售商--选择", "T_baobiao_xss_mingzi"},
                          {4, "销售商--选择", "t_chuku_danwei"},
                          {0, "选择销售商", ""},
                          {5, "选择销售商", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(pickerCaption(c.purpose), c.caption) << c.purpose;
        EXPECT_EQ(pickerTargetBox(c.purpose), c.box) << c.purpose;
    }
}

TEST_F(PickerLogicTest, NamesComeFromThePurposesTableInItsCurrentOrder) {
    // An empty table gives no list at all, rather than an empty one.
    EXPECT_FALSE(pickerAllNames(1)) << "an empty table leaves the list as it is";
    EXPECT_FALSE(pickerAllNames(4));
    // Inserted in this order, which pickerAllNames keeps until the table is reopened.
    for (const char* s : {"宏达汽配", "Abc配件", "东风"}) add(store().rs_danwei(), "单位", s);
    for (const char* d : {"老王", "王二", "abc"}) add(store().rs_xss(), "销售商", d);

    EXPECT_EQ(pickerAllNames(1), (QStringList{"宏达汽配", "Abc配件", "东风"}));
    for (int purpose : {2, 3, 4}) EXPECT_EQ(pickerAllNames(purpose), (QStringList{"老王", "王二", "abc"}));
    // A purpose outside 1 to 4 gives no list, even with both tables filled.
    EXPECT_FALSE(pickerAllNames(7));

    // Suppliers in name order once the goods-intake drop-down has re-opened them so.
    store().rs_danwei().open(queries::danweiByUnit());
    // After the reopen by unit, "Abc配件" comes first. The filter below follows the same order:
    // "Abc配件" before "宏达汽配".
    EXPECT_EQ(pickerAllNames(1)->first(), "Abc配件");

    EXPECT_EQ(pickerNamesContaining(4, "王"), (QStringList{"老王", "王二"}));
    // "ABC" finds nothing, because "Abc配件" differs in case.
    EXPECT_EQ(pickerNamesContaining(4, "ABC"), QStringList{}) << "character for character";
    EXPECT_EQ(pickerNamesContaining(1, "配"), (QStringList{"Abc配件", "宏达汽配"}));
    EXPECT_EQ(pickerNamesContaining(9, "王"), QStringList{});
}

TEST_F(PickerLogicTest, FuzzySearchMatchesTheVehicleModel) {
    // r[1] of each found row is the code. The rows come in the order the articles were added.
    addArticle("A1", "机油", "捷达 Jetta 2008");
    addArticle("B2", "刹车片", "桑塔纳");
    addArticle("C3", "雨刷", "JETTA王");
    addArticle("D4", "灯泡", "100% 原厂 O'Brien");

    struct Case {
        QString keyword;
        QStringList codes;
    };
    const Case cases[] = {
        {"jetta", {"A1", "C3"}},  // Latin letters without regard to case
        {" 桑塔纳 ", {"B2"}},     // trimmed
        {"捷_", {"A1"}},          // "_" is any one character
        {"捷%8", {"A1"}},         // "%" is any text
        {"O'Brien", {"D4"}},      // an apostrophe is matched literally
        {"100%", {"D4"}},
    };
    for (const Case& c : cases) {
        // An empty optional means there was no search. A found row holds its position, code, name,
        // stock, average price and model, in that order.
        const auto rows = mohuchaxun(c.keyword);
        ASSERT_TRUE(rows) << c.keyword.toStdString();
        QStringList codes;
        for (const QStringList& r : *rows) codes << r[1];
        EXPECT_EQ(codes, c.codes) << c.keyword.toStdString();
    }

    const auto jetta = mohuchaxun("JETTA");
    ASSERT_EQ(jetta->size(), 2u);
    // C3 is second among the two found (A1, C3), so its position reads "2" even though it is the
    // third article in the table.
    EXPECT_EQ((*jetta)[1], (QStringList{"2", "C3", "雨刷", "4", "12.5", "JETTA王"}))
        << "position in the found set";

    const auto none = mohuchaxun("解放");
    // With no match there is one placeholder row: an empty position and "无记录" in every other
    // column. The summary is left with no records, so taking row 1 gives nothing.
    EXPECT_EQ(*none, (FuzzyRows{{"", "无记录", "无记录", "无记录", "无记录", "无记录"}}));
    EXPECT_EQ(store().rs_zonghui().recordCount(), 0);
    EXPECT_FALSE(lv_chaxun_dianji(1)) << "nothing to take from an empty result";
}

// A keyword typed as pinyin also finds the articles whose 车型 holds it in its pinyin keys; both
// kinds of match come in the summary's table order and are numbered by their place in the found set.
TEST_F(PickerLogicTest, FuzzySearchAlsoFindsByPinyin) {
    addArticle("A1", "机油", "捷达");
    addArticle("B2", "刹车片", "JD-100");  // the like match, regardless of case
    addArticle("C3", "雨刷", "桑塔纳");
    addArticle("D4", "灯泡", "长城哈弗");
    addArticle("E5", "滤芯", "一汽捷达王");

    struct Case {
        QString keyword;
        QStringList positionsAndCodes;
    };
    // "jd" finds A1 and E5 by pinyin and B2 by the like match, numbered 1 to 3 in table order. The
    // capital "JD" and "jd-" find B2 through the like match alone.
    const Case cases[] = {
        {"jd", {"1:A1", "2:B2", "3:E5"}},
        {" jieda ", {"1:A1", "2:E5"}},
        {"cc", {"1:D4"}},
        {"zc", {"1:D4"}},
        {"zhangchenghafu", {"1:D4"}},
        {"JD", {"1:B2"}},  // a capital letter: the like match alone
        {"jd-", {"1:B2"}},
        {"stn", {"1:C3"}},
    };
    for (const Case& c : cases) {
        const auto rows = mohuchaxun(c.keyword);
        ASSERT_TRUE(rows) << c.keyword.toStdString();
        QStringList found;
        for (const QStringList& r : *rows) found << r[0] + ":" + r[1];
        EXPECT_EQ(found, c.positionsAndCodes) << c.keyword.toStdString();
    }
    // The last search, "stn", left only C3 in the summary, so taking row 1 gives C3.
    EXPECT_EQ(store().rs_zonghui().recordCount(), 1);
    ASSERT_TRUE(lv_chaxun_dianji(1));
    EXPECT_EQ(lv_chaxun_dianji(1)->code, "C3");

    EXPECT_EQ(*mohuchaxun("xyz"), (FuzzyRows{{"", "无记录", "无记录", "无记录", "无记录", "无记录"}}));
    EXPECT_EQ(store().rs_zonghui().recordCount(), 0);
}

TEST_F(PickerLogicTest, PickerFilterAlsoFindsByPinyin) {
    for (const char* d : {"老王汽修", "lw配件", "王二", "LW车行"}) add(store().rs_xss(), "销售商", d);
    for (const char* s : {"宏达汽配", "长城配件", "Abc"}) add(store().rs_danwei(), "单位", s);

    EXPECT_EQ(pickerNamesContaining(4, "lw"), (QStringList{"老王汽修", "lw配件", "LW车行"}));
    EXPECT_EQ(pickerNamesContaining(4, "wang"), (QStringList{"老王汽修", "王二"}));
    EXPECT_EQ(pickerNamesContaining(4, "LW"), QStringList{"LW车行"}) << "a capital letter: as typed";
    EXPECT_EQ(pickerNamesContaining(4, "w二"), QStringList{}) << "Chinese in the text: as typed";
    EXPECT_EQ(pickerNamesContaining(1, "hdqp"), QStringList{"宏达汽配"});
    EXPECT_EQ(pickerNamesContaining(1, "zc"), QStringList{"长城配件"});
    EXPECT_EQ(pickerNamesContaining(1, "abc"), QStringList{"Abc"}) << "Latin text without Chinese";
    EXPECT_EQ(pickerNamesContaining(1, "xyz"), QStringList{});
}

TEST_F(PickerLogicTest, TakingAndRestoring) {
    addArticle("A1", "机油", "捷达");
    addArticle("B2", "刹车片", "桑塔纳");
    addArticle("C3", "雨刷", "捷达");

    store().rs_zonghui().open(queries::zonghuiByStockAsc());
    // A keyword that is only spaces gives no result, and the summary keeps the query it was opened
    // with.
    EXPECT_FALSE(mohuchaxun("  ")) << "an empty keyword";
    EXPECT_EQ(store().rs_zonghui().lastQuery(), queries::zonghuiByStockAsc())
        << "leaves the summary as it was";

    mohuchaxun("捷达");
    // "捷达" finds A1 and C3. Taking row 2 gives C3 and moves the summary to position 2. Rows 3 and
    // 0 are outside the found set.
    const auto taken = lv_chaxun_dianji(2);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->code, "C3");
    EXPECT_EQ(takenArticleText(*taken), "你选择的货品编码：C3----名称：雨刷");
    EXPECT_EQ(store().rs_zonghui().absolutePosition(), 2);
    EXPECT_FALSE(lv_chaxun_dianji(3));
    EXPECT_FALSE(lv_chaxun_dianji(0));

    // Reopens the summary with its startup query, so all 3 articles are back.
    restoreStockSummary();
    EXPECT_TRUE(store().rs_zonghui().isStartupQuery());
    EXPECT_EQ(store().rs_zonghui().recordCount(), 3);

    mohuchaxun("桑塔纳");
    // Lists every article even after a narrower search. B2 is second in the table, so its row
    // reads "2", and the summary stays on its startup query.
    const FuzzyRows all = mohuchaxun_all();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1], (QStringList{"2", "B2", "刹车片", "4", "12.5", "桑塔纳"}));
    EXPECT_TRUE(store().rs_zonghui().isStartupQuery());
}

}  // namespace
