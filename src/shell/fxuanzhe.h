#pragma once
// The supplier/dealer picker Fxuanzhe: lists the names of its purpose's table, filters them as the
// user types, and writes the chosen name into its opener's box.

#include <QPointer>

#include "shell/frame.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace tarvento {

class Fxuanzhe : public DialogFrame {
    Q_OBJECT
public:
    // purpose: xuanzhe_leixing at the moment of opening.
    Fxuanzhe(QWidget* opener, int purpose);

private:
    void C_danwei_all_Click();
    void T1_Change();
    void List_Click(const QString& entry);
    void C_enter_Click();

    QPointer<QWidget> opener_;
    int purpose_;
    int xuanzhong_biaozhi_ = 0;
    QListWidget* List_ = nullptr;
    QLineEdit* T1_ = nullptr;
    QPushButton* C_danwei_all_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

// Registers Fxuanzhe with the frame, so runDialog("Fxuanzhe", opener) opens it for xuanzhe_leixing.
void registerPicker();

}  // namespace tarvento
