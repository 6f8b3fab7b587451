#pragma once
// What an import finds of earlier imports, so the same rows brought in again are caught before they
// double the stock. The operations log is read for the receipts of goods imports within the last
// 30 days: the receipts an import writes follow its own entry ("导入数据") in the log, with nothing
// between them, since the whole import is one unit of work. A row with the same code, quantity,
// price and supplier as one of those receipts is suspected; each receipt answers for one row, so a
// file that really holds the same receipt twice is caught only as often as it came in.
//
// Opening stock (a sheet whose quantity column is headed as stock: 库存, 库存量, 期初数量, 期初库存)
// of a code that already has stock is suspected too, dated by that code's latest receipt.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace tarvento {

inline constexpr int kRepeatWindowDays = 30;

// The operations log's entry for an import, written first in the import's unit of work.
inline const QString kImportLogAction = QStringLiteral("导入数据");

// "疑似重复（已于 2026-05-30 导入）"
QString suspectedRepeatText(const QString& day);

// Whether a quantity column's header names stock on hand rather than goods received.
bool isOpeningStockHeader(const QString& header);

class EarlierImports {
public:
    // Reads the log (and, for opening stock, the stock summary and receipts). A log that cannot be
    // read finds nothing: the import itself then fails on it.
    explicit EarlierImports(bool openingStock);

    // The day a goods row (values as the plan fills them) seems to have come in already; empty when
    // it does not. A log receipt that matches is used up.
    QString importedOn(const QStringList& values);

private:
    QHash<QString, std::vector<QString>> receipts_;  // match key -> days, oldest first
    QHash<QString, QString> stockedCodes_;           // code with stock -> its latest receipt day
};

}  // namespace tarvento
