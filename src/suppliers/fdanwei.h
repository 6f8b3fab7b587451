#pragma once
// The supplier screen Fdanwei: lists, filters, adds, modifies and deletes suppliers in one of four
// modes.

#include <QString>

#include "inventory/list_walk.h"
#include "shell/frame.h"
#include "suppliers/supplier_book.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace tarvento {

class ListModel;

class Fdanwei : public MainScreenFrame, private SupplierScreen {
    Q_OBJECT
public:
    Fdanwei();

    QString danwei_moshi() const { return danwei_moshi_; }
    ListModel* listModel() const { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setMode(const QString& mode);
    void danwei_tupian(const QString& mode);
    void lv_danwei_dianji(int position);
    void filterBy(QLineEdit* box, const QString& column);
    void confirm();
    void pickAt(int y);
    SupplierEntry entry() const;

    // SupplierScreen
    void busyLockOn() override;
    void busyLockOff() override;
    void emptyBoxes() override;  // danwei_qingkong
    void listAll() override;     // danwei_all

    QString danwei_moshi_;
    int tianchong_biaozhi_ = 0;

    QLabel* pic_danwei_ = nullptr;
    QTreeView* danwei_lv_ = nullptr;
    ListModel* model_ = nullptr;
    FillCounter fills_;
    QLineEdit* t_danwei_bianhao_ = nullptr;
    QLineEdit* t_danwei_mingzi_ = nullptr;
    QLineEdit* t_danwei_dizhi_ = nullptr;
    QLineEdit* t_danwei_dianhua_ = nullptr;
    QLabel* t_danwei_xuhao_ = nullptr;
};

// Registers the screen with the frame as the supplier main screen.
void registerSupplierScreen();

}  // namespace tarvento
