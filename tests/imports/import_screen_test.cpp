// The import screen, reached from the back office as the shop owner reaches it: choosing a file,
// the preview with its column drop-downs and verdicts, the import and its one closing message.

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include "common/frame_state.h"
#include "shell/list_model.h"
#include "store/store.h"
#include "support/books.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

namespace tarvento::testing {
namespace {

class ImportScreen : public ::testing::Test {
protected:
    void SetUp() override {
        setExitHandler([](int) {});
        setNow(QDateTime(QDate(2026, 10, 1), QTime(9, 30)));
        startAndLogin(program.folder());
        // The main screen's first refresh has run and released the lock.
        main = settledMainScreen();
        ASSERT_NE(main, nullptr);
        prompts.clear();
    }
    void TearDown() override {
        closeProgram();
        setExitHandler(nullptr);
        setNow(QDateTime());
    }

    // Steps inside Fdaoru, opened with the back office's button.
    void inImportScreen(const std::function<void(QDialog*)>& steps) {
        prompts.answerInput("580297");
        inDialog(
            "Fadmin", [&] { main->findChild<QAction*>("admin")->trigger(); },
            [&](QDialog* admin) {
                inDialog(
                    "Fdaoru", [&] { press(admin, "C_daoru"); }, steps);
            });
    }
    QString writeFile(const QString& name, const QString& text) {
        QFile f(files.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return f.fileName();
    }
    static ListModel* preview(QDialog* dlg) {
        return static_cast<ListModel*>(dlg->findChild<QTreeView*>("lv_daoru")->model());
    }
    static QStringList headers(QAbstractItemModel* m) {
        QStringList out;
        for (int c = 0; c < m->columnCount(); ++c) out << m->headerData(c, Qt::Horizontal).toString();
        return out;
    }

    TempProgram program;
    QTemporaryDir files;
    ScriptedPrompts prompts;
    QWidget* main = nullptr;
};

TEST_F(ImportScreen, APreviewWithItsDropDownsThenTheImportAndItsCount) {
    const QString path = writeFile("库存.csv", QStringLiteral("货号,品名,期初数量,成本价,备注\n"
                                                              "A1,机油滤清器,10,12.5,常用\n"
                                                              ",无码货,1,1,\n"
                                                              "B2,刹车片,4,80,\n"));
    inImportScreen([&](QDialog* dlg) {
        EXPECT_EQ(dlg->windowTitle(), "导入数据");
        EXPECT_TRUE(control<QRadioButton>(dlg, "o_daoru_huopin")->isChecked());
        EXPECT_EQ(control<QRadioButton>(dlg, "o_daoru_danwei")->text(), "供应商");
        EXPECT_EQ(control<QRadioButton>(dlg, "o_daoru_xss")->text(), "销售商");
        EXPECT_EQ(control<QPushButton>(dlg, "C_daoru_queren")->text(), "开始导入");
        EXPECT_EQ(control<QPushButton>(dlg, "C_daoru_fanhui")->text(), "返回");

        prompts.answerFileName(path);
        press(dlg, "C_daoru_wenjian");
        ASSERT_EQ(prompts.shown().back().kind, Shown::OpenFile);
        ListModel* list = preview(dlg);
        EXPECT_EQ(headers(list),
                  (QStringList{"行号", "货号", "品名", "期初数量", "成本价", "备注", "可否导入", "原因"}));
        EXPECT_EQ(columnTexts(list, 0), (QStringList{"2", "3", "4"}));
        EXPECT_EQ(columnTexts(list, 6), (QStringList{"可以导入", "拒绝", "可以导入"}));
        EXPECT_EQ(columnTexts(list, 7), (QStringList{"", "编码为空", ""}));
        // One drop-down per column of the file, on its header, saying which field it fills.
        QStringList chosen;
        for (int c = 0; c < 5; ++c) {
            auto* combo = dlg->findChild<QComboBox*>(QStringLiteral("cb_daoru_lie_%1").arg(c));
            ASSERT_NE(combo, nullptr);
            EXPECT_EQ(combo->parentWidget(), dlg->findChild<QTreeView*>("lv_daoru")->header()->viewport());
            chosen << combo->currentText();
        }
        EXPECT_EQ(chosen, (QStringList{"编码", "名称", "数量", "进货价", "（不导入）"}));
        // 备注 is the applicability here: the user says so, and the rows are checked again.
        dlg->findChild<QComboBox*>("cb_daoru_lie_4")->setCurrentText("车型");
        EXPECT_EQ(control<QLabel>(dlg, "L_daoru_tongji")->text(),
                  "共 3 行：可以导入 2 行，拒绝 1 行，跳过 0 行。列表显示前 200 行和所有被拒绝的行。");
        saveShot(dlg, "Fdaoru_preview");

        prompts.clear();
        press(dlg, "C_daoru_queren");
        EXPECT_EQ(prompts.messages(), QStringList{"导入完成：导入 2 行，拒绝 1 行，跳过 0 行。"});
        RecordSet& zonghui = store().rs_zonghui();
        ASSERT_EQ(zonghui.recordCount(), 2);
        ASSERT_TRUE(findRow(zonghui, "编码", "A1"));
        EXPECT_EQ(zonghui.text("车型"), "常用");
        ASSERT_TRUE(findRow(zonghui, "编码", "B2"));
        EXPECT_EQ(zonghui.text("车型"), "通用");

        // A second press asks first; "no" writes nothing more.
        prompts.clear();
        prompts.answerQuestion(false);
        press(dlg, "C_daoru_queren");
        EXPECT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(store().rs_ruku().recordCount(), 2);
    });
}

TEST_F(ImportScreen, AFileThatCannotBeReadIsToldAndTheListStaysEmpty) {
    const QString path = writeFile("库存.txt", QStringLiteral("编码,名称\n"));
    inImportScreen([&](QDialog* dlg) {
        prompts.answerFileName(path);
        press(dlg, "C_daoru_wenjian");
        EXPECT_EQ(prompts.messages(), QStringList{"只能导入 Excel 表格（.xlsx）或 CSV 文件（.csv）。"});
        EXPECT_EQ(preview(dlg)->rowCount(), 0);
        prompts.clear();
        press(dlg, "C_daoru_queren");
        EXPECT_EQ(prompts.messages(), QStringList{"请先选择要导入的文件。"});

        // Suppliers from a file whose header names none of their fields.
        control<QRadioButton>(dlg, "o_daoru_danwei")->setChecked(true);
        prompts.clear();
        prompts.answerFileName(writeFile("x.csv", QStringLiteral("甲,乙\n1,2\n")));
        press(dlg, "C_daoru_wenjian");
        EXPECT_EQ(prompts.messages(),
                  QStringList{"找不到标题行：表格的第一行应是列标题，例如 编号、名称、地址、电话。"});
        EXPECT_EQ(preview(dlg)->columnCount(), 0);
    });
}

TEST_F(ImportScreen, ALongImportShowsItsProgressAndACancelKeepsNothing) {
    QString csv = QStringLiteral("编码,名称,数量,进货价\n");
    for (int i = 0; i < 20000; ++i)
        csv += QStringLiteral("P%1,零件%1,%2,%3\n").arg(i).arg(1 + i % 9).arg(i % 50);
    const QString path = writeFile("大表.csv", csv);
    inImportScreen([&](QDialog* dlg) {
        prompts.answerFileName(path);
        press(dlg, "C_daoru_wenjian");
        EXPECT_EQ(preview(dlg)->rowCount(), 200);
        prompts.clear();
        // The event loop keeps running under the import: the progress dialog comes up and takes the cancel.
        inDialog(
            "Fdaoru_jindu", [&] { press(dlg, "C_daoru_queren"); },
            [&](QDialog* progress) {
                saveShot(progress, "Fdaoru_jindu");
                static_cast<QProgressDialog*>(progress)->cancel();
            });
        EXPECT_EQ(prompts.messages(), QStringList{"导入已取消，数据没有任何改动。"});
        EXPECT_EQ(store().rs_ruku().recordCount(), 0);
        EXPECT_EQ(store().rs_zonghui().recordCount(), 0);
    });
}

}  // namespace
}  // namespace tarvento::testing
