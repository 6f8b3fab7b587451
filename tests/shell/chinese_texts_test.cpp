// Qt's own texts in Chinese under the C locale (CTest runs this with LC_ALL=C), as on a shop PC whose
// system speaks no Chinese: standard buttons, the dialogs' words, the file dialog's kinds of entry,
// and the program's title on a message box the program gives no title.

#include "shell/chinese_texts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "common/seams.h"
#include "shell/qt_prompts.h"

namespace tarvento {
namespace {

TEST(ChineseTexts, QtsOwnTextsAreChineseWhateverTheSystemLocale) {
    ASSERT_EQ(QLocale::system().name(), "C");
    ASSERT_TRUE(loadChineseTexts());
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                             QDialogButtonBox::No);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), "确定");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "取消");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text(), "是(&Y)");
    EXPECT_EQ(buttons.button(QDialogButtonBox::No)->text(), "否(&N)");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "查找范围：");
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), "打印");
    EXPECT_EQ(QCoreApplication::translate("QColorDialog", "Select Color"), "选择颜色");
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), "文件夹");
    EXPECT_EQ(QLocale().monthName(12), "十二月");
}

TEST(ChineseTexts, AnUntitledMessageBoxCarriesTheProgramsTitle) {
    installQtPrompts();
    QString title, button;
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 500 && !QApplication::activeModalWidget(); ++i) QApplication::processEvents();
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        button = box->button(QMessageBox::Ok)->text();
        box->accept();
    });
    prompts().message(QStringLiteral("信息录入成功！"), QString());
    EXPECT_EQ(title, "汽配进销存");
    EXPECT_EQ(button, "确定");
}

}  // namespace
}  // namespace tarvento
