#pragma once
// Every list's way out: the context menu of each list the shared list factory makes, with "导出到Excel…"
// (daochu_excel), "导出为CSV…" (daochu_csv) and "打印…" (dayin), plus any action a screen adds to
// its own list. What goes out is what the list shows: its visible columns in their order, the same
// texts, no check boxes; the screen names its caption and the totals it shows beside the list.

#include <QString>
#include <functional>
#include <vector>

#include "export/export_table.h"

class QAbstractItemModel;
class QAction;
class QTreeView;

namespace tarvento {

// What a screen says about its list at the moment it goes out.
struct ListDescription {
    QString caption;                  // empty: the window's caption
    std::vector<ExportTotal> totals;  // the totals shown beside the list
};
using ListDescriber = std::function<ListDescription()>;

// Gives a list its context menu (done by makeListView for every list it makes).
void attachListOutput(QTreeView* view);
// A screen's description of its list: caption and totals, asked for at each export or print.
void setListDescriber(QTreeView* view, ListDescriber describer);
// A further action in the list's context menu (the delivery note), named and captioned.
QAction* addListAction(QTreeView* view, const QString& objectName, const QString& text);

// The column under that header text, or -1 (actions find the columns they read by their headers).
int columnNamed(const QAbstractItemModel* model, const QString& header);

// The list as it shows now, with the screen's caption and totals.
ExportTable listTable(QTreeView* view);

// The three actions' work (also reachable without the menu).
enum class ListFormat { Xlsx, Csv };
void exportList(QTreeView* view, ListFormat format);
void printList(QTreeView* view);

}  // namespace tarvento
