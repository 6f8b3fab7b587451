/*
 * Defines the help dialog Fhelp and registers it under that name, so that the shell's
 * registerDialog factory can build it for whichever screen opens it. The page is a teal frame
 * holding two word-wrapped labels. The first, in large type, states what the software is for. The
 * second, in smaller type, tells how the administrator password is set, changed and reset.
 */
#include "shell/fhelp.h"

#include <QGroupBox>
#include <QLabel>

#include "shell/controls.h"
#include "shell/frame.h"

namespace tarvento {

namespace {

class Fhelp : public DialogFrame {
public:
    explicit Fhelp(QWidget* opener)
        : DialogFrame(opener, QStringLiteral("Fhelp"), QStringLiteral("帮助页面"), 10215, 6060, false) {
        const QColor teal = bgrColour(0x00C0C000);
        // One sheet gives the dialog, the frame and both labels the same background, matched by
        // object name, so the names given below must stay as they are.
        setStyleSheet(
            QStringLiteral(
                "QDialog#Fhelp, QGroupBox#Frame1, QLabel#Label, QLabel#Label_mima { background-color: %1; }")
                .arg(teal.name()));
        QGroupBox* frame = makeFrame(this, "Frame1", QStringLiteral("关于本软件"), 120, 180, 9855, 5595);
        QLabel* label =
            makeLabel(frame, "Label", QString(), 240, 360, 9495, 4455, Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        QFont f = label->font();
        f.setPointSize(15);
        label->setFont(f);
        label->setText(QStringLiteral("本软件是为方便管理出入货品相关资料而写，目的是提高效率，方便管理。"));

        // Where the password comes from and how to change or reset it, under the page's own text.
        QLabel* password =
            makeLabel(frame, "Label_mima", QString(), 240, 1920, 9495, 2880, Qt::AlignLeft | Qt::AlignTop);
        password->setWordWrap(true);
        QFont small = password->font();
        small.setPointSize(11);
        password->setFont(small);
        password->setText(QStringLiteral(
            "管理员密码\n"
            "· 第一次新建账本时由店主设置（至少6位）；用 tarvento-mkdata 建立的账本，在修改之前密码是 "
            "580297。\n"
            "· 修改：在“后台管理”里按“修改密码”，输入原密码和两次新密码。\n"
            "· 忘记密码：先退出本程序，在终端运行 tarvento --folder 程序文件夹 --reset-password，"
            "输入两次新密码，不需要原密码。"));
    }
};

}  // namespace

void registerHelpPage() {
    registerDialog(QStringLiteral("Fhelp"), [](QWidget* opener) { return new Fhelp(opener); });
}

}  // namespace tarvento
