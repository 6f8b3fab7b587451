#include "shell/full_figures.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolTip>
#include <QTreeView>

namespace tarvento {

namespace {

// Shows `text` as the tooltip when it needs more than `room` pixels, else no tooltip.
bool tipWhenCut(QHelpEvent* help, QWidget* over, const QString& text, int room, const QRect& area) {
    if (!text.isEmpty() && over->fontMetrics().horizontalAdvance(text) > room)
        QToolTip::showText(help->globalPos(), text, over, area);
    else
        QToolTip::hideText();
    return true;
}

class WholeCellTips : public QObject {
public:
    explicit WholeCellTips(QAbstractItemView* list) : QObject(list), list_(list) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = list_->indexAt(help->pos());
        if (!index.isValid()) {
            QToolTip::hideText();
            return true;
        }
        const QRect cell = list_->visualRect(index);
        // What the style leaves for the text: its margins, and a check box where the cell has one.
        QStyle* style = list_->style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1;
        int room = cell.width() - 2 * margin;
        if (index.data(Qt::CheckStateRole).isValid())
            room -= style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list_) + 2 * margin;
        return tipWhenCut(help, list_->viewport(), index.data(Qt::DisplayRole).toString(), room, cell);
    }

private:
    QAbstractItemView* list_;
};

class WholeFigureTip : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* help = static_cast<QHelpEvent*>(event);
        auto* figure = static_cast<QWidget*>(watched);
        QString text;
        int room = figure->contentsRect().width();
        if (auto* label = qobject_cast<QLabel*>(figure)) {
            text = label->text();
            room -= 2 * label->margin();
        } else if (auto* box = qobject_cast<QLineEdit*>(figure)) {
            text = box->text();
            const QMargins m = box->textMargins();
            room -= m.left() + m.right() + 6;  // the frame and the box's own text margin
        }
        return tipWhenCut(help, figure, text, room, figure->rect());
    }
};

}  // namespace

void showWholeTexts(QAbstractItemView* list) {
    list->viewport()->installEventFilter(new WholeCellTips(list));
    if (auto* tree = qobject_cast<QTreeView*>(list))
        tree->header()->setSectionResizeMode(QHeaderView::Interactive);
}

void showWholeText(QWidget* figure) {
    figure->installEventFilter(new WholeFigureTip(figure));
}

}  // namespace tarvento
