// The expense screen as the shop owner uses it from the main screen.

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeView>

#include "common/frame_state.h"
#include "common/seams.h"
#include "shell/frame.h"
#include "shell/list_model.h"
#include "store/store.h"
#include "support/books.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

// With this printer, failing comparisons show QString values as quoted text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace tarvento::testing {
namespace {

class ExpenseScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A do-nothing exit handler is installed before the program starts, and TearDown removes
        // it.
        setExitHandler([](int) {});
        // The fixed clock dates new entries 2026-10-02, as the adding test expects.
        setNow(QDateTime(QDate(2026, 10, 2), QTime(9, 30)));
        program.openStore();
        for (const auto& [day, amount, purpose] :
             std::vector<std::tuple<const char*, const char*, const char*>>{{"2026-09-29", "100", "房租"},
                                                                            {"2026-09-30", "12.5", "午饭"},
                                                                            {"2026-09-30", "7.5", "水费"},
                                                                            {"2026-10-01", "30", "运输"}}) {
            // The four entries are written straight into the book. The store is then closed so the
            // started program opens the files itself.
            tarvento::testing::addRow(store().rs_kaizhi(),
                                      {{"日期", day}, {"价钱", amount}, {"用处", purpose}, {"备注", "*"}});
        }
        program.closeStore();
        startAndLogin(program.folder());
        // The main screen's first refresh has run and released the lock.
        main = settledMainScreen();
        ASSERT_NE(main, nullptr);
    }
    void TearDown() override {
        tarvento::testing::closeProgram();
        setExitHandler(nullptr);
        setNow(QDateTime());
    }

    // Opens the expense screen, waits for its first fill and runs the steps in it.
    void inExpenses(const std::function<void(QDialog*)>& steps) {
        // inDialog opens the screen through the main screen's button. The steps run only after the
        // list has filled to the four seeded entries, because it fills a moment after opening.
        inDialog(
            "Fkaizhi", [&] { press(main, "Ckaizhi"); },
            [&](QDialog* dlg) {
                QTRY_COMPARE(list(dlg)->rowCount(), 4);
                steps(dlg);
            });
    }
    static ListModel* list(QDialog* dlg) {
        // The cast assumes the tree view's model is the program's ListModel.
        return static_cast<ListModel*>(dlg->findChild<QTreeView*>("lv_kaizhi")->model());
    }
    // All columns of each listed row are joined with '|', the same form the book tests use.
    static QStringList rows(QDialog* dlg) {
        QStringList out;
        ListModel* m = list(dlg);
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c) cells << m->cell(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    static QLineEdit* box(QDialog* dlg, const char* name) { return dlg->findChild<QLineEdit*>(name); }
    // Picks a day on the calendar panel for one of the two date boxes.
    static void pickDate(QDialog* dlg, const char* boxName, const QDate& day) {
        // The focused box decides which box the calendar click fills, so focus must actually land
        // before the click is emitted.
        box(dlg, boxName)->setFocus();
        QTRY_VERIFY(box(dlg, boxName)->hasFocus());
        emit dlg->findChild<QCalendarWidget*>("MonthView1")->clicked(day);
    }
    // The query needs both date boxes filled before the button is pressed.
    static void query(QDialog* dlg, const QDate& from, const QDate& to) {
        pickDate(dlg, "T_cha_data_ks", from);
        pickDate(dlg, "T_cha_data_js", to);
        press(dlg, "C_data_cha");
    }

    TempProgram program;
    ScriptedPrompts prompts;
    QWidget* main = nullptr;
};

TEST_F(ExpenseScreenTest, OpensEmptyAndFillsItselfAMomentAfterwards) {
    inDialog(
        "Fkaizhi", [&] { press(main, "Ckaizhi"); },
        [&](QDialog* dlg) {
            EXPECT_EQ(dlg->windowTitle(), "日常开支登记");
            EXPECT_EQ(list(dlg)->rowCount(), 0);
            // The list starts empty while Timer1 runs, and the timer has stopped once the list is
            // filled.
            EXPECT_TRUE(dlg->findChild<QTimer*>("Timer1")->isActive());
            QTRY_COMPARE(list(dlg)->rowCount(), 4);
            EXPECT_FALSE(dlg->findChild<QTimer*>("Timer1")->isActive());
            EXPECT_EQ(rows(dlg)[1], "2|12.5|午饭|2026-09-30|*");
            saveShot(dlg, "Fkaizhi");
        });
}

TEST_F(ExpenseScreenTest, TheAmountBoxTakesDigitsAndOnePoint) {
    inExpenses([&](QDialog* dlg) {
        QLineEdit* qian = box(dlg, "t_add_qian");
        qian->setFocus();
        // The second point, the letter and the minus sign are dropped, leaving 12.345. Backspace
        // still edits normally.
        QTest::keyClicks(qian, "12.3.4a-5");
        EXPECT_EQ(qian->text(), "12.345");
        QTest::keyClick(qian, Qt::Key_Backspace);
        EXPECT_EQ(qian->text(), "12.34");
    });
}

TEST_F(ExpenseScreenTest, AddingListsTheEntryWithItsStarAndEmptiesTheQueryBoxes) {
    inExpenses([&](QDialog* dlg) {
        // A query is run first so the result box holds text, which shows that adding empties it.
        query(dlg, QDate(2026, 9, 30), QDate(2026, 9, 30));
        ASSERT_FALSE(box(dlg, "T_chaxun_jieguo_data")->text().isEmpty());
        box(dlg, "t_add_qian")->setText("6");
        box(dlg, "t_add_yongchu")->setText(" 打印纸 ");
        prompts.clear();
        press(dlg, "C_add");
        EXPECT_EQ(prompts.messages(), QStringList{"数据录入成功"});
        EXPECT_EQ(rows(dlg).size(), 5);
        // The new entry takes the next position, 5, and today's date, 2026-10-02. Its purpose is
        // trimmed and its blank remark becomes "*".
        EXPECT_EQ(rows(dlg).last(), "5|6|打印纸|2026-10-02|*");
        for (const char* name : {"t_add_qian", "t_add_yongchu", "t_add_beizhu", "T_cha_data_ks",
                                 "T_cha_data_js", "T_chaxun_jieguo_data"})
            EXPECT_TRUE(box(dlg, name)->text().isEmpty()) << name;
    });
}

TEST_F(ExpenseScreenTest, TheCalendarPanelStandsAboveTheBoxItFills) {
    inExpenses([&](QDialog* dlg) {
        auto* panel = dlg->findChild<QGroupBox*>("Frame_data");
        EXPECT_GE(panel->y(), dlg->height());  // out of sight at load
        pickDate(dlg, "T_cha_data_js", QDate(2026, 10, 1));
        // The panel's top is 4320 − 20 − 2565 = 1735 twips, so its bottom edge ends at 4300, 20
        // twips short of 4320.
        EXPECT_EQ(panel->geometry(), twipsRect(3360, 4320 - 20 - 2565, 4785, 2565));
        EXPECT_EQ(box(dlg, "T_cha_data_js")->text(), "2026-10-01");
        EXPECT_TRUE(box(dlg, "T_cha_data_ks")->text().isEmpty());
        EXPECT_TRUE(dlg->findChild<QPushButton*>("C_close")->hasFocus());
        // A second click corrects the choice; the panel stays until X.
        emit dlg->findChild<QCalendarWidget*>("MonthView1")->clicked(QDate(2026, 10, 2));
        EXPECT_EQ(box(dlg, "T_cha_data_js")->text(), "2026-10-02");
        saveShot(dlg, "Fkaizhi_panel");
        press(dlg, "C_close");
        // Pressing the close button sends the panel back down to 7000 twips, out of sight.
        EXPECT_EQ(panel->y(), twips(7000));
    });
}

TEST_F(ExpenseScreenTest, QueriesListTheRangeWithItsTotal) {
    inExpenses([&](QDialog* dlg) {
        query(dlg, QDate(2026, 9, 30), QDate(2026, 9, 30));
        EXPECT_EQ(rows(dlg), (QStringList{"2|12.5|午饭|2026-09-30|*", "3|7.5|水费|2026-09-30|*"}));
        EXPECT_EQ(box(dlg, "T_chaxun_jieguo_data")->text(), "本次查询，总金额为：20");
        // After a query the calendar panel is out of sight again.
        EXPECT_GE(dlg->findChild<QGroupBox*>("Frame_data")->y(), dlg->height());

        query(dlg, QDate(2026, 9, 29), QDate(2026, 10, 1));
        EXPECT_EQ(rows(dlg).size(), 4);
        // From 09-29 to 10-01 the total is 100 + 12.5 + 7.5 + 30 = 150.
        EXPECT_EQ(box(dlg, "T_chaxun_jieguo_data")->text(), "本次查询，总金额为：150");
    });
}

TEST_F(ExpenseScreenTest, DeletingATickedRowOfAQueryDeletesThatEntry) {
    inExpenses([&](QDialog* dlg) {
        query(dlg, QDate(2026, 9, 30), QDate(2026, 10, 1));
        ASSERT_EQ(rows(dlg).size(), 3);
        // Row 1 of this query is 水费, which holds position 3 in the book.
        list(dlg)->setChecked(1, true);  // 水费, position 3
        prompts.clear();
        press(dlg, "C_dell");
        EXPECT_TRUE(prompts.shown().empty());
        // After the delete the list shows the whole book renumbered, not the query's rows.
        EXPECT_EQ(rows(dlg), (QStringList{"1|100|房租|2026-09-29|*", "2|12.5|午饭|2026-09-30|*",
                                          "3|30|运输|2026-10-01|*"}));
    });
}

TEST_F(ExpenseScreenTest, DeletingTheQueryRangeWorksWhateverTheListShows) {
    inExpenses([&](QDialog* dlg) {
        pickDate(dlg, "T_cha_data_ks", QDate(2026, 9, 30));
        pickDate(dlg, "T_cha_data_js", QDate(2026, 10, 1));
        // The list shows the whole book, but the range delete works from the two date boxes and
        // ignores the list.
        press(dlg, "C_xianshi_all");
        ASSERT_EQ(rows(dlg).size(), 4);
        prompts.clear();
        prompts.answerQuestion(true);
        press(dlg, "C_dell_data");
        EXPECT_EQ(prompts.texts(), QStringList{"确认要删除查询的数据吗？2026-09-30--2026-10-01"});
        EXPECT_EQ(rows(dlg), QStringList{"1|100|房租|2026-09-29|*"});
        EXPECT_TRUE(box(dlg, "T_cha_data_ks")->text().isEmpty());
        // After the delete the frame's mang_biaozhi is back to 0.
        EXPECT_EQ(frameState().mang_biaozhi, 0);

        // With a date box empty nothing is asked and nothing deleted.
        prompts.clear();
        // The end box was emptied by the delete above, so only the start box is filled here.
        pickDate(dlg, "T_cha_data_ks", QDate(2026, 9, 1));
        press(dlg, "C_dell_data");
        EXPECT_TRUE(prompts.shown().empty());
        EXPECT_EQ(rows(dlg).size(), 1);
    });
}

}  // namespace
}  // namespace tarvento::testing
