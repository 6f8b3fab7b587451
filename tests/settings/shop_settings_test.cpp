// The shop settings screen, opened from the back office: it shows the settings in force, refuses a
// bad value with a message and writes nothing then, saves good ones to tarvento.ini and logs the
// change in the operations log.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSettings>

#include "admin/auto_backup.h"
#include "common/frame_state.h"
#include "oplog/operations_log.h"
#include "paper/paper_settings.h"
#include "shell/password.h"
#include "shell/shop_name.h"
#include "store/store.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

namespace tarvento::testing {
namespace {

// Starts the program in a temporary folder, logs in and waits for the main screen; each test
// reaches the settings dialog through the back office.
class ShopSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setExitHandler([](int) {});
        // A fixed clock makes the day's automatic backup and the log entries the same on every
        // run; TearDown puts the clock and the exit handler back.
        setNow(QDateTime(QDate(2026, 10, 1), QTime(9, 30)));
        startAndLogin(program.folder());
        main = settledMainScreen();
        ASSERT_NE(main, nullptr);
        QTRY_VERIFY(!automaticBackupRunning());  // the day's backup logs itself when it ends
    }
    void TearDown() override {
        closeProgram();
        setExitHandler(nullptr);
        setNow(QDateTime());
    }

    // The back office asks for a password first, answered by the scripted prompt; its 店铺设置 button
    // then opens the Fshezhi dialog, and `steps` run while it is open.
    void inSettings(const std::function<void(QDialog*)>& steps) {
        prompts.answerInput("580297");
        inDialog(
            "Fadmin", [&] { main->findChild<QAction*>("admin")->trigger(); },
            [&](QDialog* admin) {
                EXPECT_EQ(control<QPushButton>(admin, "C_shezhi")->text(), "店铺设置");
                inDialog(
                    "Fshezhi", [&] { press(admin, "C_shezhi"); }, steps);
            });
    }
    // Fills the three basic fields: the shop name, the number of automatic backups to keep, and
    // whether backups run automatically. The first test checks this mapping against shopName(),
    // automaticBackupsToKeep() and automaticBackupEnabled().
    static void fill(QDialog* dlg, const QString& name, const QString& keep, bool automatic) {
        control<QLineEdit>(dlg, "t_shezhi_dianming")->setText(name);
        control<QLineEdit>(dlg, "t_shezhi_baoliu")->setText(keep);
        control<QCheckBox>(dlg, "o_shezhi_zidong")->setChecked(automatic);
    }
    // The captions of every entry of a combo box, in list order, for comparing a whole list at
    // once.
    static QStringList items(QDialog* dlg, const char* name) {
        QStringList texts;
        auto* list = control<QComboBox>(dlg, name);
        for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
        return texts;
    }
    static QString chosen(QDialog* dlg, const char* name) {
        return control<QComboBox>(dlg, name)->currentText();
    }
    // An absent caption fails the test through ASSERT_GE. That returns only from this helper, so
    // the caller's later steps still run.
    static void choose(QDialog* dlg, const char* name, const QString& caption) {
        auto* list = control<QComboBox>(dlg, name);
        const int index = list->findText(caption);
        ASSERT_GE(index, 0) << caption.toStdString();
        list->setCurrentIndex(index);
    }
    // Reads tarvento.ini directly rather than through the program's accessors, so the tests see
    // what is on disk; a missing key reads as an empty string.
    QString stored(const QString& key) const {
        return QSettings(program.folder() + "/tarvento.ini", QSettings::IniFormat).value(key).toString();
    }

    TempProgram program;
    // Answers the password prompt and records every message the screens show, with its title.
    ScriptedPrompts prompts;
    QWidget* main = nullptr;
};

TEST_F(ShopSettingsTest, ShowsTheSettingsInForceAndSavesAChange) {
    inSettings([&](QDialog* dlg) {
        EXPECT_EQ(dlg->windowTitle(), "店铺设置");
        EXPECT_EQ(control<QLineEdit>(dlg, "t_shezhi_dianming")->text(), "Tarvento");
        EXPECT_TRUE(control<QCheckBox>(dlg, "o_shezhi_zidong")->isChecked());
        EXPECT_EQ(control<QLineEdit>(dlg, "t_shezhi_baoliu")->text(), "30");
        EXPECT_EQ(control<QPushButton>(dlg, "C_shezhi_queren")->text(), "保存");
        EXPECT_EQ(control<QPushButton>(dlg, "C_shezhi_fanhui")->text(), "返回");
        saveShot(dlg, "Fshezhi");

        // The padded name is saved trimmed: shopName() returns "城东汽配" without the spaces.
        fill(dlg, "  城东汽配  ", "60", false);
        press(dlg, "C_shezhi_queren");
        EXPECT_EQ(prompts.messages(), QStringList{"店铺设置已保存"});
        EXPECT_EQ(prompts.shown().back().title, "提示");
        press(dlg, "C_shezhi_fanhui");
    });
    EXPECT_EQ(shopName(), "城东汽配");
    EXPECT_FALSE(automaticBackupEnabled());
    EXPECT_EQ(automaticBackupsToKeep(), 60);

    const std::vector<QStringList> log = operationsLogRows({}, {}, "店铺设置");
    ASSERT_EQ(log.size(), 1u);
    // Column 9 of the log row lists each changed setting as old → new, separated by ；, in the
    // order name, automatic backup, number kept.
    EXPECT_EQ(log[0].value(9), "店名：Tarvento → 城东汽配；自动备份：开 → 关；保留份数：30 → 60");

    // Opened again, it shows what was saved; saving unchanged values logs nothing more.
    prompts.clear();
    inSettings([&](QDialog* dlg) {
        EXPECT_EQ(control<QLineEdit>(dlg, "t_shezhi_dianming")->text(), "城东汽配");
        EXPECT_FALSE(control<QCheckBox>(dlg, "o_shezhi_zidong")->isChecked());
        EXPECT_EQ(control<QLineEdit>(dlg, "t_shezhi_baoliu")->text(), "60");
        press(dlg, "C_shezhi_queren");
        press(dlg, "C_shezhi_fanhui");
    });
    // The second save, with nothing changed, adds no log row, so the count stays at 1.
    EXPECT_EQ(operationsLogRows({}, {}, "店铺设置").size(), 1u);
}

// The paper and label choices on the settings screen are the ones the label screen, the delivery
// note's preview and the sales screen's tickets read and save: a change on either side shows on the
// other, under the same keys and values in tarvento.ini.
TEST_F(ShopSettingsTest, PaperAndLabelChoicesAreTheOnesThePrintoutsUse) {
    inSettings([&](QDialog* dlg) {
        // The default choices on a fresh program are the first entry of each list, with the ticket
        // box off.
        EXPECT_EQ(items(dlg, "c_shezhi_zhizhang"),
                  (QStringList{"A4", "241×140 二等分", "241×93 三等分", "241×280 整张"}));
        EXPECT_EQ(items(dlg, "c_shezhi_biaoqian"), (QStringList{"40×30mm", "50×30mm", "60×40mm", "自定义"}));
        EXPECT_EQ(items(dlg, "c_shezhi_tiaoma"), (QStringList{"Code 128", "QR 二维码"}));
        EXPECT_EQ(items(dlg, "c_shezhi_zhikuan"), (QStringList{"58 mm", "80 mm"}));
        EXPECT_EQ(chosen(dlg, "c_shezhi_zhizhang"), "A4");
        EXPECT_EQ(chosen(dlg, "c_shezhi_biaoqian"), "40×30mm");
        EXPECT_EQ(chosen(dlg, "c_shezhi_tiaoma"), "Code 128");
        EXPECT_EQ(chosen(dlg, "c_shezhi_zhikuan"), "58 mm");
        EXPECT_EQ(control<QCheckBox>(dlg, "o_shezhi_xiaopiao")->text(), "每笔销售后打印小票");
        EXPECT_FALSE(control<QCheckBox>(dlg, "o_shezhi_xiaopiao")->isChecked());

        choose(dlg, "c_shezhi_zhizhang", "241×93 三等分");
        choose(dlg, "c_shezhi_biaoqian", "60×40mm");
        choose(dlg, "c_shezhi_tiaoma", "QR 二维码");
        choose(dlg, "c_shezhi_zhikuan", "80 mm");
        control<QCheckBox>(dlg, "o_shezhi_xiaopiao")->setChecked(true);
        press(dlg, "C_shezhi_queren");
        EXPECT_EQ(prompts.messages(), QStringList{"店铺设置已保存"});
        press(dlg, "C_shezhi_fanhui");
    });
    // Each saved choice is read back through the accessors the delivery note, label and ticket
    // printouts use.
    EXPECT_EQ(notePaper(), NotePaper::Form241x93);
    EXPECT_EQ(labelChoice().sizeMm(), QSizeF(60, 40));
    EXPECT_EQ(labelChoice().symbol, LabelSymbol::Qr);
    EXPECT_EQ(ticketChoice().rollMm, 80);
    EXPECT_TRUE(ticketChoice().printAfterSale);
    // The ini stores short codes rather than captions: "241×93 三等分" is stored as "241x93",
    // "60×40mm" as "60x40" and "QR 二维码" as "qr".
    for (const auto& [key, value] : {std::pair{"songhuodan/zhizhang", "241x93"},
                                     {"biaoqian/chicun", "60x40"},
                                     {"biaoqian/tiaoma", "qr"},
                                     {"xiaopiao/zhikuan", "80"},
                                     {"xiaopiao/meibi_dayin", "true"}})
        EXPECT_EQ(stored(key), value) << key;
    const std::vector<QStringList> log = operationsLogRows({}, {}, "店铺设置");
    ASSERT_EQ(log.size(), 1u);
    // All five changes from one save go into a single log row, in the order the fields appear on
    // the screen.
    EXPECT_EQ(log[0].value(9),
              "送货单纸张：A4 → 241×93 三等分；标签大小：40×30mm → 60×40mm；标签条码：Code 128 → QR 二维码；"
              "小票纸宽：58 mm → 80 mm；每笔销售后打印小票：关 → 开");

    // What the note's preview and the label screen remember shows here when the screen opens again.
    setNotePaper(NotePaper::Form241x280);
    // A custom 70×45 size is set from the label screen's side; the settings list can only show it
    // as 自定义.
    setLabelChoice({LabelSizeKind::Custom, {70, 45}, LabelSymbol::Code128});
    prompts.clear();
    inSettings([&](QDialog* dlg) {
        EXPECT_EQ(chosen(dlg, "c_shezhi_zhizhang"), "241×280 整张");
        EXPECT_EQ(chosen(dlg, "c_shezhi_biaoqian"), "自定义");
        EXPECT_EQ(chosen(dlg, "c_shezhi_tiaoma"), "Code 128");
        EXPECT_EQ(chosen(dlg, "c_shezhi_zhikuan"), "80 mm");
        EXPECT_TRUE(control<QCheckBox>(dlg, "o_shezhi_xiaopiao")->isChecked());
        press(dlg,
              "C_shezhi_queren");  // nothing changed here: the custom size stays as the label screen set it
        press(dlg, "C_shezhi_fanhui");
    });
    // The custom size set by the label screen survives the save, and the unchanged save logs
    // nothing.
    EXPECT_EQ(labelChoice().sizeMm(), QSizeF(70, 45));
    EXPECT_EQ(operationsLogRows({}, {}, "店铺设置").size(), 1u);
}

TEST_F(ShopSettingsTest, BadValuesAreRefusedAndNothingIsWritten) {
    // The number kept must be a whole number from 1 to 365: 0 and 366 fall outside the range, 12.5
    // is not whole, and "abc" and an empty box are not numbers. A name of spaces alone is refused,
    // since it trims to nothing.
    const struct {
        const char* name;
        const char* keep;
        const char* message;
    } cases[] = {
        {"城东汽配", "0", "自动备份保留份数须为1到365之间的整数"},
        {"城东汽配", "366", "自动备份保留份数须为1到365之间的整数"},
        {"城东汽配", "12.5", "自动备份保留份数须为1到365之间的整数"},
        {"城东汽配", "abc", "自动备份保留份数须为1到365之间的整数"},
        {"城东汽配", "", "自动备份保留份数须为1到365之间的整数"},
        {"   ", "30", "请输入店铺名称（不超过40个字）"},
    };
    inSettings([&](QDialog* dlg) {
        // The same open dialog takes every case in turn; clearing the prompts first makes each
        // case check only its own message, always under the 出错提示 title.
        for (const auto& c : cases) {
            prompts.clear();
            fill(dlg, QString::fromUtf8(c.name), QString::fromUtf8(c.keep), false);
            press(dlg, "C_shezhi_queren");
            EXPECT_EQ(prompts.messages(), QStringList{QString::fromUtf8(c.message)}) << c.keep;
            EXPECT_EQ(prompts.shown().back().title, "出错提示");
        }
        fill(dlg, "城东汽配", "365", true);
        prompts.clear();
        press(dlg, "C_shezhi_queren");  // the bounds themselves are good
        EXPECT_EQ(prompts.messages(), QStringList{"店铺设置已保存"});
        press(dlg, "C_shezhi_fanhui");
    });
    // Only the final good save reached the ini; each refusal left the earlier value untouched.
    EXPECT_EQ(stored("backup/keep"), "365");
    EXPECT_EQ(operationsLogRows({}, {}, "店铺设置").size(), 1u);  // the refusals logged nothing
}

TEST_F(ShopSettingsTest, AChangeTheLogCannotTakeIsNotKept) {
    // The stored name is read before the attempt, so the test can show that the file is left
    // exactly as it was.
    const QString before = stored("店名");
    // This flag makes writing the operations log fail. It is switched back off before the checks,
    // so later reads and the teardown work normally.
    storeFaults().failOperationsLog = true;
    inSettings([&](QDialog* dlg) {
        fill(dlg, "城东汽配", "30", true);
        press(dlg, "C_shezhi_queren");
        ASSERT_EQ(prompts.messages().size(), 1);
        // The refusal message starts with this fixed text, followed by the reason the save failed,
        // which is not checked here.
        EXPECT_TRUE(prompts.messages()[0].startsWith("数据保存失败，本次操作没有保存："))
            << prompts.messages()[0].toStdString();
        press(dlg, "C_shezhi_fanhui");
    });
    storeFaults().failOperationsLog = false;
    // Neither the running program nor the ini kept the new name, because the save and its log
    // entry stand or fall together.
    EXPECT_EQ(shopName(), "Tarvento");
    EXPECT_EQ(stored("店名"), before);
}

}  // namespace
}  // namespace tarvento::testing
