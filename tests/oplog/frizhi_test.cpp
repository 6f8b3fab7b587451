// The operations-log screen, opened from the back office: logins are logged, the list shows the
// newest entry first with the seat that wrote it, and narrows by the date panel's days and by text.

#include <QCalendarWidget>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSettings>
#include <QSysInfo>
#include <QTreeView>

#include "common/frame_state.h"
#include "expenses/expense_book.h"
#include "inventory/ledger.h"
#include "oplog/operations_log.h"
#include "shell/frame.h"
#include "shell/list_model.h"
#include "shell/password.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

namespace tarvento::testing {
namespace {

// Each test starts from books holding two expenses and one receipt written under the PC's name,
// then two logins at the seat set in the settings file, then the main screen after its first
// refresh. TearDown closes the program before it clears the exit handler and the clock.
class OperationsLogScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Replaces the exit handler with one that does nothing; TearDown sets it back to nullptr.
        setExitHandler([](int) {});
        setSettingsFolder(program.folder());
        program.openStore();
        // The clock moves before each expense, so the two entries fall on 28 and 30 September. The
        // receipt below is written while the clock still reads 30 September 17:05. That is why a
        // query from the 29th to the 30th keeps the receipt and the 30th's expense and drops the
        // 28th's.
        for (int day : {28, 30}) {
            setNow(QDateTime(QDate(2026, 9, day), QTime(17, 5)));
            ASSERT_TRUE(addExpense("800", day == 28 ? "房租" : "水费", ""));
        }
        LedgerScreen quiet;
        // Four at 12.5 is what the list later shows as amount 50, with stock going from 0 to 4.
        ASSERT_EQ(huopin_tianjia({"A1", "刹车片", "12.5", "4", "东风配件", "轿车", false, ""}, quiet),
                  LedgerResult::Done);
        // The store is closed before the seat is written, as the seat is read when the books are
        // opened; the three entries already written keep the host name.
        program.closeStore();
        // The entries above were written under the PC's name, the logins below at the counter.
        QSettings(program.folder() + "/tarvento.ini", QSettings::IniFormat).setValue("server/seat", "柜台二");
        // Both logins share this time. The list test expects the first, with these arguments, as a
        // refused login with no name kept. It expects the second, with the helper's defaults, as a
        // login by 管理员, shown first as the newer.
        setNow(QDateTime(QDate(2026, 10, 1), QTime(9, 30)));
        startAndLogin(program.folder(), "管理员", "123");
        startAndLogin(program.folder());
        // The main screen's first refresh has run and released the lock.
        main = settledMainScreen();
        ASSERT_NE(main, nullptr);
    }
    void TearDown() override {
        closeProgram();
        setExitHandler(nullptr);
        setNow(QDateTime());
    }

    // The log screen over the back office, with steps run inside it.
    void inLogScreen(const std::function<void(QDialog* admin, QDialog* log)>& steps) {
        // The input answer is queued before the admin action fires, since the prompt comes up
        // while it runs. The dialogs nest: the log screen opens from the back office's C_rizhi
        // button, and steps get both.
        prompts.answerInput("580297");
        inDialog(
            "Fadmin", [&] { main->findChild<QAction*>("admin")->trigger(); },
            [&](QDialog* admin) {
                inDialog(
                    "Frizhi", [&] { press(admin, "C_rizhi"); }, [&](QDialog* log) { steps(admin, log); });
            });
    }
    static ListModel* logList(QDialog* dlg) {
        // The cast takes for granted that the view's model is a ListModel.
        return static_cast<ListModel*>(dlg->findChild<QTreeView*>("lv_rizhi")->model());
    }

    TempProgram program;
    ScriptedPrompts prompts;
    QWidget* main = nullptr;
};

TEST_F(OperationsLogScreenTest, TheBackOfficeOpensTheLogNewestFirst) {
    inLogScreen([&](QDialog* admin, QDialog* log) {
        auto* button = control<QPushButton>(admin, "C_rizhi");
        EXPECT_EQ(button->text(), "操作日志");
        EXPECT_EQ(button->geometry(), twipsRect(8640, 4260, 1455, 735));
        EXPECT_EQ(log->windowTitle(), "操作日志");
        ListModel* list = logList(log);
        // QTRY_COMPARE polls until the list has its five rows: two logins, the receipt and two
        // expenses.
        QTRY_COMPARE(list->rowCount(), 5);
        QStringList headers;
        for (int c = 0; c < list->columnCount(); ++c)
            headers << list->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(headers, (QStringList{"时间", "操作", "货品编码", "货品名称", "单位/销售商", "数量", "金额",
                                        "变动前", "变动后", "说明", "电脑"}));
        EXPECT_EQ(columnTexts(list, 1),
                  (QStringList{"登录", "登录失败", "入库登记", "开支登记", "开支登记"}));
        QStringList receipt;
        // Cells 1 to 8 of the receipt row; cell 0 is the time, 9 the note, 10 the seat. The amount
        // 50 is 4 × 12.5.
        for (int c = 1; c < 9; ++c) receipt << list->cell(2, c);
        EXPECT_EQ(receipt.join(u'|'), "入库登记|A1|刹车片|东风配件|4|50|库存 0|库存 4");
        EXPECT_EQ(columnTexts(list, 0)[0], "2026-10-01 09:30:00");
        EXPECT_EQ(columnTexts(list, 4)[0], "管理员");
        EXPECT_EQ(columnTexts(list, 4)[1], "") << "what a refused login typed is not kept";
        const QString host = QSysInfo::machineHostName();
        // The two logins carry the seat from the settings file; the three older entries were
        // written before it was set and carry the host name.
        EXPECT_EQ(columnTexts(list, 10), (QStringList{"柜台二", "柜台二", host, host, host}));
        EXPECT_EQ(control<QLabel>(log, "L_rizhi_tiaoshu")->text(), "共 5 条记录");
        saveShot(log, "Frizhi");
        auto* view = control<QTreeView>(log, "lv_rizhi");
        // Scrolled to the far right so the second shot shows the seat column.
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        saveShot(log, "Frizhi_seat");
    });
}

TEST_F(OperationsLogScreenTest, TheDatePanelAndTheTextNarrowTheList) {
    inLogScreen([&](QDialog*, QDialog* log) {
        ListModel* list = logList(log);
        QTRY_COMPARE(list->rowCount(), 5);
        auto* from = control<QLineEdit>(log, "T_rizhi_ks");
        auto* to = control<QLineEdit>(log, "T_rizhi_js");
        auto* panel = control<QGroupBox>(log, "Frame_data");
        EXPECT_TRUE(from->isReadOnly());
        EXPECT_GE(panel->y(), log->height()) << "the panel waits below the window";

        // Focusing a date field raises the panel to sit above that field; QTRY waits until it gets
        // there.
        from->setFocus();
        QTRY_VERIFY(panel->y() + panel->height() <= from->y());
        saveShot(log, "Frizhi_panel");
        // A click on a day fills whichever date field has focus, so one calendar serves both
        // fields.
        emit control<QCalendarWidget>(log, "MonthView1")->clicked(QDate(2026, 9, 29));
        EXPECT_EQ(from->text(), "2026-09-29");
        to->setFocus();
        QTRY_VERIFY(panel->y() + panel->height() <= to->y());
        emit control<QCalendarWidget>(log, "MonthView1")->clicked(QDate(2026, 9, 30));
        EXPECT_EQ(to->text(), "2026-09-30");
        EXPECT_EQ(from->text(), "2026-09-29");

        // Both days are included: the receipt and the 30th's expense remain, while the 28th's
        // expense and the 1 October logins fall outside.
        press(log, "C_rizhi_cha");
        EXPECT_GE(panel->y(), log->height()) << "a query puts the panel away";
        EXPECT_EQ(columnTexts(list, 1), (QStringList{"入库登记", "开支登记"}));
        EXPECT_TRUE(list->cell(1, 9).contains("水费")) << (list->cell(1, 9)).toStdString();

        // Clearing empties the dates and lists all five entries again.
        press(log, "C_rizhi_qingkong");
        EXPECT_EQ(from->text(), "");
        EXPECT_EQ(list->rowCount(), 5);
        control<QLineEdit>(log, "T_rizhi_guanjianzi")->setText("房租");
        press(log, "C_rizhi_cha");
        EXPECT_EQ(list->rowCount(), 1);
        EXPECT_EQ(control<QLabel>(log, "L_rizhi_tiaoshu")->text(), "共 1 条记录");
        // 柜台 occurs only in the seat cell of the two logins.
        control<QLineEdit>(log, "T_rizhi_guanjianzi")->setText("柜台");
        press(log, "C_rizhi_cha");
        EXPECT_EQ(columnTexts(list, 1), (QStringList{"登录", "登录失败"})) << "the seat is searched too";
        press(log, "C_rizhi_fanhui");
        QTRY_VERIFY(window("Frizhi") == nullptr || !log->isVisible());
    });
}

// A damaged log does not keep the owner out of the books: the login says so once and goes ahead.
TEST(OperationsLogLoginTest, ADamagedLogIsToldAtTheLoginWhichStillGoesAhead) {
    setExitHandler([](int) {});
    TempProgram program;
    setSettingsFolder(program.folder());
    QFile log(program.folder() + "/rizhi.db");
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write(QByteArray(2048, 'x'));
    log.close();
    ScriptedPrompts prompts;
    startAndLogin(program.folder());
    EXPECT_NE(window("Fzhujiemian"), nullptr);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].startsWith(
        "操作日志无法写入，修好之前每一项保存都会失败：操作日志文件不能写入"))
        << prompts.messages()[0].toStdString();
    closeProgram();
    setExitHandler(nullptr);
}

}  // namespace
}  // namespace tarvento::testing
