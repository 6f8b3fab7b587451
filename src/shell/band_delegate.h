#pragma once
// Paints a row's band (the model's background colour) under the item, for list views whose style
// sheet would otherwise leave the background role unpainted.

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
