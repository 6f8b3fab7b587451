#pragma once
// The model behind every list that can show a whole book (a QTreeView over it): rows of texts kept
// compactly (TextRows: pooled texts and stored numbers, formatted when a cell is shown), optional
// check boxes in the first column, optional alternating row bands.
// A fill between beginFill() and endFill() costs one reset, not one signal per row.

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <vector>

#include "common/text_rows.h"

class QTreeView;

namespace tarvento {

class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ListModel(const QStringList& headers, bool checkable, QObject* parent = nullptr);

    void clear();
    void beginFill();  // clears and starts a batch of appendRow() calls
    void endFill();
    void appendRow(const QStringList& cells);         // missing cells read as ""
    void fill(const std::vector<QStringList>& rows);  // the list becomes these rows, in one batch
    void fill(TextRows rows);                         // the same, taking the rows over without a copy

    QString cell(int row, int column) const;
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    std::vector<int> checkedRows() const;  // ascending

    void setBands(const QColor& even, const QColor& odd);  // background of rows 0,2,4.. and 1,3,5..
    void setColumnAlignment(int column, Qt::Alignment alignment);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList headers_;
    bool checkable_;
    bool filling_ = false;
    TextRows rows_;
    std::vector<bool> checked_;
    QColor bandEven_, bandOdd_;
    std::vector<Qt::Alignment> alignment_;
};

// A QTreeView set up as the program's lists are: report view, full-row selection, grid-like lines,
// no editing, uniform row heights; column widths in twips; the context menu that exports and prints
// what it shows (shell/list_output.h).
QTreeView* makeListView(QWidget* parent, const QString& objectName, ListModel* model,
                        const std::vector<int>& columnWidthsTwips);

}  // namespace tarvento
