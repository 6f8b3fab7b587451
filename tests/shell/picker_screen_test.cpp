// The picker and the fuzzy search as screens: what their openers see.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <memory>

#include "common/frame_state.h"
#include "shell/fmohuchaxun.h"
#include "shell/fxuanzhe.h"
#include "shell/picker.h"
#include "shell/picker_logic.h"
#include "store/queries.h"
#include "support/books.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

using namespace tarvento;

using tarvento::testing::inNextModal;

namespace {

// The texts of the list's entries, in the order they are shown.
QStringList entries(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

class PickerScreenTest : public ::testing::Test {
protected:
    // Each test starts with a fresh store and frame state, three suppliers and two dealers. A
    // widget named Fbaobiao holds the two boxes the picker writes into by object name.
    void SetUp() override {
        program.openStore();
        resetFrameState();
        registerPicker();
        for (const char* s : {"宏达汽配", "东风配件", "宏远"}) add(store().rs_danwei(), "单位", s);
        for (const char* d : {"老王", "王二"}) add(store().rs_xss(), "销售商", d);
        // A stand-in for the reports screen with its two boxes.
        opener.setObjectName("Fbaobiao");
        // Starts as "旧值" so a test can see that leaving the picker keeps the old value.
        unpaidBox = new QLineEdit("旧值", &opener);
        unpaidBox->setObjectName("t_baobiao_huokuan_danwei");
        rankingBox = new QLineEdit(&opener);
        rankingBox->setObjectName("T_baobiao_xss_mingzi");
        opener.setGeometry(100, 100, 1025, 562);
        opener.show();
    }
    void TearDown() override {
        program.closeStore();
        resetFrameState();
    }
    void add(RecordSet& rs, const QString& column, const QString& text) {
        Transaction tx(store());
        rs.addNew();
        rs.setValue(column, text);
        rs.update();
        tx.commit();
    }

    tarvento::testing::TempProgram program;
    tarvento::testing::ScriptedPrompts shown;
    QWidget opener;
    QLineEdit* unpaidBox = nullptr;
    QLineEdit* rankingBox = nullptr;
};

TEST_F(PickerScreenTest, SuppliersAreListedFilteredPickedAndWrittenBack) {
    QString caption;
    QStringList all, filtered, afterPick;
    QString typed;
    // The callback runs on the picker while it is modal, before openPicker returns. What it
    // captures is checked afterwards.
    inNextModal([&](QWidget* picker) {
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->objectName(), "Fxuanzhe");
        EXPECT_EQ(picker->size(), QSize(441, 251));
        caption = picker->windowTitle();
        auto* list = picker->findChild<QListWidget*>("List");
        auto* t1 = picker->findChild<QLineEdit*>("T1");
        // Right after the load the list is still empty. QTRY_COMPARE waits until the three
        // suppliers arrive.
        EXPECT_TRUE(list->count() == 0) << "the list fills a moment after the load";
        QTRY_COMPARE(list->count(), 3);
        all = entries(list);
        QTest::keyClicks(t1, "");
        // Setting the text filters at once: "宏" leaves "宏达汽配" and "宏远".
        t1->setText("宏");
        filtered = entries(list);
        // Clicks the second filtered entry, "宏远". This copies it into T1 but leaves the list
        // filtered by "宏".
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        typed = t1->text();
        afterPick = entries(list);
        tarvento::testing::saveShot(picker, "fxuanzhe_suppliers");
        // Enter writes T1 into the box named for the purpose and closes the modal, which lets
        // openPicker return.
        QTest::mouseClick(picker->findChild<QPushButton*>("C_enter"), Qt::LeftButton);
    });
    openPicker(kPickSupplierUnpaid, &opener);
    EXPECT_EQ(caption, "供应商--选择");
    EXPECT_EQ(all, (QStringList{"宏达汽配", "东风配件", "宏远"}));
    EXPECT_EQ(filtered, (QStringList{"宏达汽配", "宏远"}));
    EXPECT_EQ(typed, "宏远");
    EXPECT_EQ(afterPick, filtered) << "a pick does not filter again";
    EXPECT_EQ(unpaidBox->text(), "宏远");
    EXPECT_EQ(rankingBox->text(), "");
    // The purpose last used stays readable after the picker is closed.
    EXPECT_EQ(xuanzhe_leixing(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PickerScreenTest, TypingPinyinFiltersTheNames) {
    QStringList byInitials, byFullPinyin, byCapitals;
    inNextModal([&](QWidget* picker) {
        ASSERT_NE(picker, nullptr);
        auto* list = picker->findChild<QListWidget*>("List");
        auto* t1 = picker->findChild<QLineEdit*>("T1");
        QTRY_COMPARE(list->count(), 3);
        // "hy" matches only 宏远. "hong" matches both names that begin with 宏, and the capital "HD"
        // matches nothing.
        QTest::keyClicks(t1, "hy");
        byInitials = entries(list);
        tarvento::testing::saveShot(picker, "fxuanzhe_pinyin");
        t1->clear();
        QTest::keyClicks(t1, "hong");
        byFullPinyin = entries(list);
        t1->clear();
        QTest::keyClicks(t1, "HD");
        byCapitals = entries(list);
        QTest::mouseClick(picker->findChild<QPushButton*>("C_quit"), Qt::LeftButton);
    });
    openPicker(kPickSupplierUnpaid, &opener);
    EXPECT_EQ(byInitials, QStringList{"宏远"});
    EXPECT_EQ(byFullPinyin, (QStringList{"宏达汽配", "宏远"}));
    EXPECT_EQ(byCapitals, QStringList{}) << "a capital letter is searched as typed";
}

TEST_F(PickerScreenTest, ATypedNameIsWrittenTrimmedAndLeaveKeepsTheBox) {
    inNextModal([&](QWidget* picker) {
        // The name is padded with spaces and is written to the ranking box trimmed.
        picker->findChild<QLineEdit*>("T1")->setText("  新来的客户 ");
        QTest::mouseClick(picker->findChild<QPushButton*>("C_enter"), Qt::LeftButton);
    });
    openPicker(kPickDealerRanking, &opener);
    EXPECT_EQ(rankingBox->text(), "新来的客户");

    inNextModal([&](QWidget* picker) {
        auto* list = picker->findChild<QListWidget*>("List");
        QTRY_COMPARE(list->count(), 2);
        // Picks the first dealer and then quits, so the unpaid box still reads "旧值".
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTest::mouseClick(picker->findChild<QPushButton*>("C_quit"), Qt::LeftButton);
    });
    openPicker(kPickDealerUnpaid, &opener);
    EXPECT_EQ(unpaidBox->text(), "旧值");
    EXPECT_EQ(rankingBox->text(), "新来的客户");
}

TEST_F(PickerScreenTest, DealersFollowTheDealerTablesCurrentOrder) {
    {
        Transaction tx(store());
        RecordSet& rs = store().rs_xss();
        // Position 2 is "王二", the second dealer added. Its unpaid amount of 500 puts it first once
        // the table is reopened by unpaid amount in descending order.
        rs.setAbsolutePosition(2);
        rs.setValue("货款未付金额", 500);
        rs.update();
        tx.commit();
    }
    store().rs_xss().open(queries::xssByUnpaidDesc());
    QStringList listed;
    inNextModal([&](QWidget* picker) {
        auto* list = picker->findChild<QListWidget*>("List");
        QTRY_COMPARE(list->count(), 2);
        listed = entries(list);
        // Closing the window also ends the modal, so openPicker returns.
        picker->close();
    });
    openPicker(kPickDealerUnpaid, &opener);
    EXPECT_EQ(listed, (QStringList{"王二", "老王"}));
}

TEST_F(PickerScreenTest, ThePickerCannotBeClosedWhileBusy) {
    bool stayed = false;
    inNextModal([&](QWidget* picker) {
        // The wait lets the delayed load finish first. With the busy flag at 1 the close is
        // refused. Once the flag is cleared the second close goes through and openPicker returns.
        QTest::qWait(300);
        frameState().mang_biaozhi = 1;
        picker->close();
        stayed = picker->isVisible();
        frameState().mang_biaozhi = 0;
        picker->close();
    });
    openPicker(kPickDealerSale, &opener);
    EXPECT_TRUE(stayed);
}

class FuzzyScreenTest : public PickerScreenTest {
protected:
    // Adds three articles, two of them with 捷达 in the model. The search is a child of a widget
    // named Fmaichu whose Tmaichu_bianhao box receives the taken code.
    void SetUp() override {
        PickerScreenTest::SetUp();
        for (auto [code, name, model] :
             {std::tuple{"A1", "机油", "捷达"}, {"B2", "刹车片", "桑塔纳"}, {"C3", "雨刷", "捷达王"}}) {
            Transaction tx(store());
            tarvento::testing::addRow(
                store().rs_zonghui(),
                {{"编码", code}, {"名称", name}, {"库存量", 5}, {"库存均价", 3}, {"车型", model}});
            tx.commit();
        }
        sales.setObjectName("Fmaichu");
        codeBox = new QLineEdit(&sales);
        codeBox->setObjectName("Tmaichu_bianhao");
        search = new Fmohuchaxun(&sales);
        search->show();
        view = search->findChild<QTreeView*>("lv_chaxun");
        keyword = search->findChild<QLineEdit*>("t_mohu_chaxun");
    }
    void TearDown() override {
        // Deleted before the base TearDown closes the store. The QPointer is null if the widget is
        // already gone, and deleting null does nothing.
        delete search.data();
        PickerScreenTest::TearDown();
    }
    // Presses column 3 of the given row.
    void pressRow(int row) { tarvento::testing::pressCell(view, row, 3); }
    QString cell(int row, int column) { return view->model()->index(row, column).data().toString(); }

    QWidget sales;
    QLineEdit* codeBox = nullptr;
    QPointer<Fmohuchaxun> search;
    QTreeView* view = nullptr;
    QLineEdit* keyword = nullptr;
};

TEST_F(FuzzyScreenTest, OpensEmptyWithItsSixHeadersAndSearchesAsTheUserTypes) {
    EXPECT_EQ(search->windowTitle(), "数据库查询-模糊查询");
    EXPECT_EQ(search->size(), QSize(773, 345));
    // The model is not set at once when the search opens, so the test waits for it.
    QTRY_VERIFY(view->model() != nullptr);
    QStringList headers;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        headers << view->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"序号", "编码", "名称", "库存量", "库存均价", "货品适用范围"}));
    EXPECT_EQ(view->model()->rowCount(), 0);

    // Setting the text searches straight away, without any key events: A1 and C3 are found.
    keyword->setText("捷达");
    ASSERT_EQ(view->model()->rowCount(), 2);
    EXPECT_EQ(cell(1, 0), "2");
    EXPECT_EQ(cell(1, 1), "C3");
    EXPECT_EQ(frameState().mang_biaozhi, 0);

    // Pressing found row 1 writes C3 into the sales box and shows the taken article in the label.
    pressRow(1);
    EXPECT_EQ(codeBox->text(), "C3");
    EXPECT_EQ(search->findChild<QLabel*>("L_xuanzhe")->text(), "你选择的货品编码：C3----名称：雨刷");
    EXPECT_TRUE(search->isVisible()) << "the search stays open after a take";

    // Below the last row nothing happens.
    codeBox->clear();
    // 5 pixels above the bottom of the viewport is below both rows, so the press lands on no row.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(20, view->viewport()->height() - 5));
    EXPECT_EQ(codeBox->text(), "");

    keyword->setText("解放");
    ASSERT_EQ(view->model()->rowCount(), 1);
    EXPECT_EQ(cell(0, 0), "");
    EXPECT_EQ(cell(0, 1), "无记录");
    tarvento::testing::saveShot(search, "fmohuchaxun_none");
    pressRow(0);
    EXPECT_EQ(codeBox->text(), "") << "the 无记录 row takes nothing";

    // Clearing the keyword empties the view. Cmaichu_all then lists all three articles.
    keyword->clear();
    EXPECT_EQ(view->model()->rowCount(), 0);
    QTest::mouseClick(search->findChild<QPushButton*>("Cmaichu_all"), Qt::LeftButton);
    EXPECT_EQ(view->model()->rowCount(), 3);
    tarvento::testing::saveShot(search, "fmohuchaxun_all");
}

// Typed as pinyin, letter by letter: each keystroke searches again, and the rows are numbered by
// their place in what was found.
TEST_F(FuzzyScreenTest, PinyinTypedLetterByLetterNarrowsTheList) {
    QStringList rowsAfter;
    // "j" and "jd" both match 捷达 (A1) and 捷达王 (C3). "jdw" matches only C3, which is then numbered
    // 1.
    for (const char* letter : {"j", "d", "w"}) {
        QTest::keyClicks(keyword, letter);
        QStringList rows;
        for (int r = 0; r < view->model()->rowCount(); ++r) rows << cell(r, 0) + ":" + cell(r, 1);
        rowsAfter << rows.join(",");
    }
    EXPECT_EQ(rowsAfter, (QStringList{"1:A1,2:C3", "1:A1,2:C3", "1:C3"}));
    tarvento::testing::saveShot(search, "fmohuchaxun_pinyin");
    pressRow(0);
    EXPECT_EQ(codeBox->text(), "C3");

    QTest::keyClicks(keyword, "x");
    ASSERT_EQ(view->model()->rowCount(), 1);
    EXPECT_EQ(cell(0, 1), "无记录") << "neither the like nor the pinyin match finds jdwx";
}

TEST_F(FuzzyScreenTest, ClosingRestoresTheStockSummaryUnlessBusy) {
    // The found set leaves the summary holding one record.
    keyword->setText("桑塔纳");
    EXPECT_EQ(store().rs_zonghui().recordCount(), 1);

    // With the busy flag set, the close is refused and the window stays open.
    frameState().mang_biaozhi = 1;
    search->close();
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(store().rs_zonghui().recordCount(), 1) << "a refused close leaves the found set";

    frameState().mang_biaozhi = 0;
    search->close();
    EXPECT_FALSE(search->isVisible());
    // The close that goes through puts the summary back on its startup query, with all 3 articles.
    EXPECT_TRUE(store().rs_zonghui().isStartupQuery());
    EXPECT_EQ(store().rs_zonghui().recordCount(), 3);
}

}  // namespace
