#pragma once
// The context-menu action biaoqian "打印标签…" of the goods-intake list and the stock report's list:
// the ticked rows (else the selected ones) go to the label screen.

class QTreeView;

namespace tarvento {

enum class LabelSource {
    Intake,  // the goods-in list: one label per unit received (its "数量")
    Stock    // the reports list while it shows the stock: one label per article
};

void addLabelAction(QTreeView* view, LabelSource source);

}  // namespace tarvento
