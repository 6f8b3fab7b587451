#pragma once
// Figures shown in full: a list cell, label or text box whose text is cut short by its width shows
// the whole text in a tooltip when the mouse rests on it. A list's columns widen by dragging the
// header's edges, and a double-click on an edge fits the column to its contents (QTreeView's own
// handling of its header, kept interactive here).

class QAbstractItemView;
class QWidget;

namespace tarvento {

void showWholeTexts(QAbstractItemView* list);
// A QLabel or QLineEdit that shows a figure.
void showWholeText(QWidget* figure);

}  // namespace tarvento
