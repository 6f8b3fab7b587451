// The basket: clearing, the add-line checks and what a line writes.

#include "sales/basket.h"

#include "sales_fixture.h"

using namespace tarvento;
using tarvento::testing::SalesFixture;

namespace {

class BasketTest : public SalesFixture {
protected:
    void SetUp() override {
        SalesFixture::SetUp();
        // Ten A articles carry 10 on hand and B1 carries 3, so only B1 can run short. The four
        // dealers are registered, so only other names raise the new-dealer question.
        for (int i = 1; i <= 10; ++i) addArticle(QStringLiteral("A%1").arg(i), "机油", 10, 8);
        addArticle("B1", "刹车片", 3, 20);
        for (const char* dealer : {"甲", "乙方", "张三", "李四"}) addDealer(dealer, 0, 0, 0, 0);
    }
    QStringList basketCodes() {
        // Reads 编码 of every row, free ones too, which carry the marker 3351888.
        QStringList codes;
        RecordSet& rs = store().rs_lanzi();
        for (int i = 0; i < rs.recordCount(); ++i) codes << field(rs, i, "编码").toString();
        return codes;
    }
};

TEST_F(BasketTest, ClearingWritesTheMarkerIntoEveryColumnOfTheTenRows) {
    putLine("A1", "12.5", "2", "张三");
    putLine("A2", "3", "1", "李四", false);
    lanzi_qingkong();
    RecordSet& rs = store().rs_lanzi();
    // Reopened so the checks read what was stored, not what the open set still holds.
    store().rs_lanzi().reopen();
    ASSERT_EQ(rs.recordCount(), 10);
    for (int row = 0; row < 10; ++row)
        for (const auto& c : rs.def().columns) EXPECT_EQ(field(rs, row, c.name).toString(), "3351888") << row;
    // Number columns get the marker as an integer, not as text.
    EXPECT_EQ(field(rs, 0, "销售价").typeId(), QMetaType::LongLong) << "number columns hold the number";
}

TEST_F(BasketTest, ALineIsWrittenTrimmedIntoTheNextRow) {
    putLine("A1", "9", "1", "甲");
    // Every box is trimmed before it is checked and written. The false payment flag writes 未付款,
    // while the earlier line, put with putLine's default, shows 已付款.
    const BasketAdd added =
        addBasketLine({"  A2 ", " 12.5 ", " 3 ", " 乙方 ", false}, {"A2", "刹车片"}, lanzi_weizhi);
    ASSERT_TRUE(added.added());
    EXPECT_EQ(added.row, (QStringList{"A2", "刹车片", "12.5", "3", "乙方"}));
    // The position counts from 1 and names the next free row. Two lines are written, so it is 3.
    EXPECT_EQ(lanzi_weizhi, 3);
    RecordSet& rs = store().rs_lanzi();
    EXPECT_EQ(field(rs, 1, "编码").toString(), "A2");
    EXPECT_EQ(field(rs, 1, "名称").toString(), "刹车片");
    EXPECT_EQ(field(rs, 1, "销售价").toDouble(), 12.5);
    EXPECT_EQ(field(rs, 1, "销售数量").toDouble(), 3);
    EXPECT_EQ(field(rs, 1, "销售商").toString(), "乙方");
    EXPECT_EQ(field(rs, 1, "货款").toString(), "未付款");
    EXPECT_EQ(field(rs, 0, "货款").toString(), "已付款");
    EXPECT_EQ(field(rs, 2, "编码").toString(), "3351888") << "later rows stay free";
    EXPECT_TRUE(shown.shown().empty());
}

TEST_F(BasketTest, TenLinesAreAcceptedAndTheEleventhIsRefused) {
    for (int i = 1; i <= 10; ++i) putLine(QStringLiteral("A%1").arg(i), "5", "1", "甲");
    EXPECT_FALSE(basketCodes().contains("3351888"));

    // With ten lines the position is 11. The eleventh line is refused without moving the position
    // or touching the ten rows.
    EXPECT_EQ(addBasketLine({"B1", "5", "1", "甲", true}, {"B1", "x"}, lanzi_weizhi).refused,
              LineRefusal::BasketFull);
    EXPECT_EQ(shown.messages(), QStringList{"购物篮子中不能超过10项目！"});
    EXPECT_EQ(lanzi_weizhi, 11);
    store().rs_lanzi().reopen();
    EXPECT_EQ(store().rs_lanzi().recordCount(), 10);
    EXPECT_EQ(field(store().rs_lanzi(), 9, "编码").toString(), "A10");
}

TEST_F(BasketTest, RefusalsWriteNothing) {
    struct Case {
        BasketEntry entry;
        ShownArticle shownArticle;
        QString message;
    };
    const ShownArticle a1{"A1", "机油"};
    const Case cases[] = {
        {{"", "5", "1", "甲", true}, a1, "数据未写完整！"},
        {{"A1", "  ", "1", "甲", true}, a1, "数据未写完整！"},
        {{"A1", "5", "", "甲", true}, a1, "数据未写完整！"},
        {{"A1", "5", "1", " ", true}, a1, "数据未写完整！"},
        {{"A1", "5", "1", "甲", true}, {}, "库存中无货品！"},
        // A code box with a trailing space shows no stock line, so the add is refused.
        {{"A1 ", "5", "1", "甲", true}, {}, "库存中无货品！"},
    };
    // Each case starts at position 1 and must leave it there, with exactly one message and the
    // first row still free.
    for (const Case& c : cases) {
        shown.clear();
        int position = 1;
        EXPECT_FALSE(addBasketLine(c.entry, c.shownArticle, position).added());
        EXPECT_EQ(shown.messages(), QStringList{c.message}) << c.entry.code.toStdString();
        EXPECT_EQ(position, 1);
    }
    EXPECT_EQ(field(store().rs_lanzi(), 0, "编码").toString(), "3351888");
}

TEST_F(BasketTest, AStoreFailureIsToldAndAddsNothing) {
    // 0 makes the very first store write fail.
    storeFaults().failAfterWrites = 0;
    EXPECT_EQ(addBasketLine({"A1", "5", "1", "甲", true}, {"A1", "机油"}, lanzi_weizhi).refused,
              LineRefusal::StoreFailed);
    // Resetting the whole fault set before the reopen keeps the reopen and later checks free of
    // the fault.
    storeFaults() = StoreFaults{};
    EXPECT_EQ(lanzi_weizhi, 1);
    ASSERT_EQ(shown.shown().size(), 1u);
    EXPECT_TRUE(shown.shown()[0].text.startsWith("数据保存失败"));
    EXPECT_EQ(shown.shown()[0].title, "出错提示");
    store().rs_lanzi().reopen();
    EXPECT_EQ(field(store().rs_lanzi(), 0, "编码").toString(), "3351888");
}

// The stock left for a line is what is on hand less what the basket's earlier lines take.
TEST_F(BasketTest, ALineTheStockLeftCannotCoverIsRefusedAtOnce) {
    putLine("B1", "30", "2", "甲");
    shown.clear();
    // B1 has 3 on hand and the first line takes 2. A second line of 2 therefore finds 1 left and
    // is refused, with that 1 in the message.
    EXPECT_EQ(addBasketLine({"B1", "30", "2", "甲", true}, {"B1", "刹车片"}, lanzi_weizhi).refused,
              LineRefusal::ShortOfStock);
    EXPECT_EQ(shown.messages(),
              QStringList{"B1此货品库存中还有数量为：1====库存数量比卖出的少，交易不成功！"});
    EXPECT_EQ(lanzi_weizhi, 2);
    EXPECT_EQ(field(store().rs_lanzi(), 1, "编码").toString(), "3351888");
    putLine("B1", "30", "1", "甲");  // exactly what is left
}

TEST_F(BasketTest, ANewDealerIsTakenOnlyWhenTheClerkSaysSo) {
    const QString asked = "销售商“cdqp”尚未登记，作为新销售商添加吗？";
    // The clerk declines, so nothing is written and the position stays 1. The question shows the
    // name trimmed.
    shown.answerQuestion(false);
    EXPECT_EQ(addBasketLine({"A1", "5", "1", " cdqp ", true}, {"A1", "机油"}, lanzi_weizhi).refused,
              LineRefusal::NewDealerDeclined);
    EXPECT_EQ(shown.texts(), QStringList{asked});
    EXPECT_EQ(lanzi_weizhi, 1);
    EXPECT_EQ(field(store().rs_lanzi(), 0, "编码").toString(), "3351888");

    shown.clear();
    shown.answerQuestion(true);
    // Once accepted, cdqp is not asked about again for the next line, and registered 甲 is not
    // asked about, so only one question is shown.
    putLine("A1", "5", "1", "cdqp");
    putLine("A2", "5", "1", "cdqp");  // taken once for the whole basket
    putLine("A3", "5", "1", "甲");    // in the dealer table
    EXPECT_EQ(shown.texts(), QStringList{asked});
}

TEST_F(BasketTest, RemovingALineMovesTheLinesBelowUp) {
    putLine("A1", "5", "1", "甲");
    putLine("A2", "6", "2", "乙方", false);
    putLine("A3", "7", "3", "甲");
    // Removing position 1 of three moves A2 and A3 up to rows 0 and 1 with all their columns. It
    // marks the freed row 2 in every column and moves the position back to 3.
    ASSERT_TRUE(removeBasketLine(1, lanzi_weizhi));
    EXPECT_EQ(lanzi_weizhi, 3);
    EXPECT_EQ(basketCodes().mid(0, 3), (QStringList{"A2", "A3", "3351888"}));
    RecordSet& rs = store().rs_lanzi();
    EXPECT_EQ(field(rs, 0, "货款").toString(), "未付款");
    EXPECT_EQ(field(rs, 1, "销售数量").toDouble(), 3);
    for (const auto& c : rs.def().columns) EXPECT_EQ(field(rs, 2, c.name).toString(), "3351888");

    ASSERT_TRUE(removeBasketLine(2, lanzi_weizhi));  // the last line
    EXPECT_EQ(basketCodes().mid(0, 2), (QStringList{"A2", "3351888"}));
    // Codes A3 to A10, then A1, add nine lines to the one left, filling all ten rows.
    for (int i = 3; i <= 11; ++i) putLine(QStringLiteral("A%1").arg(i > 10 ? i - 10 : i), "5", "1", "甲");
    EXPECT_EQ(lanzi_weizhi, 11) << "ten lines fit again";
    EXPECT_FALSE(removeBasketLine(11, lanzi_weizhi)) << "no line there";
}

TEST_F(BasketTest, TheTotalCountsPiecesAndAmountsToTheCent) {
    EXPECT_EQ(basketTotalText(), "合计：0件  0.00元");
    putLine("A1", "12.5", "2", "甲");
    putLine("A2", "0.335", "3", "甲");  // 1.005 on paper: 1.01
    putLine("A3", "7", "1", "甲");
    // Pieces are 2 + 3 + 1 = 6. The amounts 25 + 1.005 + 7 = 33.005 are shown as 33.01.
    EXPECT_EQ(basketTotalText(), "合计：6件  33.01元");
}

}  // namespace
