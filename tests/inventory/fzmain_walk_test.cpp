// The walks that fill the goods-in list: what a walk lists, and how it behaves when the event loop
// it pumps moves the shared cursor or starts a newer fill.

#include <gtest/gtest.h>

#include "inventory/fzmain_lists.h"
#include "inventory/list_walk.h"
#include "store/store.h"
#include "support/temp_program.h"

using namespace tarvento;

namespace {

class FzmainWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        program.openStore();
        RecordSet& rs = store().rs_ruku();
        const char* codes[] = {"A12", "B7", "C120", "D1", "E12"};
        for (int i = 0; i < 5; ++i) {
            rs.addNew();
            rs.setValue("编码", codes[i]);
            rs.setValue("名称", QStringLiteral("件%1").arg(i));
            rs.setValue("进货价", 1.5 * (i + 1));
            rs.setValue("数量", 10 * (i + 1));
            rs.setValue("车型", "J6");
            rs.update();
        }
    }
    void TearDown() override { program.closeStore(); }
    static QStringList positions(const ListRows& rows) {
        QStringList p;
        for (const QStringList& row : rows) p << row[0];
        return p;
    }
    tarvento::testing::TempProgram program;
};

TEST_F(FzmainWalkTest, AllAndFilteredRowsCarryPositionsAndTheirColumns) {
    const auto all = receiptRowsAll({});
    ASSERT_TRUE(all);
    EXPECT_EQ(positions(*all), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ((*all)[2].size(), 9);
    EXPECT_EQ((*all)[2][6], "J6");
    EXPECT_TRUE(store().rs_ruku().eof()) << "a finished walk leaves the set past its end";

    const auto byCode = receiptRowsContaining("编码", " 12 ", {});
    ASSERT_TRUE(byCode);
    EXPECT_EQ(positions(*byCode), QStringList({"1", "3", "5"}));
    EXPECT_TRUE((*byCode)[0][6].isEmpty()) << "a filter fills five columns";

    const auto byPrice = receiptRowsContaining("进货价", "7.5", {});
    ASSERT_TRUE(byPrice);
    EXPECT_EQ(positions(*byPrice), QStringList({"5"})) << "numbers compare by their text";
}

TEST_F(FzmainWalkTest, AWalkSurvivesTheCursorBeingMovedBetweenRecords) {
    RecordSet& rs = store().rs_ruku();
    // What a pick run from the event loop does in the middle of a walk.
    const auto rows = receiptRowsContaining("编码", "12", [&] {
        rs.setAbsolutePosition(1);
        return false;
    });
    ASSERT_TRUE(rows);
    EXPECT_EQ(positions(*rows), QStringList({"1", "3", "5"}));
}

TEST_F(FzmainWalkTest, AWalkGivesUpOnceANewerFillHasStarted) {
    FillCounter fills;
    const Superseded older = fills.start();
    int records = 0;
    const auto rows = receiptRowsAll([&] {
        if (++records == 2) fills.start();  // a keystroke's filter starts from the event loop
        return older();
    });
    EXPECT_FALSE(rows.has_value());
    EXPECT_EQ(records, 2);
}

// The name box also finds by pinyin, in the receipts' order; the code and number boxes do not.
TEST_F(FzmainWalkTest, TheNameBoxAlsoFindsByPinyin) {
    RecordSet& rs = store().rs_ruku();
    const std::pair<const char*, const char*> receipts[] = {
        {"scp1", "刹车片"}, {"F2", "scp垫"}, {"F3", "机油0W-20"}, {"F4", "长城滤清器"}, {"F5", "BOSCH"}};
    for (const auto& [code, name] : receipts) {
        rs.addNew();
        rs.setValue("编码", code);
        rs.setValue("名称", name);
        rs.update();
    }
    struct Case {
        QString column;
        QString box;
        QStringList positions;
    };
    const Case cases[] = {
        {"名称", "scp", {"6", "7"}}, {"名称", "shachepian", {"6"}},
        {"名称", "jy0w", {"8"}},     {"名称", "zclq", {"9"}},
        {"名称", "cclq", {"9"}},     {"名称", "bosch", {"10"}},
        {"名称", "Bosch", {}},       {"名称", "件", {"1", "2", "3", "4", "5"}},
        {"名称", "j2", {"3"}},  // 件2 by its key "j2"
        {"编码", "scp", {"6"}},      {"编码", "jian", {}},
    };
    for (const Case& c : cases) {
        const auto rows = receiptRowsContaining(c.column, c.box, {});
        ASSERT_TRUE(rows);
        EXPECT_EQ(positions(*rows), c.positions) << c.column.toStdString() << " " << c.box.toStdString();
    }
}

}  // namespace
