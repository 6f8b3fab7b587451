#pragma once
// The returns screen Fshouhou: the sold-goods book in sale-date order, taking a picked line back
// (客户退货) and correcting its price and quantity. Closing it refreshes the main screen.

#include <vector>

#include "shell/frame.h"

class QLineEdit;
class QPushButton;
class QTreeView;

namespace tarvento {

class ListModel;

class Fshouhou : public DialogFrame {
    Q_OBJECT
public:
    explicit Fshouhou(QWidget* opener);
    ~Fshouhou() override;

    int xuanzhong_weizhi() const { return xuanzhong_weizhi_; }
    ListModel* listModel() const { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void shouhou_lv_chushihua();
    void showAll();
    void pickAt(int y);
    void takeBack();
    void correct();
    void t_cls();

    int xuanzhong_weizhi_ = 0;
    // The row ids of the listed lines, row by row, and of the picked one (0: none): the line a return
    // or a correction writes is the one the list showed, wherever other seats' work has moved it.
    std::vector<qint64> shownRowIds_;
    qint64 pickedRowId_ = 0;
    ListModel* model_ = nullptr;
    QTreeView* lv_shouhou_ = nullptr;
    QPushButton* Cshoe_all_ = nullptr;
    QLineEdit* t_xsj_ = nullptr;
    QLineEdit* t_xssl_ = nullptr;
    QLineEdit* t_xss_ = nullptr;
    QLineEdit* t_xshk_ = nullptr;
    QLineEdit* T1_ = nullptr;
};

// Registers the screen with the frame (runDialog("Fshouhou", ...)).
void registerReturnsScreen();

}  // namespace tarvento
