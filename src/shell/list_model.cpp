/*
 * Holds the rows of a flat table model for QTreeView lists, with one check state per row and
 * per-column text alignment. A fill either appends rows with per-row insert signals, or runs as
 * one model reset between beginFill and endFill. makeListView sets a view up over the model and
 * attaches the shared export and print menu. The rows_ and checked_ members are always resized
 * together, so every row has a check state.
 */
#include "shell/list_model.h"

#include <QHeaderView>
#include <QTreeView>

#include "shell/band_delegate.h"
#include "shell/frame.h"
#include "shell/full_figures.h"
#include "shell/list_output.h"

namespace tarvento {

ListModel::ListModel(const QStringList& headers, bool checkable, QObject* parent)
    : QAbstractTableModel(parent), headers_(headers), checkable_(checkable) {
    // Alignments are worked out once from the headers. setColumnAlignment can override one later,
    // and data() indexes alignment_ by column.
    for (const QString& header : headers) alignment_.push_back(figureAlignment(header));
}

void ListModel::clear() {
    beginResetModel();
    rows_.clear();
    checked_.clear();
    endResetModel();
}

// The reset stays open until endFill, so beginFill and endFill must be paired. Views see no change
// in between, and appendRow skips its insert signals while filling_ is set.
void ListModel::beginFill() {
    beginResetModel();
    filling_ = true;
    rows_.clear();
    checked_.clear();
}

void ListModel::endFill() {
    filling_ = false;
    endResetModel();
}

void ListModel::fill(const std::vector<QStringList>& rows) {
    beginFill();
    for (const QStringList& row : rows) appendRow(row);
    endFill();
}

// All check boxes of the taken rows start unchecked.
void ListModel::fill(TextRows rows) {
    beginResetModel();
    rows_ = std::move(rows);
    checked_.assign(rows_.size(), false);
    endResetModel();
}

void ListModel::appendRow(const QStringList& cells) {
    // Every row gets exactly cols texts. With 3 headers, cells {"a"} becomes "a", "", "", and a
    // fourth cell would be dropped.
    const int cols = static_cast<int>(headers_.size());
    // The row count is read before the row is added, so the insert signal names the new row's
    // index.
    const int row = rowCount();
    if (!filling_) beginInsertRows(QModelIndex(), row, row);
    for (int c = 0; c < cols; ++c) rows_.addText(c < cells.size() ? cells[c] : QString());
    rows_.endRow();
    checked_.push_back(false);
    if (!filling_) endInsertRows();
}

QString ListModel::cell(int row, int column) const {
    // Any row or column outside the table reads as an empty text instead of failing.
    if (row < 0 || row >= rowCount() || column < 0 || column >= headers_.size()) return QString();
    return rows_.cell(static_cast<size_t>(row), column);
}

bool ListModel::isChecked(int row) const {
    return row >= 0 && row < rowCount() && checked_[row];
}

void ListModel::setChecked(int row, bool checked) {
    if (row < 0 || row >= rowCount()) return;
    checked_[row] = checked;
    // Only column 0 carries the check box, so only that cell is reported as changed.
    const QModelIndex i = index(row, 0);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

std::vector<int> ListModel::checkedRows() const {
    std::vector<int> out;
    for (int r = 0; r < rowCount(); ++r)
        if (checked_[r]) out.push_back(r);
    return out;
}

// No signal is emitted here, so views show the new bands the next time they repaint.
void ListModel::setBands(const QColor& even, const QColor& odd) {
    bandEven_ = even;
    bandOdd_ = odd;
}

void ListModel::setColumnAlignment(int column, Qt::Alignment alignment) {
    if (column >= 0 && column < static_cast<int>(alignment_.size())) alignment_[column] = alignment;
}

// A flat table: a valid parent has no rows or columns.
int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}
int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return QVariant();
    switch (role) {
        case Qt::DisplayRole:
            return cell(index.row(), index.column());
        case Qt::CheckStateRole:
            // Only column 0 of a checkable model answers the check role, and other cells show no
            // box.
            if (checkable_ && index.column() == 0) return checked_[index.row()] ? Qt::Checked : Qt::Unchecked;
            return QVariant();
        case Qt::BackgroundRole: {
            // An invalid colour, the default until setBands is called, returns no background, so
            // the view paints its own.
            const QColor& band = index.row() % 2 == 0 ? bandEven_ : bandOdd_;
            return band.isValid() ? QVariant(band) : QVariant();
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignment_[index.column()]);
        default:
            return QVariant();
    }
}

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only the check box of column 0 in a checkable model can be set. Any other value than
    // Qt::Checked, partially checked included, unchecks it.
    if (!index.isValid() || role != Qt::CheckStateRole || !checkable_ || index.column() != 0) return false;
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers_.size())
        return headers_[section];
    return QVariant();
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Without ItemIsEditable no cell can be edited, whatever the view's edit triggers are.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (checkable_ && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

QTreeView* makeListView(QWidget* parent, const QString& objectName, ListModel* model,
                        const std::vector<int>& columnWidthsTwips) {
    auto* view = new QTreeView(parent);
    view->setObjectName(objectName);
    view->setModel(model);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);  // keeps a fill of a whole book cheap to lay out
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAllColumnsShowFocus(true);
    showBands(view);
    // With the last section not stretched, every column keeps the width given below instead of the
    // last one filling the rest.
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable(false);
    showWholeTexts(view);
    // Widths are set after setModel, once the header has a section per column. Columns beyond the
    // list given keep the default width.
    for (size_t i = 0; i < columnWidthsTwips.size(); ++i)
        view->setColumnWidth(static_cast<int>(i), twips(columnWidthsTwips[i]));
    attachListOutput(view);  // export and print, on every list
    return view;
}

}  // namespace tarvento
