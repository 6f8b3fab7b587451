#pragma once
// What a spreadsheet file reads as: its non-empty rows, each with the line (CSV) or row number
// (xlsx) it came from, so a refused row can be found again in the file.

#include <QString>
#include <QStringList>
#include <vector>

namespace tarvento {

struct SheetRow {
    int line = 0;
    QStringList cells;
};

struct SheetRead {
    std::vector<SheetRow> rows;  // the header row first, when there is one
    QString error;               // why the file could not be read; empty when it could
    bool cancelled = false;      // the user stopped the reading; no rows
    bool ok() const { return error.isEmpty() && !cancelled; }
};

// The most a file may hold on disk (what it holds once read is capped by imports/read_budget.h).
inline constexpr qint64 kMaxSpreadsheetBytes = 256LL * 1024 * 1024;

}  // namespace tarvento
