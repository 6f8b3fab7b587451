// The supplier book's writes: what lands in the table, what the user is told, and that a delete of
// ticked rows is all or nothing.

#include "suppliers/supplier_book.h"

#include <gtest/gtest.h>

#include "store/store.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

using namespace tarvento;

namespace {

// Each callback the supplier book makes on its screen is recorded in order, so tests can compare
// the whole sequence.
class RecordingScreen : public SupplierScreen {
public:
    void busyLockOn() override { calls << "lock"; }
    void busyLockOff() override { calls << "unlock"; }
    void emptyBoxes() override { calls << "empty"; }
    void listAll() override { calls << "list"; }
    QStringList calls;
};

class SupplierBookTest : public ::testing::Test {
protected:
    void SetUp() override { program.openStore(); }
    void TearDown() override {
        // The fault setting is reset so a failure set up in one test cannot reach the next.
        storeFaults() = StoreFaults{};
        program.closeStore();
    }
    QStringList units() {
        RecordSet& rs = store().rs_danwei();
        QStringList all;
        for (int i = 0; i < rs.recordCount(); ++i) all << rs.valueAt(i, rs.columnIndex("单位")).toString();
        return all;
    }
    tarvento::testing::TempProgram program;
    tarvento::testing::ScriptedPrompts shown;
    RecordingScreen screen;
};

TEST_F(SupplierBookTest, AddStoresTheBoxesAsTypedAndAcceptsADuplicateCode) {
    // Values are stored as typed, surrounding spaces included. Each add makes the calls lock,
    // empty, unlock and list, in that order.
    EXPECT_EQ(danwei_tianjia({"S1", " Acme ", "Road 1", "555"}, screen), SupplierResult::Done);
    EXPECT_EQ(danwei_tianjia({"S1", "Bee", " ", "556"}, screen), SupplierResult::Done)
        << "blanks count as filled";
    EXPECT_EQ(units(), QStringList({" Acme ", "Bee"}));
    EXPECT_EQ(shown.messages(), QStringList({"信息录入成功！", "信息录入成功！"}));
    EXPECT_EQ(screen.calls,
              QStringList({"lock", "empty", "unlock", "list", "lock", "empty", "unlock", "list"}));
}

TEST_F(SupplierBookTest, AddWithAnEmptyBoxWritesNothingAndStillLists) {
    // An add with an empty box is refused before anything is written. Only unlock and list are
    // called; there is no lock and no empty.
    EXPECT_EQ(danwei_tianjia({"S1", "Acme", "Road 1", ""}, screen), SupplierResult::Refused);
    EXPECT_TRUE(units().isEmpty());
    EXPECT_EQ(shown.messages(), QStringList({"输入信息不完整！"}));
    EXPECT_EQ(screen.calls, QStringList({"unlock", "list"}));
}

TEST_F(SupplierBookTest, ModifyWritesThePickedRecordAndIgnoresNoPick) {
    danwei_tianjia({"S1", "Acme", "Road 1", "555"}, screen);
    danwei_tianjia({"S2", "Bee", "Road 2", "556"}, screen);
    shown.clear();
    // An empty pick is Ignored and shows nothing. Modify with pick "2" writes record 2, even with
    // an empty unit.
    EXPECT_EQ(danwei_xiugai("", {"X", "Y", "Z", "W"}, screen), SupplierResult::Ignored);
    EXPECT_TRUE(shown.texts().isEmpty());
    EXPECT_EQ(danwei_xiugai("2", {"S2", "", "Road 9", "556"}, screen), SupplierResult::Done);
    EXPECT_EQ(units(), QStringList({"Acme", ""})) << "no completeness check on modify";
    EXPECT_EQ(supplierAt(2).address, "Road 9");
    EXPECT_EQ(shown.messages(), QStringList({"信息修改成功！"}));
}

TEST_F(SupplierBookTest, DeleteOfTickedRowsIsOneTransaction) {
    // This creates records 1 to 4 with the units A to D.
    for (const char* unit : {"A", "B", "C", "D"}) danwei_tianjia({"S", unit, "R", "1"}, screen);
    shown.clear();

    // The second delete fails: the first is rolled back with it, and no success is told.
    storeFaults().failAfterWrites = 1;
    // One write is allowed, so deleting record 2 succeeds and deleting record 4 fails. The whole
    // delete rolls back, returns StoreFailed and shows exactly one error dialog.
    EXPECT_EQ(danwei_shanchu({2, 4}, screen), SupplierResult::StoreFailed);
    storeFaults() = StoreFaults{};
    EXPECT_EQ(units(), QStringList({"A", "B", "C", "D"}));
    ASSERT_EQ(shown.shown().size(), 1u);
    EXPECT_EQ(shown.shown()[0].title, "出错提示");
    EXPECT_FALSE(shown.messages().contains("删除信息成功！"));

    shown.clear();
    // With faults cleared, records 2 and 4 (B and D) go, leaving A and C. An empty tick list still
    // returns Done and reports success.
    EXPECT_EQ(danwei_shanchu({2, 4}, screen), SupplierResult::Done);
    EXPECT_EQ(units(), QStringList({"A", "C"}));
    EXPECT_EQ(danwei_shanchu({}, screen), SupplierResult::Done);
    EXPECT_EQ(shown.messages(), QStringList({"删除信息成功！", "删除信息成功！"}));
}

TEST_F(SupplierBookTest, FilterIsAContainsSearchWhereCaseCounts) {
    for (const char* unit : {"Acme", "acme", "ACME Ltd", "Bob"})
        danwei_tianjia({"S", unit, "R", "1"}, screen);
    // " A " finds Acme and ACME Ltd but not acme, so the spaces do not block the match and case
    // still counts. row[0] holds the record number and row[2] the unit.
    const auto rows = supplierRowsContaining("单位", " A ", {});
    ASSERT_TRUE(rows.has_value());
    QStringList found;
    for (const QStringList& row : *rows) found << row[0] + ":" + row[2];
    EXPECT_EQ(found, QStringList({"1:Acme", "3:ACME Ltd"}));
}

// The name box also finds by pinyin; a capital letter still searches as typed, and the other boxes
// match their own text only.
TEST_F(SupplierBookTest, TheNameFilterAlsoFindsByPinyin) {
    for (const char* unit : {"宏达汽配", "Acme", "hd商行", "长城配件"})
        danwei_tianjia({"S", unit, "hd路", "1"}, screen);
    struct Case {
        QString column;
        QString box;
        QStringList found;
    };
    // Records are 1 宏达汽配, 2 Acme, 3 hd商行 and 4 长城配件. Pinyin matching applies only to the name
    // column, so "hdl" against the 地址 column finds nothing although every address is hd路.
    const Case cases[] = {
        {"单位", "hd", {"1:宏达汽配", "3:hd商行"}},
        {"单位", "hongda", {"1:宏达汽配"}},
        {"单位", "zcpj", {"4:长城配件"}},
        {"单位", "acme", {"2:Acme"}},  // Latin letters stand for themselves, lower-cased
        {"单位", "Ac", {"2:Acme"}},
        {"单位", "AC", {}},
        {"单位", "xyz", {}},
        {"地址", "hdl", {}},
    };
    for (const Case& c : cases) {
        const auto rows = supplierRowsContaining(c.column, c.box, {});
        ASSERT_TRUE(rows.has_value());
        QStringList found;
        for (const QStringList& row : *rows) found << row[0] + ":" + row[2];
        EXPECT_EQ(found, c.found) << c.column.toStdString() << " " << c.box.toStdString();
    }
}

}  // namespace
