/*
 * Builds the backup dialog: a list of backups beside five buttons that hand their work to
 * beifenToday, listBackups, beifenHuifu and beifenDel. After a successful backup, restore or
 * delete, the handler presses 查看备份 by code, so the list is reread from listBackups rather than
 * edited in place. The dialog also presses that button once when it opens.
 */
#include "admin/fbeifen.h"

#include <QListWidget>
#include <QPushButton>

#include "admin/backup.h"
#include "shell/controls.h"
#include "shell/frame.h"

namespace tarvento {

namespace {

class Fbeifen : public DialogFrame {
public:
    explicit Fbeifen(QWidget* opener)
        : DialogFrame(opener, QStringLiteral("Fbeifen"), QStringLiteral("数据库备份/恢复"), 6555, 3675,
                      true) {
        list_ = new QListWidget(this);
        list_->setObjectName(QStringLiteral("List"));
        placeTwips(list_, 60, 60, 4935, 3450);

        today_ = button("C_beifen_today", "一键备份", 120, 0x00FFFF00);
        all_ = button("C_beifen_all", "查看备份", 720, 0x0000FF00);
        huifu_ = button("C_beifen_huifu", "一键恢复", 1380, 0x0000FFFF);
        del_ = button("C_beifen_del", "删除备份", 2100, 0x000000FF);
        quit_ = button("C_quit", "退出本页", 3120, 0x00FF80FF);

        connect(today_, &QPushButton::clicked, this, [this] {
            QuitDisabled hold(quit_);
            if (beifenToday(busySwitch())) pressByCode(all_);
        });
        connect(all_, &QPushButton::clicked, this, [this] {
            QuitDisabled hold(quit_);
            list_->clear();
            list_->addItems(listBackups());
        });
        connect(huifu_, &QPushButton::clicked, this, [this] {
            QuitDisabled hold(quit_);
            if (beifenHuifu(selectedEntry(), busySwitch())) pressByCode(all_);
        });
        connect(del_, &QPushButton::clicked, this, [this] {
            QuitDisabled hold(quit_);
            if (beifenDel(selectedEntry())) pressByCode(all_);
        });
        connect(quit_, &QPushButton::clicked, this, [this] { close(); });

        pressByCode(all_);
    }

private:
    // 退出本页 stays disabled while any other button's work runs.
    struct QuitDisabled {
        // Disables 退出本页 for the scope of one button's handler and enables it again in the
        // destructor, also when the handler leaves by an exception.
        explicit QuitDisabled(QPushButton* b) : quit(b) { quit->setEnabled(false); }
        ~QuitDisabled() { quit->setEnabled(true); }
        QPushButton* quit;
    };

    QPushButton* button(const char* name, const char* caption, int y, unsigned bgr) {
        QPushButton* b = makeButton(this, name, QString::fromUtf8(caption), 5160, y, 1260, 375);
        setButtonFace(b, bgrColour(bgr));
        return b;
    }

    // The returned switch calls jinyong_anniu on this dialog when given true and qiyong_anniu when
    // given false; the backup and restore routines receive it.
    BusySwitch busySwitch() {
        return [this](bool on) { on ? jinyong_anniu(this) : qiyong_anniu(this); };
    }

    QString selectedEntry() const {
        // A current item that is not selected counts as no choice, so restore and delete then
        // receive an empty string.
        const QListWidgetItem* item = list_->currentItem();
        return item && item->isSelected() ? item->text() : QString();
    }

    QListWidget* list_ = nullptr;
    QPushButton* today_ = nullptr;
    QPushButton* all_ = nullptr;
    QPushButton* huifu_ = nullptr;
    QPushButton* del_ = nullptr;
    QPushButton* quit_ = nullptr;
};

}  // namespace

void registerBackupScreen() {
    registerDialog(QStringLiteral("Fbeifen"), [](QWidget* opener) { return new Fbeifen(opener); });
}

}  // namespace tarvento
