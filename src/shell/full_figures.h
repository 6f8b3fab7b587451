#pragma once
// Figures shown in full: a list cell, label or text box whose text is cut short by its width shows
// the whole text in a tooltip when the mouse rests on it. A list's columns widen by dragging the
// header's edges, and a double-click on an edge fits the column to its contents (QTreeView's own
// handling of its header, kept interactive here). Money and quantities stand right-aligned.

#include <Qt>

class QAbstractItemView;
class QString;
class QTreeWidget;
class QWidget;

namespace tarvento {

void showWholeTexts(QAbstractItemView* list);
// The same for a list whose rows are QTreeWidget items, and every row it is given later has its
// money and quantity cells right-aligned by their column's header. Column widths are left as set.
void showWholeTexts(QTreeWidget* list);

// Right for a column of money or quantities (by its header), so their digits line up by place;
// left for any other.
Qt::Alignment figureAlignment(const QString& header);

// A QLabel or QLineEdit that shows a figure.
void showWholeText(QWidget* figure);

}  // namespace tarvento
