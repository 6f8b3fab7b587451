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
#include <new>
#include <stdexcept>

#include "common/frame_state.h"
#include "imports/fdaoru.h"
#include "imports/spreadsheet_file.h"
#include "shell/list_model.h"
#include "store/store.h"
#include "support/books.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"
#include "workbook_parts.h"

namespace tarvento::testing {
namespace {

// Drives the real program. SetUp starts it and logs in, and each test reaches the import dialog
// Fdaoru through the back office, as a user would.
class ImportScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // Replaces the exit handler with a no-op for the test's run. TearDown puts the default
        // back with nullptr.
        setExitHandler([](int) {});
        // The fixed clock is why the suspected-duplicate reasons below read 2026-10-01.
        setNow(QDateTime(QDate(2026, 10, 1), QTime(9, 30)));
        startAndLogin(program.folder());
        // The main screen's first refresh has run and released the lock.
        main = settledMainScreen();
        ASSERT_NE(main, nullptr);
        // Drops the prompts shown during startup, so each test sees only its own.
        prompts.clear();
    }
    void TearDown() override {
        closeProgram();
        setExitHandler(nullptr);
        setNow(QDateTime());
    }

    // Steps inside Fdaoru, opened with the back office's button.
    void inImportScreen(const std::function<void(QDialog*)>& steps) {
        // Queues the scripted answer for an input prompt before the back office is opened.
        prompts.answerInput("580297");
        // Nested dialogs: the outer step triggers the "admin" action and waits for Fadmin, and the
        // inner step presses C_daoru and runs the steps inside Fdaoru.
        inDialog(
            "Fadmin", [&] { main->findChild<QAction*>("admin")->trigger(); },
            [&](QDialog* admin) {
                inDialog(
                    "Fdaoru", [&] { press(admin, "C_daoru"); }, steps);
            });
    }
    QString writeFile(const QString& name, const QString& text) { return writeBytes(name, text.toUtf8()); }
    // Uses EXPECT rather than ASSERT so the helper can still return a path. The QFile closes at
    // scope end, so the bytes are flushed before the caller uses that path.
    QString writeBytes(const QString& name, const QByteArray& bytes) {
        QFile f(files.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // The file dialog's answer must be queued before the button is pressed.
    void chooseFile(QDialog* dlg, const QString& path) {
        prompts.answerFileName(path);
        press(dlg, "C_daoru_wenjian");
    }
    static void runListAction(QDialog* dlg, const char* name) {
        // List actions are found by object name among the tree view's children. A failed ASSERT
        // only leaves this helper, not the test.
        QAction* action = listView(dlg)->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    // Returns -1 when no zonghui row has the code, which is distinct from a stock of 0.
    static double stockOf(const QString& code) {
        RecordSet& zonghui = store().rs_zonghui();
        return findRow(zonghui, "编码", code) ? zonghui.number("库存量") : -1;
    }
    static QTreeView* listView(QDialog* dlg) { return dlg->findChild<QTreeView*>("lv_daoru"); }
    static ListModel* preview(QDialog* dlg) {
        // The static_cast relies on the preview model being a ListModel.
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
    // The headers differ from the field names, and the middle row has an empty code.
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
        // Five drop-downs, cb_daoru_lie_0 to cb_daoru_lie_4, one per file column. By default 备注
        // maps to "（不导入）".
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
        // The whole import ends in one closing message.
        EXPECT_EQ(prompts.messages(), QStringList{"导入完成：导入 2 行，拒绝 1 行，跳过 0 行。"});
        RecordSet& zonghui = store().rs_zonghui();
        ASSERT_EQ(zonghui.recordCount(), 2);
        ASSERT_TRUE(findRow(zonghui, "编码", "A1"));
        // The remark feeds 车型 for A1. B2's empty remark leaves 通用 in that field.
        EXPECT_EQ(zonghui.text("车型"), "常用");
        ASSERT_TRUE(findRow(zonghui, "编码", "B2"));
        EXPECT_EQ(zonghui.text("车型"), "通用");

        // A second press asks first; "no" writes nothing more.
        prompts.clear();
        // The second press shows only its question, and answering no leaves ruku at 2 records.
        prompts.answerQuestion(false);
        press(dlg, "C_daoru_queren");
        EXPECT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(store().rs_ruku().recordCount(), 2);
    });
}

TEST_F(ImportScreen, AFileThatCannotBeReadIsToldAndTheListStaysEmpty) {
    // The .txt extension is refused before the preview is built. Without a chosen file, the import
    // then asks for one.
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
    // 20000 rows make a long import. The preview holds only the first 200 rows because none is
    // refused.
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

// The shop owner's round trip through the whole list: import, export the list, put only the refused
// cells right in the file, import it. The good rows are in the file again, marked 已导入, and the
// operations log knows them: they are left out unless ticked back in.
TEST_F(ImportScreen, TheWholeListExportedMendedAndImportedAgainLandsTheGoodRowsOnce) {
    // Two good rows, one with an empty code and one whose quantity is not a number.
    const QString path = writeFile("期初.csv", QStringLiteral("编码,名称,数量,进货价\n"
                                                              "G1,机油,8,12.5\n"
                                                              ",无码货,2,3\n"
                                                              "BP-01,刹车片,15,80\n"
                                                              "D4,滤芯,abc,5\n"));
    inImportScreen([&](QDialog* dlg) {
        chooseFile(dlg, path);
        prompts.clear();
        press(dlg, "C_daoru_queren");
        EXPECT_EQ(prompts.messages(), QStringList{"导入完成：导入 2 行，拒绝 2 行，跳过 0 行。"});
        // Column 5 here is the verdict: 行号 plus four file columns come before it. After the import
        // the good rows read 已导入.
        EXPECT_EQ(columnTexts(preview(dlg), 5), (QStringList{"已导入", "拒绝", "已导入", "拒绝"}));
        EXPECT_EQ(columnTexts(preview(dlg), 6), (QStringList{"", "编码为空", "", "数量不是大于 0 的整数"}));
        saveShot(dlg, "Fdaoru_imported");

        // The whole list goes out as every list's export does, with the state of each row.
        const QString whole = files.filePath("整表.csv");
        prompts.answerFileName(whole);
        // Exports the whole preview through the list's CSV action. The read-back has the header
        // plus four rows, with the verdict and reason columns included.
        runListAction(dlg, "daochu_csv");
        const SheetRead exported = readSpreadsheet(whole);
        ASSERT_TRUE(exported.ok()) << exported.error.toStdString();
        ASSERT_EQ(exported.rows.size(), 5u);
        EXPECT_EQ(exported.rows[0].cells,
                  (QStringList{"行号", "编码", "名称", "数量", "进货价", "可否导入", "原因"}));
        EXPECT_EQ(exported.rows[1].cells.value(5), "已导入");

        // Only the refused cells put right; the state and reason columns stay as they were.
        QStringList lines;
        // Mends only the refused cells. The header row is untouched because its code column is
        // "编码" and its quantity column is "数量".
        for (const SheetRow& row : exported.rows) {
            QStringList cells = row.cells;
            if (cells[1].isEmpty()) cells[1] = "N1";
            if (cells[3] == "abc") cells[3] = "5";
            lines << cells.join(',');
        }
        const QString mended = writeFile("整表改正.csv", lines.join("\n"));
        prompts.clear();
        chooseFile(dlg, mended);
        // The list's own columns are never data: their drop-downs are off.
        EXPECT_FALSE(dlg->findChild<QComboBox*>("cb_daoru_lie_0")->isEnabled());
        EXPECT_FALSE(dlg->findChild<QComboBox*>("cb_daoru_lie_5")->isEnabled());
        EXPECT_EQ(dlg->findChild<QComboBox*>("cb_daoru_lie_5")->currentText(), "（不导入）");
        // 行号, the file's seven columns, then the list's own verdict and reason.
        EXPECT_EQ(columnTexts(preview(dlg), 8), (QStringList{"跳过", "可以导入", "跳过", "可以导入"}));
        EXPECT_EQ(columnTexts(preview(dlg), 9), (QStringList{"疑似重复（已于 2026-10-01 导入）", "",
                                                             "疑似重复（已于 2026-10-01 导入）", ""}));
        // Only the suspected rows carry a box to tick them back in.
        EXPECT_EQ(preview(dlg)->data(preview(dlg)->index(0, 0), Qt::CheckStateRole), QVariant(Qt::Unchecked));
        EXPECT_FALSE(preview(dlg)->data(preview(dlg)->index(1, 0), Qt::CheckStateRole).isValid());
        saveShot(dlg, "Fdaoru_repeats");

        prompts.clear();
        // Yes to the confirmation. Two prompts follow, the question and the closing message. ruku
        // grows from 2 to 4 with N1 and D4, and the stock of G1 and BP-01 is unchanged.
        prompts.answerQuestion(true);
        press(dlg, "C_daoru_queren");
        ASSERT_EQ(prompts.shown().size(), 2u);
        EXPECT_EQ(prompts.shown()[0].text,
                  "文件共 4 行，将导入 2 行。其中 2 行疑似已导入，已跳过。确定开始导入吗？");
        EXPECT_EQ(prompts.messages(), QStringList{"导入完成：导入 2 行，拒绝 0 行，跳过 2 行。"});
        EXPECT_EQ(store().rs_ruku().recordCount(), 4);
        EXPECT_EQ(stockOf("G1"), 8);
        EXPECT_EQ(stockOf("BP-01"), 15);
        EXPECT_EQ(stockOf("D4"), 5);
    });
}

TEST_F(ImportScreen, TheRefusedRowsAloneGoOutAndATickBringsASuspectedRowBackIn) {
    const QString path =
        writeFile("货.csv", QStringLiteral("编码,名称,数量,进货价\nG1,机油,8,12.5\n,无码货,2,3\n"));
    inImportScreen([&](QDialog* dlg) {
        chooseFile(dlg, path);
        prompts.clear();
        press(dlg, "C_daoru_queren");
        const QString refused = files.filePath("拒绝.csv");
        prompts.clear();
        prompts.answerFileName(refused);
        // The refused-row action asks for a save path, then reports the count. The file holds the
        // four data columns plus the reason, without 行号 or the verdict.
        runListAction(dlg, "daochu_jujue");
        EXPECT_EQ(listView(dlg)->findChild<QAction*>("daochu_jujue")->text(), "导出被拒绝的行…");
        ASSERT_EQ(prompts.shown().size(), 2u);
        EXPECT_EQ(prompts.shown()[0].kind, Shown::SaveFile);
        EXPECT_EQ(prompts.messages(), QStringList{"已导出 1 行到：\n" + refused});
        const SheetRead out = readSpreadsheet(refused);
        ASSERT_TRUE(out.ok());
        EXPECT_EQ(out.rows.size(), 2u);
        EXPECT_EQ(out.rows[1].cells, (QStringList{"", "无码货", "2", "3", "编码为空"}));

        // The same file again: G1 is suspected; ticked back in, it comes in a second time.
        chooseFile(dlg, path);
        EXPECT_EQ(control<QLabel>(dlg, "L_daoru_tongji")->text(),
                  "共 2 行：可以导入 0 行，拒绝 1 行，跳过 1 行。列表显示前 200 行和所有被拒绝的行。");
        preview(dlg)->setData(preview(dlg)->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        // QTRY_COMPARE keeps retrying until the label shows the new counts.
        QTRY_COMPARE(
            control<QLabel>(dlg, "L_daoru_tongji")->text(),
            QString("共 2 行：可以导入 1 行，拒绝 1 行，跳过 0 行。列表显示前 200 行和所有被拒绝的行。"));
        EXPECT_EQ(preview(dlg)->data(preview(dlg)->index(0, 0), Qt::CheckStateRole), QVariant(Qt::Checked));
        prompts.clear();
        press(dlg, "C_daoru_queren");
        EXPECT_EQ(prompts.messages(), QStringList{"导入完成：导入 1 行，拒绝 1 行，跳过 0 行。"});
        // G1 is received a second time, so its stock goes from 8 to 16.
        EXPECT_EQ(stockOf("G1"), 16);
    });
}

TEST_F(ImportScreen, AFileMadeToTakeAllMemoryIsToldAndALongReadingCanBeCancelled) {
    inImportScreen([&](QDialog* dlg) {
        // A workbook with more than 256 columns is refused with a message naming the limit, and
        // the preview stays empty.
        chooseFile(dlg, writeBytes("宽.xlsx", farColumnWorkbook()));
        EXPECT_EQ(prompts.messages(), QStringList{"文件过大或格式异常，无法导入（列数超过 256）。"});
        EXPECT_EQ(preview(dlg)->rowCount(), 0);

        QByteArray csv = "编码,名称,数量,进货价\n";
        // 90000 CSV rows make the reading slow enough to show its own progress dialog, which is
        // then cancelled.
        for (int i = 0; i < 90000; ++i) csv += "P" + QByteArray::number(i) + ",零件,1,2\n";
        const QString big = writeBytes("大表.csv", csv);
        prompts.clear();
        prompts.answerFileName(big);
        inDialog(
            "Fdaoru_jindu", [&] { press(dlg, "C_daoru_wenjian"); },
            [&](QDialog* progress) {
                EXPECT_EQ(static_cast<QProgressDialog*>(progress)->labelText(), "正在读取文件，请稍候……");
                static_cast<QProgressDialog*>(progress)->cancel();
            });
        EXPECT_EQ(prompts.messages(), QStringList{"已取消读取文件，没有导入任何数据。"});
        EXPECT_EQ(preview(dlg)->rowCount(), 0);
        // A cancelled reading also forgets the chosen file, and the label shows none selected.
        EXPECT_EQ(control<QLabel>(dlg, "L_daoru_wenjian")->text(), "还没有选择文件");
    });
}

// A reading that throws, out of memory or anything else, partway through the file: the user is told,
// the preview is empty, and the import has nothing to write.
TEST_F(ImportScreen, AReadingThatThrowsIsToldAndWritesNothing) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        QString told;
    };
    // Each case throws a different kind of exception. bad_alloc shows 内存不足, a std::exception shows
    // its what() text, and anything else shows 读取出错.
    const std::vector<Case> cases = {
        {"memory ran out", [] { throw std::bad_alloc(); }, "文件过大或格式异常，无法导入（内存不足）。"},
        {"a library failed", [] { throw std::runtime_error("zip: bad header"); },
         "文件过大或格式异常，无法导入（zip: bad header）。"},
        {"anything else", [] { throw 42; }, "文件过大或格式异常，无法导入（读取出错）。"},
    };
    const QString good = writeFile("库存.csv", QStringLiteral("编码,名称,数量,进货价\nA1,机油滤清器,10,12.5\n"));
    // Restores the plain reader on scope exit, even when an ASSERT leaves the test early.
    struct PlainReader {
        ~PlainReader() { setImportFileReader(nullptr); }
    } backToPlainReading;
    inImportScreen([&](QDialog* dlg) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Each case first fills the preview with a plain reading, so the check after the
            // failing read shows the failure clears it.
            setImportFileReader(nullptr);
            prompts.clear();
            chooseFile(dlg, good);
            ASSERT_EQ(preview(dlg)->rowCount(), 1);

            // Reads the file for real and reports half progress, then throws, so the failure comes
            // after the reading has begun.
            setImportFileReader([&](const QString& path, const ReadProgress& progress) {
                const SheetRead begun = readSpreadsheet(path, progress);  // the file is there and sound
                if (progress) progress(1, 2);
                c.fail();
                return begun;
            });
            prompts.clear();
            chooseFile(dlg, good);
            EXPECT_EQ(prompts.messages(), QStringList{c.told});
            EXPECT_EQ(preview(dlg)->rowCount(), 0);
            // After the failure the chosen file is forgotten, the import asks for a file, and
            // neither zonghui nor ruku gains a record.
            EXPECT_EQ(control<QLabel>(dlg, "L_daoru_wenjian")->text(), "还没有选择文件");
            prompts.clear();
            press(dlg, "C_daoru_queren");
            EXPECT_EQ(prompts.messages(), QStringList{"请先选择要导入的文件。"});
            EXPECT_EQ(store().rs_zonghui().recordCount(), 0);
            EXPECT_EQ(store().rs_ruku().recordCount(), 0);
        }
    });
}

}  // namespace
}  // namespace tarvento::testing
