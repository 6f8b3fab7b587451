#pragma once
// The goods-intake screen fzmain: lists and filters the goods-received book and enters, corrects and
// deletes receipts through the inventory ledger, in one of four modes.

#include <QString>

#include "inventory/ledger.h"
#include "inventory/list_walk.h"
#include "shell/frame.h"

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QStringListModel;
class QTimer;
class QTreeView;

namespace tarvento {

class ListModel;

class fzmain : public MainScreenFrame, private LedgerScreen {
    Q_OBJECT
public:
    fzmain();

    // Screen state, readable by tests.
    QString ruku_moshi() const { return ruku_moshi_; }
    QString xiala_leixing() const { return xiala_leixing_; }
    ListModel* listModel() const { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setMode(const QString& mode, bool keepPicked);
    void ruku_qingkong();
    void ruku_tupian(const QString& mode);
    void lv_ruku_dianji(int position);
    void showAll();
    void filterBy(QLineEdit* box, const QString& column);
    void confirm();
    void pickAt(int y);
    void openArticleDropDown(QLineEdit* box, const QString& kind);
    void openSupplierDropDown();
    void placeDropDown(QLineEdit* box);
    void chooseFromDropDown(const QString& text);
    ReceiptEntry entry() const;

    // LedgerScreen
    void busyLockOn() override;
    void busyLockOff() override;
    void emptyFourBoxes() override;
    void refreshList() override;

    QString ruku_moshi_;
    int ruku_tianchong_ = 0;
    QString xiala_leixing_;
    QString pickedCode_;  // the picked receipt's code as the pick wrote it into the code box

    QPushButton* C_huopin_chaxun_ = nullptr;
    QPushButton* C_huopin_tianjia_ = nullptr;
    QPushButton* C_huopin_xiugai_ = nullptr;
    QPushButton* C_huopin_shanchu_ = nullptr;
    QLabel* pic_hpguanli_ = nullptr;
    QTreeView* hpruk_lv_ = nullptr;
    ListModel* model_ = nullptr;
    FillCounter fills_;
    QLabel* lhp_ruku_xuhao_ = nullptr;
    QLineEdit* thp_ruku_bianhao_ = nullptr;
    QLineEdit* thp_ruku_mingzi_ = nullptr;
    QLineEdit* thp_ruku_danjia_ = nullptr;
    QLineEdit* thp_ruku_shuliang_ = nullptr;
    QLineEdit* thp_ruku_danwei_ = nullptr;
    QLineEdit* thp_ruku_chexing_ = nullptr;
    QRadioButton* thp_ruku_huokuan_ok_ = nullptr;
    QRadioButton* thp_ruku_huokuan_ng_ = nullptr;
    QListView* List_ruku_xuanzhe_ = nullptr;
    QStringListModel* dropDownModel_ = nullptr;
    QPushButton* Call_xianshi_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

// Registers the screen with the frame as the goods-intake main screen.
void registerGoodsIntakeScreen();

}  // namespace tarvento
