#pragma once
// The sales screen Fmaichu: lines are put together here, added to the basket and committed.

#include "shell/frame.h"

class QCompleter;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeWidget;

namespace tarvento {

// Module 卖出货品比较库存: sets up a list of the sales screen, emptied, with the stock-line columns
// (kind 1) or the basket columns (kind 2).
void lv_maichu_chushihua(QTreeWidget* list, int kind);

class Fmaichu : public DialogFrame {
    Q_OBJECT
public:
    explicit Fmaichu(QWidget* opener);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;  // the close box, Esc and 返回 all leave through here

private:
    void Tmaichu_bianhao_Change();
    void runCodeChange();
    void maichu_kucun_xianshi();
    void List_xuanzhe_Click(const QString& entry);
    void C_xiaoshou_add_Click();
    void Cmaichu_Click();
    void lanzi_shanchu_Click();

    // Enter in each box of the add form: code -> price -> quantity -> dealer -> the line is added.
    void boxEntered(QLineEdit* box);
    void codeEntered();
    void suggestDealers();
    void showBasketTotal();
    void setUpKeyboard();

    int lanzi_weizhi_ = 1;
    bool codeChangeRunning_ = false;  // a change of the code box is walking the stock summary
    bool codeChangePending_ = false;  // and the box changed again meanwhile
    QLineEdit* Tmaichu_bianhao_ = nullptr;
    QLineEdit* Tmaichu_danjia_ = nullptr;
    QLineEdit* Tmaichu_shuliang_ = nullptr;
    QLineEdit* t_chuku_danwei_ = nullptr;
    QLineEdit* T_yunfei_ = nullptr;
    QRadioButton* t_chuku_ok_ = nullptr;
    QListWidget* List_xuanzhe_ = nullptr;
    QTreeWidget* lv_maichu_xinxi1_ = nullptr;
    QTreeWidget* lv_maichu_xinxi2_ = nullptr;
    QPushButton* Cmaichu_ = nullptr;
    QLabel* L_lanzi_heji_ = nullptr;
    QCompleter* dealerNames_ = nullptr;
    QTimer* Timer_lost_time_ = nullptr;
};

// Registers Fmaichu with the frame (runDialog("Fmaichu", mainScreen) after centringStore(mainScreen)),
// and with it the picker and the fuzzy search.
void registerSalesScreen();

}  // namespace tarvento
