// The memo screen: add with its checks, delete ticked memos, and the main screen's memo list on leaving.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeView>

#include "common/seams.h"
#include "mainscreen/sample_books.h"
#include "shell/frame.h"
#include "shell/list_model.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

namespace tarvento {
namespace {

using namespace testing;

// Each test starts the program on three memos and waits until the main screen's memo list shows
// them and the memo button is enabled, so the first refresh has finished.
class MemoScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        setExitHandler([](int) {});
        program.openStore();
        addMemoRecord("送货", "周三", "城东修理厂两箱机油");
        addMemoRecord("对账", "月底", "和供应商对账");
        addMemoRecord("年检", "4月1日", "营业执照");
        program.closeStore();
        startAndLogin(program.folder());
        main = window("Fzhujiemian");
        ASSERT_NE(main, nullptr);
        QTRY_COMPARE(mainMemos()->rowCount(), 3);
        QTRY_VERIFY(main->findChild<QPushButton*>("C_beiwanglu")->isEnabled());
    }
    void TearDown() override {
        tarvento::testing::closeProgram();
        setExitHandler(nullptr);
    }
    QAbstractItemModel* mainMemos() { return main->findChild<QTreeView*>("lv_beiwanglu")->model(); }

    // Opens the memo screen, runs steps inside it, and returns once it has closed.
    void withMemoScreen(const std::function<void(QDialog*)>& steps) {
        // The steps are queued for the next modal dialog and the click blocks until that dialog
        // closes, so ran shows whether the steps got through; an ASSERT failing inside them leaves
        // it false.
        bool ran = false;
        tarvento::testing::inNextModal([&](QWidget* dlg) {
            ASSERT_NE(dlg, nullptr);
            ASSERT_EQ(dlg->objectName(), "Fbeiwang");
            steps(static_cast<QDialog*>(dlg));
            ran = true;
        });
        QTest::mouseClick(main->findChild<QPushButton*>("C_beiwanglu"), Qt::LeftButton);
        EXPECT_TRUE(ran);
    }
    // The memo screen's list model is cast to ListModel for its cell and tick access.
    static ListModel* memoList(QDialog* dlg) {
        return static_cast<ListModel*>(dlg->findChild<QTreeView*>("beiwang_Lv_guanli")->model());
    }
    static void press(QDialog* dlg, const char* name) {
        QTest::mouseClick(dlg->findChild<QPushButton*>(name), Qt::LeftButton);
    }

    TempProgram program;
    ScriptedPrompts prompts;
    QWidget* main = nullptr;
};

TEST_F(MemoScreenTest, AddRefusesAnEmptyBoxThenStoresAsTypedAndTheMainListFollows) {
    withMemoScreen([&](QDialog* dlg) {
        EXPECT_TRUE(dlg->windowFlags() & Qt::FramelessWindowHint);
        ListModel* list = memoList(dlg);
        ASSERT_EQ(list->rowCount(), 3);
        // Rows alternate, starting from (151,222,151) on the first row and (4,251,4) on the
        // second.
        EXPECT_EQ(list->data(list->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(151, 222, 151));
        EXPECT_EQ(list->data(list->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(4, 251, 4));
        EXPECT_EQ(list->data(list->index(2, 0), Qt::BackgroundRole).value<QColor>(), QColor(151, 222, 151));

        dlg->findChild<QLineEdit*>("Tbeiwang_guanjianci")->setText("  进货 ");
        dlg->findChild<QLineEdit*>("Tbeiwang_tishisjian")->setText("星期五");
        // With the detail box still empty the add is refused with a message and the list keeps 3
        // rows.
        press(dlg, "cbeiwang_tianjia");
        EXPECT_EQ(prompts.messages(), QStringList{"输入有误，请查看后修改"});
        EXPECT_EQ(list->rowCount(), 3);

        dlg->findChild<QPlainTextEdit*>("Tbeiwang_xiangxi")->setPlainText("火花塞二十盒\n雨刮片十副");
        press(dlg, "cbeiwang_tianjia");
        EXPECT_EQ(prompts.messages().last(), "信息录入成功！");
        ASSERT_EQ(list->rowCount(), 4);
        // The keyword is stored as typed, spaces included, and the detail keeps its line break.
        EXPECT_EQ(list->cell(3, 0), "  进货 ");
        EXPECT_EQ(list->cell(3, 1), "星期五");
        EXPECT_EQ(list->cell(3, 2), "火花塞二十盒\n雨刮片十副");
        // A successful add empties the keyword box.
        EXPECT_EQ(dlg->findChild<QLineEdit*>("Tbeiwang_guanjianci")->text(), "");
        saveShot(dlg, "memos");
        // Leaving the screen brings the main screen's memo list to 4 rows, the new memo last.
        press(dlg, "Cbeiwang_q");
    });
    ASSERT_EQ(mainMemos()->rowCount(), 4);
    EXPECT_EQ(mainMemos()->index(3, 1).data().toString(), "星期五");
}

TEST_F(MemoScreenTest, DeleteTakesExactlyTheTickedMemos) {
    withMemoScreen([&](QDialog* dlg) {
        ListModel* list = memoList(dlg);
        press(dlg, "Cdell");  // nothing ticked: the list is rebuilt, nothing else
        EXPECT_EQ(list->rowCount(), 3);
        // Ticking row 1 (对账) and deleting leaves 送货 and 年检 in order, with no prompt shown.
        list->setChecked(1, true);
        press(dlg, "Cdell");
        ASSERT_EQ(list->rowCount(), 2);
        EXPECT_EQ(list->cell(0, 0), "送货");
        EXPECT_EQ(list->cell(1, 0), "年检");
        EXPECT_TRUE(prompts.shown().empty());

        list->setChecked(0, true);
        list->setChecked(1, true);
        press(dlg, "Cdell");
        EXPECT_EQ(list->rowCount(), 0);
        // Command1 also closes the screen; the main list and the stored memos are then both empty.
        press(dlg, "Command1");
    });
    EXPECT_EQ(mainMemos()->rowCount(), 0);
    EXPECT_EQ(store().rs_beiwanglu().recordCount(), 0);
}

}  // namespace
}  // namespace tarvento
