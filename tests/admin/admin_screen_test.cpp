// The back office and the backup screen, driven from the main screen as the shop owner uses them.

#include <QHeaderView>
#include <QListWidget>
#include <QTreeView>

#include "admin/auto_backup.h"
#include "admin/backup.h"
#include "book_fixture.h"
#include "common/frame_state.h"
#include "shell/frame.h"
#include "shell/list_model.h"
#include "support/screens.h"

namespace tarvento::testing {
namespace {

// Books are seeded while the store is open directly, then the program is started and logged in, so
// each test begins on a settled main screen after the day's automatic backup has finished.
class BackOfficeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Exit requests go to an empty handler for the whole test; TearDown puts back nullptr.
        setExitHandler([](int) {});
        // The clock is fixed at 2026-10-01 09:30, which gives the backup names checked below:
        // "2026-10-01", "2026-10-01-自动" and the safety copy's "093000".
        setNow(QDateTime(QDate(2026, 10, 1), QTime(9, 30)));
        program.openStore();
        // Two sold lines, A1 at 1 × 20 and B2 at 2 × 45.5; the chuku view must list them in this
        // order, numbered 1 and 2.
        addRow(Table::Chuku, {{"编码", "A1"},
                              {"名称", "刹车片"},
                              {"销售价", 20},
                              {"数量", 1},
                              {"库存均价", 12.5},
                              {"销售日期", "2026-09-28"}});
        addRow(Table::Chuku, {{"编码", "B2"},
                              {"名称", "机油"},
                              {"销售价", 45.5},
                              {"数量", 2},
                              {"库存均价", 30},
                              {"销售日期", "2026-09-30"}});
        addRow(Table::Ruku, {{"编码", "A1"}, {"名称", "刹车片"}, {"进货价", 12.5}, {"数量", 4}});
        addRow(Table::Zonghui, {{"编码", "A1"}, {"名称", "刹车片"}, {"库存量", 3}, {"库存均价", 12.5}});
        // The freight, xss, danwei and kaizhi rows are here to show what clear-all empties, zeroes
        // or leaves alone.
        addRow(Table::Yunfei, {{"日期", "2026-09-30"}, {"运费", 15}});
        addRow(Table::Xss,
               {{"销售商", "老王"}, {"销售数量", 3}, {"销售利润", 31}, {"货款未付金额", 20}, {"余额", 6.5}});
        addRow(Table::Danwei, {{"编码", "S1"}, {"单位", "东风配件"}});
        addRow(Table::Kaizhi, {{"日期", "2026-09-30"}, {"用处", "房租"}, {"价钱", 800}});
        // The store is closed again so that startAndLogin opens the files itself.
        program.closeStore();
        // The backup screen lists the subfolders of beifen, and the start-up backup already lands
        // here as 2026-10-01-自动.
        ASSERT_TRUE(QDir(program.folder()).mkdir("beifen"));
        startAndLogin(program.folder());
        // The main screen's first refresh has run and released the lock.
        main = settledMainScreen();
        ASSERT_NE(main, nullptr);
        // The first showing of the main screen made the day's automatic backup.
        QTRY_VERIFY(!automaticBackupRunning());
    }
    // Resets the global hooks set in SetUp (exit handler, clock, backup faults) so that no test
    // leaks them into the next.
    void TearDown() override {
        tarvento::testing::closeProgram();
        setExitHandler(nullptr);
        setNow(QDateTime());
        backupFaults() = {};
    }

    // The back office behind its password, with steps run inside it.
    void inBackOffice(const std::function<void(QDialog*)>& steps) {
        // The password is scripted before the action fires, because the gate asks for it inside
        // the trigger.
        prompts.answerInput("580297");
        inDialog(
            "Fadmin", [&] { main->findChild<QAction*>("admin")->trigger(); }, steps);
    }
    // The static_cast relies on admin_Lv's model being a ListModel.
    static ListModel* adminList(QDialog* dlg) {
        return static_cast<ListModel*>(dlg->findChild<QTreeView*>("admin_Lv")->model());
    }
    // Cells are joined with '|', so an empty cell still shows: a ruku row without 进货日期 ends in a
    // bare '|'.
    static QStringList rows(QAbstractItemModel* m) {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
            out << cells.join(u'|');
        }
        return out;
    }
    static QStringList listTexts(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    static QStringList headers(QAbstractItemModel* m) {
        QStringList out;
        for (int c = 0; c < m->columnCount(); ++c) out << m->headerData(c, Qt::Horizontal).toString();
        return out;
    }

    TempProgram program;
    ScriptedPrompts prompts;
    QWidget* main = nullptr;
};

TEST_F(BackOfficeScreenTest, ViewsListTheRawRecordsAndClearAllEmptiesThem) {
    inBackOffice([&](QDialog* dlg) {
        EXPECT_EQ(dlg->windowTitle(), "后台管理数据");
        // The list stays empty until one of the view buttons is pressed.
        EXPECT_EQ(adminList(dlg)->rowCount(), 0);
        press(dlg, "C_chuku_look");
        ListModel* list = adminList(dlg);
        // The chuku view puts a 1-based 序号 in front of the stored columns.
        EXPECT_EQ(headers(list),
                  (QStringList{"序号", "货品编码", "货品名称", "库存均价", "销售价", "数量", "销售日期"}));
        EXPECT_EQ(rows(list),
                  (QStringList{"1|A1|刹车片|12.5|20|1|2026-09-28", "2|B2|机油|30|45.5|2|2026-09-30"}));
        // Column 5 is 数量; its width is 900 twips converted by twips().
        EXPECT_EQ(dlg->findChild<QTreeView*>("admin_Lv")->header()->sectionSize(5), twips(900));
        press(dlg, "C_ruku_look");
        EXPECT_EQ(headers(adminList(dlg)),
                  (QStringList{"序号", "货品编码", "货品名称", "进货价", "数量", "进货日期"}));
        // The ruku row was seeded without 进货日期, so its last cell is empty.
        EXPECT_EQ(rows(adminList(dlg)), QStringList{"1|A1|刹车片|12.5|4|"});
        press(dlg, "C_zonghui_look");
        EXPECT_EQ(rows(adminList(dlg)), QStringList{"1|A1|刹车片|3|12.5"});
        saveShot(dlg, "Fadmin");

        // Clearing the prompt history keeps the checks below to clear-all alone: a yes to the
        // question, then the password.
        prompts.clear();
        prompts.answerQuestion(true);
        prompts.answerInput("580297");
        press(dlg, "C_dell_all");
        EXPECT_EQ(prompts.messages(), QStringList{"数据删除完毕！"});
        EXPECT_EQ(adminList(dlg)->rowCount(), 0);
        // Clear-all leaves the screen lock at 0 and its button usable again.
        EXPECT_EQ(frameState().mang_biaozhi, 0);
        EXPECT_TRUE(dlg->findChild<QPushButton*>("C_dell_all")->isEnabled());
        for (const char* view : {"C_ruku_look", "C_chuku_look", "C_zonghui_look"}) {
            press(dlg, view);
            EXPECT_EQ(adminList(dlg)->rowCount(), 0) << view;
        }
        // Freight records are deleted along with the three book views.
        EXPECT_EQ(store().rs_yunfei().recordCount(), 0);
        store().rs_xss().moveFirst();
        // The xss row itself survives; the sum below checks that its three seeded figures (3, 31
        // and 20) no longer add up to anything, while 余额 keeps its 6.5.
        EXPECT_EQ(store().rs_xss().text("销售商"), "老王");
        EXPECT_EQ(store().rs_xss().number("销售数量") + store().rs_xss().number("销售利润") +
                      store().rs_xss().number("货款未付金额"),
                  0);
        EXPECT_EQ(store().rs_xss().number("余额"), 6.5);
        // Supplier and expense records are untouched by clear-all.
        EXPECT_EQ(store().rs_danwei().recordCount(), 1);
        EXPECT_EQ(store().rs_kaizhi().recordCount(), 1);
    });
    // The back-office gate does not spare clear-all its own password prompt; both are masked.
    std::vector<QString> inputs;
    // Because the history was cleared after entering the back office, only clear-all's own
    // password prompt remains to be checked.
    for (const Shown& s : prompts.shown())
        if (s.kind == Shown::Input) {
            inputs.push_back(s.text);
            EXPECT_TRUE(s.masked);
        }
    EXPECT_EQ(inputs, std::vector<QString>{"请输入密码，然后才有权限清空数据库"});
}

// "580297 " has a trailing space and is compared as given, so it counts as a wrong password.
TEST_F(BackOfficeScreenTest, AWrongClearAllPasswordDeletesNothing) {
    inBackOffice([&](QDialog* dlg) {
        prompts.clear();
        prompts.answerQuestion(true);
        prompts.answerInput("580297 ");
        press(dlg, "C_dell_all");
        EXPECT_EQ(prompts.messages(), QStringList{"密码错误，请确认！"});
        press(dlg, "C_chuku_look");
        // Both seeded sold lines are still there.
        EXPECT_EQ(adminList(dlg)->rowCount(), 2);
    });
}

TEST_F(BackOfficeScreenTest, BackupScreenMakesListsRestoresAndDeletesBackups) {
    inBackOffice([&](QDialog* admin) {
        inDialog(
            "Fbeifen", [&] { press(admin, "C_tongbu_shujuku"); },
            [&](QDialog* dlg) {
                EXPECT_EQ(dlg->windowTitle(), "数据库备份/恢复");
                // The backup screen opens centred on the back office, within 4 pixels measured as
                // a Manhattan distance.
                EXPECT_LE((dlg->frameGeometry().center() - admin->frameGeometry().center()).manhattanLength(),
                          4);
                auto* list = dlg->findChild<QListWidget*>("List");
                EXPECT_EQ(listTexts(list), QStringList{"beifen\\2026-10-01-自动"});

                // While the files are copied the screen is locked and 退出本页 is disabled.
                std::vector<std::pair<int, bool>> during;
                // The hook runs after each file is copied and samples the lock flag and the quit
                // button during the copy.
                backupFaults().afterBackupFile = [&](Table) {
                    during.emplace_back(frameState().mang_biaozhi,
                                        dlg->findChild<QPushButton*>("C_quit")->isEnabled());
                };
                prompts.clear();
                press(dlg, "C_beifen_today");
                EXPECT_EQ(prompts.messages(), QStringList{"备份成功！"});
                // One sample for each of the seven trading files; the fourth shows the screen
                // locked with quit disabled.
                ASSERT_EQ(during.size(), 7u);
                EXPECT_EQ(during[3], std::make_pair(1, false));
                backupFaults() = {};
                ASSERT_EQ(list->count(), 2);
                // Sorting by name puts "2026-10-01" before "2026-10-01-自动".
                EXPECT_EQ(list->item(0)->text(), "beifen\\2026-10-01");
                EXPECT_TRUE(dlg->findChild<QPushButton*>("C_quit")->isEnabled());
                EXPECT_EQ(frameState().mang_biaozhi, 0);
                saveShot(dlg, "Fbeifen");

                prompts.clear();
                // A second backup on the same day is refused, and restoring with no row selected
                // is refused; the messages arrive in that order.
                press(dlg, "C_beifen_today");
                press(dlg, "C_beifen_huifu");
                EXPECT_EQ(prompts.messages(),
                          (QStringList{"备份失败！今天已经备份过了！", "请选择要还原的数据！"}));

                // A supplier added after the backup is gone once the backup is restored.
                addRow(Table::Danwei, {{"编码", "S2"}, {"单位", "一汽配件"}});
                // Row 0 is the manual backup made above, which predates the S2 supplier.
                list->setCurrentRow(0);
                prompts.clear();
                press(dlg, "C_beifen_huifu");
                EXPECT_EQ(prompts.messages(), QStringList{"还原成功！"});
                EXPECT_EQ(store().rs_danwei().recordCount(), 1);
                // The books as they were before the restore are kept in a safety copy.
                EXPECT_EQ(listTexts(list),
                          (QStringList{"beifen\\2026-10-01", "beifen\\2026-10-01-093000-恢复前",
                                       "beifen\\2026-10-01-自动"}));

                // Row 0 is the manual backup again; after the confirmation its folder is gone and
                // two entries remain.
                list->setCurrentRow(0);
                prompts.clear();
                prompts.answerQuestion(true);
                press(dlg, "C_beifen_del");
                EXPECT_EQ(list->count(), 2);
                EXPECT_FALSE(QFileInfo::exists(program.folder() + "/beifen/2026-10-01"));
                press(dlg, "C_quit");
                EXPECT_FALSE(dlg->isVisible());
            });
    });
}

}  // namespace
}  // namespace tarvento::testing
