/*
 * Paints each list cell in three layers: the model's background colour, then the standard item
 * drawing, then light grey lines on the cell's right and bottom edges.
 */
#include "shell/band_delegate.h"

#include <QAbstractItemView>
#include <QPainter>

namespace tarvento {

void BandDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QVariant band = index.data(Qt::BackgroundRole);
    // The band is filled first so the text and the selection are drawn on top of it.
    if (band.canConvert<QColor>()) painter->fillRect(option.rect, band.value<QColor>());
    QStyledItemDelegate::paint(painter, option, index);
    // Grid lines between the cells, as the program's lists have always shown them.
    painter->save();
    painter->setPen(QColor(0xd0, 0xd0, 0xd0));
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

// The view is the new delegate's parent, so the delegate is deleted with the view.
void showBands(QAbstractItemView* view) { view->setItemDelegate(new BandDelegate(view)); }

}  // namespace tarvento
