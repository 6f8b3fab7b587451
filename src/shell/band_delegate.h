#pragma once
// Paints a list row's band (the model's background colour) under the item and the grid lines
// between the cells.

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace tarvento {

class BandDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Gives the view a BandDelegate.
void showBands(QAbstractItemView* view);

}  // namespace tarvento
