/*
 * Turns the rows chosen on a list into label articles and opens the label screen over the list's
 * window. addLabelAction adds the menu entry to a view, and each trigger runs openLabelsFromList.
 * That function checks the list's columns, gathers the rows through chosenRows, reads each row's
 * code, name and (for intake) copies, and passes them to labelArticles. A StoreError from reading
 * the stock summary ends in a message, and the screen does not open.
 */
#include "labels/label_action.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <set>

#include "common/numbers.h"
#include "common/seams.h"
#include "common/store_failure.h"
#include "labels/fbiaoqian.h"
#include "labels/label_articles.h"
#include "shell/list_model.h"
#include "shell/list_output.h"
#include "store/store_error.h"

namespace tarvento {

namespace {

const QString kTitle = QStringLiteral("打印标签");

// Ticked rows first; without any, the selected rows; without any, the current row.
std::vector<int> chosenRows(QTreeView* view) {
    // A model that is not a ListModel has no ticks, so the code goes straight to the selection.
    if (auto* list = qobject_cast<ListModel*>(view->model())) {
        const std::vector<int> ticked = list->checkedRows();
        if (!ticked.empty()) return ticked;
    }
    // The set returns the rows in ascending order with each row once, whatever order the selection
    // was made in.
    std::set<int> rows;
    if (view->selectionModel())
        for (const QModelIndex& index : view->selectionModel()->selectedRows()) rows.insert(index.row());
    if (rows.empty() && view->currentIndex().isValid()) rows.insert(view->currentIndex().row());
    return {rows.begin(), rows.end()};
}

void openLabelsFromList(QTreeView* view, LabelSource source) {
    const QAbstractItemModel* model = view->model();
    // Columns are found by their header text, and a missing one gives a negative index. A null
    // model makes all three -1, so the check below refuses before model is dereferenced.
    const int codeColumn = model ? columnNamed(model, QStringLiteral("货品编码")) : -1;
    const int nameColumn = model ? columnNamed(model, QStringLiteral("货品名称")) : -1;
    const int copiesColumn =
        source == LabelSource::Intake && model ? columnNamed(model, QStringLiteral("数量")) : -1;
    // The reports list counts as the stock list only while it has a 库存数量 column. Without that
    // column, or without a code column, its rows are not articles.
    if (codeColumn < 0 ||
        (source == LabelSource::Stock && columnNamed(model, QStringLiteral("库存数量")) < 0)) {
        prompts().message(QStringLiteral("请先用“库存查询”列出货品，再打印标签。"), kTitle);
        return;
    }
    const std::vector<int> rows = chosenRows(view);
    if (rows.empty()) {
        prompts().message(QStringLiteral("请先勾选或选中要打印标签的货品。"), kTitle);
        return;
    }
    std::vector<ChosenRow> chosen;
    for (int row : rows) {
        ChosenRow c;
        c.code = model->index(row, codeColumn).data().toString();
        if (nameColumn >= 0) c.name = model->index(row, nameColumn).data().toString();
        if (copiesColumn >= 0) {
            // Copies come from the leading number of 数量, rounded down and held within
            // 0..kMaxCopies: "12.7" gives 12, "-3" gives 0 and "5000" gives 999. Stock rows keep
            // ChosenRow's default of one copy.
            const double received = leadingNumber(model->index(row, copiesColumn).data().toString());
            c.copies = static_cast<int>(std::clamp(std::floor(received), 0.0, double(kMaxCopies)));
        }
        chosen.push_back(c);
    }
    try {
        const std::vector<LabelArticle> articles = labelArticles(chosen);
        // This case is reached when every chosen row's code is blank after trimming.
        if (articles.empty()) {
            prompts().message(QStringLiteral("选中的行没有货品编码。"), kTitle);
            return;
        }
        openLabelScreen(view->window(), articles);
    } catch (const StoreError& e) {
        prompts().message(QStringLiteral("库存数据读取失败：") + e.text(), kStoreFailureTitle);
    }
}

}  // namespace

// The connection is owned by view, so it goes away with the view. view and source are captured by
// value and read again on each trigger.
void addLabelAction(QTreeView* view, LabelSource source) {
    QAction* action = addListAction(view, QStringLiteral("biaoqian"), QStringLiteral("打印标签…"));
    QObject::connect(action, &QAction::triggered, view, [view, source] { openLabelsFromList(view, source); });
}

}  // namespace tarvento
