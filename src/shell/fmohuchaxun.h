#pragma once
// The fuzzy goods search Fmohuchaxun: articles of the stock summary by a keyword in their
// applicability; a pressed row writes its code into the sales screen's code box.

#include <QPointer>

#include "shell/frame.h"
#include "shell/fuzzy_search.h"

class QLabel;
class QLineEdit;
class QTimer;
class QTreeView;

namespace tarvento {

class ListModel;

class Fmohuchaxun : public DialogFrame {
    Q_OBJECT
public:
    explicit Fmohuchaxun(QWidget* salesScreen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;  // every close comes here: the stock summary goes back to table order

private:
    void lv_chaxun_chushihua();
    void showRows(const FuzzyRows& rows);
    void t_mohu_chaxun_Change();
    void Cmaichu_all_Click();
    void lv_chaxun_MouseDown(int y);

    QPointer<QWidget> salesScreen_;
    QTreeView* lv_chaxun_ = nullptr;
    ListModel* model_ = nullptr;
    QLineEdit* t_mohu_chaxun_ = nullptr;
    QLabel* L_xuanzhe_ = nullptr;
    QTimer* Timer1_ = nullptr;
    int searches_ = 0;  // a keystroke during a search starts a newer one, whose result wins
};

// Registers Fmohuchaxun with the frame: runDialog("Fmohuchaxun", salesScreen).
void registerFuzzySearch();

}  // namespace tarvento
