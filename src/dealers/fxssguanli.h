#pragma once
// The dealer screen Fxssguanli: every dealer by unpaid amount, the edit of a dealer's name and
// details, the delete of ticked dealers behind the password, and the repayment.

#include "dealers/dealer_ledger.h"
#include "shell/frame.h"

class QLineEdit;
class QPushButton;
class QTimer;
class QTreeView;

namespace tarvento {

class ListModel;

class Fxssguanli : public DialogFrame {
    Q_OBJECT
public:
    explicit Fxssguanli(QWidget* opener);

    int xss_weizhi() const { return xss_weizhi_; }
    ListModel* listModel() const { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void xssguanli_lv_chushihua();
    void showAll();
    void pickAt(int y);
    void confirmEdit();
    void deleteTicked();
    void repayment();
    void emptyBoxes();
    DealerBoxes boxes() const;

    int xss_weizhi_ = 0;
    ListModel* model_ = nullptr;
    QTreeView* lv_xss_ = nullptr;
    QPushButton* Cmaichu_all_ = nullptr;
    QLineEdit* t_xss_zy_ = nullptr;
    QLineEdit* t_xss_mingzi_ = nullptr;
    QLineEdit* t_xss_yifu_ = nullptr;
    QLineEdit* t_xss_weifu_ = nullptr;
    QLineEdit* t_xss_ys_ = nullptr;
    QLineEdit* t_xss_ziliao_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

// Registers the screen with the frame (runDialog("Fxssguanli", ...)).
void registerDealerScreen();

}  // namespace tarvento
