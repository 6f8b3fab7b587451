#include "shell/band_delegate.h"

#include <QAbstractItemView>
#include <QPainter>

namespace tarvento {

void BandDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QVariant band = index.data(Qt::BackgroundRole);
    if (band.canConvert<QColor>()) painter->fillRect(option.rect, band.value<QColor>());
    QStyledItemDelegate::paint(painter, option, index);
}

void showBands(QAbstractItemView* view) { view->setItemDelegate(new BandDelegate(view)); }

}  // namespace tarvento
