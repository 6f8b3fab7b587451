#pragma once
// The main screen: the panel of ways into the other screens, the best-selling and lowest-stock
// lists, the memo list and the figures, refilled by one one-shot refresh.

#include "shell/frame.h"

class QPushButton;
class QTreeView;

namespace tarvento {

class ListModel;

class Fzhujiemian : public MainScreenFrame {
    Q_OBJECT
public:
    Fzhujiemian();

    // Module 主界面LV初始化.
    void zhujiemian_beiwang_lv();
    // Best sellers into Lv_good and lowest stock into Lv_bad, each list hidden while it fills.
    void zhujiemian_changxiao_kucun_lv();

    // The refresh sequence, the tick of Timer_luru: lists and figures under the busy lock.
    void refresh();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QPushButton* panelButton(QWidget* panel, const char* name, const char* caption, int x, int y);
    QLabel* figureLabel(QWidget* frame, const char* name, int x, int y, int width);

    QTimer* Timer_luru = nullptr;
    bool refreshing_ = false;
    ListModel* goodModel = nullptr;
    ListModel* badModel = nullptr;
    ListModel* memoModel = nullptr;
    QTreeView* Lv_good = nullptr;
    QTreeView* Lv_bad = nullptr;
    QLabel* L_zhujiemian_xs_1 = nullptr;
    QLabel* L_zhujiemian_xs_7 = nullptr;
    QLabel* L_zhujiemian_xs_30 = nullptr;
    QLabel* L_zhujiemian_kc_sl = nullptr;
    QLabel* L_zhujiemian_kc_ze = nullptr;
};

// Refills the open main screen's memo list (the memo screen calls it when it is left).
void refreshMainScreenMemoList();

void registerMainScreenPage();

}  // namespace tarvento
