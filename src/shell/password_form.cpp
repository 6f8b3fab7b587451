/*
 * Builds a fixed-size password dialog: an intro label at the top, one captioned masked box per
 * PasswordRow, and the buttons at the bottom. Its height is computed in the initializer from the
 * number of rows, before any widget exists. For the buttons to land inside the frame, the row loop
 * and the button placement must use the same steps as that formula. Subclasses implement confirm,
 * which 确定 calls, and read the boxes back by objectName through typed.
 */
#include "shell/password_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/controls.h"

namespace tarvento {

namespace {

constexpr int kWidth = 5640;
constexpr int kFirstRowY = 960;
constexpr int kRowStep = 540;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 435;

}  // namespace

PasswordForm::PasswordForm(QWidget* opener, const QString& formName, const QString& caption,
                           const QString& intro, const std::vector<PasswordRow>& rows, bool withCancel)
    : DialogFrame(opener, formName, caption, kWidth,
                  kFirstRowY + int(rows.size()) * kRowStep + 180 + kButtonHeight + 240, false) {
    fillBackground(this, QPalette::Window, bgrColour(0x00E0E0E0));
    QLabel* note = makeLabel(this, "Lmima_shuoming", intro, 300, 180, kWidth - 600, 660);
    note->setWordWrap(true);

    int y = kFirstRowY;
    for (const PasswordRow& row : rows) {
        makeLabel(this, "", row.caption, 300, y, 1320, 375, Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit* box = makeBox(this, row.boxName, 1740, y, kWidth - 1740 - 300, 375);
        box->setEchoMode(QLineEdit::Password);  // never shown as typed
        y += kRowStep;
    }

    // This 180 gap is the same 180 added in the height formula.
    const int buttonY = y + 180;
    // With the 300 right margin, right = 5640 − 300 − 1215 = 4125; with 取消 present, 确定 moves left
    // by a button width plus 120, to 2790.
    const int right = kWidth - 300 - kButtonWidth;
    QPushButton* ok =
        makeButton(this, "C_mima_queren", QStringLiteral("确定"),
                   withCancel ? right - 120 - kButtonWidth : right, buttonY, kButtonWidth, kButtonHeight);
    ok->setDefault(true);  // Enter in a box presses it
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    if (withCancel) {
        QPushButton* cancel = makeButton(this, "C_mima_quxiao", QStringLiteral("取消"), right, buttonY,
                                         kButtonWidth, kButtonHeight);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
}

QString PasswordForm::typed(const char* boxName) const {
    // A box name with no matching child gives an empty string, the same as an empty box.
    const auto* box = findChild<QLineEdit*>(QString::fromLatin1(boxName));
    return box ? box->text() : QString();
}

}  // namespace tarvento
