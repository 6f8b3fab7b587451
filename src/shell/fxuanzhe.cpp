/*
 * Builds the name picker dialog, fills its list with the names for its purpose, and writes the
 * chosen text into a box of the window that opened it. The purpose is fixed at construction from
 * xuanzhe_leixing(), which openPicker sets just before runDialog calls the registered factory.
 * After opening, a one-shot timer presses the show-all button. Typing filters the list, a click
 * copies an entry into T1_, and the enter button hands T1_'s text to the opener's target box.
 */
#include "shell/fxuanzhe.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "common/seams.h"
#include "shell/controls.h"
#include "shell/number_keys.h"
#include "shell/picker.h"
#include "shell/picker_logic.h"
#include "store/store_error.h"

namespace tarvento {

namespace {

// Shared edge style for the picker's three flat buttons.
constexpr FlatEdges kButtonEdges{"1px solid #606060", "2px inset #404040", "#808080"};

}  // namespace

Fxuanzhe::Fxuanzhe(QWidget* opener, int purpose)
    : DialogFrame(opener, QStringLiteral("Fxuanzhe"), QStringLiteral("选择销售商"), 6615, 3765, true),
      opener_(opener),
      purpose_(purpose) {
    List_ = new QListWidget(this);
    List_->setObjectName(QStringLiteral("List"));
    placeTwips(List_, 120, 120, 4935, 2910);

    C_danwei_all_ = makeFlatButton(this, "C_danwei_all", QStringLiteral("查看所有记录"), 5220, 120, 1260, 375,
                                   0x0000FF00, kButtonEdges);
    auto* quit = makeFlatButton(this, "C_quit", QStringLiteral("退出本页"), 5220, 2100, 1260, 375, 0x0000FF00,
                                kButtonEdges);

    makeLabel(this, "Label1", QStringLiteral("手工输入："), 120, 3180, 1035, 255,
              Qt::AlignRight | Qt::AlignVCenter);
    T1_ = makeBox(this, "T1", 1320, 3120, 3195, 375);

    auto* enter = makeFlatButton(this, "C_enter", QStringLiteral("确认使用并退出"), 4560, 3120, 1920, 375,
                                 0x00FFFF00, kButtonEdges);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    // The timer is started once at the end of the constructor and stops itself on its first
    // timeout, so it fires exactly once, 200 ms after the dialog is built.
    Timer1_->setInterval(200);

    connect(C_danwei_all_, &QPushButton::clicked, this, [this] { C_danwei_all_Click(); });
    connect(quit, &QPushButton::clicked, this, [this] { close(); });
    connect(enter, &QPushButton::clicked, this, [this] { C_enter_Click(); });
    connect(T1_, &QLineEdit::textChanged, this, [this] { T1_Change(); });
    connect(List_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { List_Click(item->text()); });
    // The full list is loaded through the button's own path (via pressByCode) instead of calling
    // C_danwei_all_Click directly.
    connect(Timer1_, &QTimer::timeout, this, [this] {
        Timer1_->stop();
        pressByCode(C_danwei_all_);
    });

    // Load: the opener has stored its centre; the frame places the picker on it when it runs.
    T1_->clear();
    setWindowTitle(pickerCaption(purpose_));
    T1_->setFocus();
    Timer1_->start();
}

// The try block sits between jinyong_anniu and qiyong_anniu, so a StoreError is shown as a message
// and qiyong_anniu still runs.
void Fxuanzhe::C_danwei_all_Click() {
    jinyong_anniu(this);
    try {
        // A nullopt from pickerAllNames leaves the list exactly as it was. The list is hidden
        // while it is refilled and shown again afterwards.
        if (const auto names = pickerAllNames(purpose_)) {
            List_->hide();
            List_->clear();
            List_->addItems(*names);
            List_->show();
        }
    } catch (const StoreError& e) {
        prompts().message(e.text(), QStringLiteral("出错提示"));
    }
    qiyong_anniu(this);
}

void Fxuanzhe::T1_Change() {
    const QString wanted = T1_->text().trimmed();
    // An empty keyword after trimming, or a text change made by List_Click (flag 1), leaves the
    // list's contents alone. If the store throws, the list stays cleared. In every case the list
    // ends up shown.
    if (!wanted.isEmpty() && xuanzhong_biaozhi_ != 1) {
        List_->hide();
        List_->clear();
        try {
            List_->addItems(pickerNamesContaining(purpose_, wanted));
        } catch (const StoreError& e) {
            prompts().message(e.text(), QStringLiteral("出错提示"));
        }
    }
    List_->show();
}

void Fxuanzhe::List_Click(const QString& entry) {
    if (entry.isEmpty()) return;
    // setText emits textChanged synchronously, so the flag is raised around it. This stops
    // T1_Change from re-filtering the list down to the entry just clicked.
    xuanzhong_biaozhi_ = 1;
    T1_->setText(entry.trimmed());
    xuanzhong_biaozhi_ = 0;
}

void Fxuanzhe::C_enter_Click() {
    const QString target = pickerTargetBox(purpose_);
    // opener_ is a QPointer and reads null once the opener is gone. In that case, or when the
    // purpose names no target box, nothing is written and the dialog still closes.
    if (opener_ && !target.isEmpty()) {
        // takeBoxText clears the box instead when the box carries a number validator that the text
        // does not pass.
        if (auto* box = opener_->findChild<QLineEdit*>(target)) takeBoxText(box, T1_->text().trimmed());
    }
    close();
}

void registerPicker() {
    // The factory reads xuanzhe_leixing() when the dialog is created, not when it is registered.
    registerDialog(QStringLiteral("Fxuanzhe"),
                   [](QWidget* opener) { return new Fxuanzhe(opener, xuanzhe_leixing()); });
}

void openPicker(int purpose, QWidget* opener) {
    // Order matters: the centre is stored and the purpose set before runDialog, because the
    // constructor reads both.
    centringStore(opener);
    xuanzhe_leixing() = purpose;
    runDialog(QStringLiteral("Fxuanzhe"), opener);
}

}  // namespace tarvento
