// The article-code box's look-ups: suggestions and the stock line.

#include "sales/stock_lookup.h"

#include "sales_fixture.h"

using namespace tarvento;
using tarvento::testing::SalesFixture;

namespace {

// Three articles, given as code, name, stock, unit price and model: two whose codes contain "A1"
// in different places, and one with no stock, price or model.
class StockLookupTest : public SalesFixture {
protected:
    void SetUp() override {
        SalesFixture::SetUp();
        addArticle("A10", "机油滤芯", 7, 12.5, "捷达");
        addArticle("XA1", "刹车片", 3, 40, "桑塔纳");
        addArticle("B2", "火花塞", 0, 0, "");
    }
};

TEST_F(StockLookupTest, SuggestionsAreContainsMatchesWhereCaseCounts) {
    // "A1" matches A10 at its start and XA1 in its middle, so suggestions match anywhere in the
    // code, while "a10" matches nothing.
    EXPECT_EQ(codeSuggestions("A1"), (QStringList{"A10", "XA1"}));
    EXPECT_EQ(codeSuggestions("a10"), QStringList{});
    EXPECT_EQ(codeSuggestions("A10"), QStringList{"A10"});
}

TEST_F(StockLookupTest, TheStockLineNeedsTheExactCode) {
    EXPECT_EQ(stockLineOf("A10"), (QStringList{"A10", "机油滤芯", "12.5", "7", "捷达"}));
    // The summary is left on the article found: A10, added first, is at position 1 and XA1 at 2.
    EXPECT_EQ(store().rs_zonghui().absolutePosition(), 1) << "the summary stays on the article shown";
    EXPECT_EQ(stockLineOf("XA1"), (QStringList{"XA1", "刹车片", "40", "3", "桑塔纳"}));
    EXPECT_EQ(store().rs_zonghui().absolutePosition(), 2);
    EXPECT_FALSE(stockLineOf("A1"));
    EXPECT_FALSE(stockLineOf("a10"));
    // Suggestions forgive what the stock line does not: the caller must trim the text first.
    EXPECT_FALSE(stockLineOf("A10 ")) << "a trailing space is not trimmed away";
    EXPECT_EQ(codeSuggestions(QStringLiteral("A10 ").trimmed()), QStringList{"A10"});
}

}  // namespace
