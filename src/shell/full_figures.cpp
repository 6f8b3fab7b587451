/*
 * Shows a tooltip with a cell's or a widget's whole text only when that text does not fit, and
 * right-aligns figure columns of tree widgets. WholeCellTips filters tooltip events on a list's
 * viewport and works out how much room the hovered cell leaves for text. WholeFigureTip does the
 * same for a QLabel or QLineEdit. Both hand the decision to tipWhenCut. The QTreeWidget overload
 * also hooks the model's rowsInserted, so each new top-level row is aligned column by column from
 * its header text through figureAlignment.
 */
#include "shell/full_figures.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStringList>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>

namespace tarvento {

namespace {

// Shows `text` as the tooltip when it needs more than `room` pixels, else no tooltip.
bool tipWhenCut(QHelpEvent* help, QWidget* over, const QString& text, int room, const QRect& area) {
    // Measures with the widget's own font; tying the tip to area hides it once the mouse leaves
    // that rectangle.
    if (!text.isEmpty() && over->fontMetrics().horizontalAdvance(text) > room)
        QToolTip::showText(help->globalPos(), text, over, area);
    else
        QToolTip::hideText();
    // The event is always consumed, so the widget's own tooltip never shows through this filter.
    return true;
}

class WholeCellTips : public QObject {
public:
    // Parented to the list, so the filter is deleted with it.
    explicit WholeCellTips(QAbstractItemView* list) : QObject(list), list_(list) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = list_->indexAt(help->pos());
        // Off any cell the event is still consumed and an open tip is hidden.
        if (!index.isValid()) {
            QToolTip::hideText();
            return true;
        }
        const QRect cell = list_->visualRect(index);
        // What the style leaves for the text: its margins, and a check box where the cell has one.
        QStyle* style = list_->style();
        // One margin per side: margin 2 on a 100-pixel cell leaves 96. A cell with a check state
        // loses the indicator width plus two margins more, so a 13-pixel indicator leaves 96 - 17
        // = 79.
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
        // contentsRect already excludes the widget's frame and contents margins.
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
    // Interactive sections let the user widen a column to read a cut text.
    list->viewport()->installEventFilter(new WholeCellTips(list));
    if (auto* tree = qobject_cast<QTreeView*>(list))
        tree->header()->setSectionResizeMode(QHeaderView::Interactive);
}

void showWholeTexts(QTreeWidget* list) {
    showWholeTexts(static_cast<QAbstractItemView*>(list));
    // The widget's model stays for its life (clear() and new headers keep it), so one hook serves
    // every row the list is ever given.
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list,
                     [list](const QModelIndex& parent, int first, int last) {
                         // Only top-level rows are aligned; child rows keep their default
                         // alignment.
                         if (parent.isValid()) return;
                         for (int c = 0; c < list->columnCount(); ++c) {
                             // Looked up once per column for the whole batch: a column headed 金额
                             // makes rows first..last right-aligned.
                             const Qt::Alignment alignment = figureAlignment(list->headerItem()->text(c));
                             for (int r = first; r <= last; ++r)
                                 list->topLevelItem(r)->setTextAlignment(c, alignment);
                         }
                     });
}

Qt::Alignment figureAlignment(const QString& header) {
    static const QStringList figures = {
        QStringLiteral("库存数量"),     QStringLiteral("库存均价"), QStringLiteral("目前库存均价"),
        QStringLiteral("库存量"),       QStringLiteral("销售价"),   QStringLiteral("销售价格"),
        QStringLiteral("销售数量"),     QStringLiteral("销售量"),   QStringLiteral("进货价"),
        QStringLiteral("价格"),         QStringLiteral("价钱"),     QStringLiteral("数量"),
        QStringLiteral("运费"),         QStringLiteral("金额"),     QStringLiteral("销售利润"),
        QStringLiteral("货款已付金额"), QStringLiteral("货款未付金额"), QStringLiteral("已付金额"),
        QStringLiteral("未付金额"),     QStringLiteral("余额")};
    // Headers not in the list, including unknown ones, are left-aligned; every column is centred
    // vertically.
    return (figures.contains(header) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

void showWholeText(QWidget* figure) {
    // Each call installs one more filter, parented to the widget and deleted with it.
    figure->installEventFilter(new WholeFigureTip(figure));
}

}  // namespace tarvento
