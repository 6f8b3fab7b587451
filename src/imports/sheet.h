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
    bool ok() const { return error.isEmpty(); }
};

// The most a file (or one part of an .xlsx) may hold, so a hostile file cannot take all memory.
inline constexpr qint64 kMaxSpreadsheetBytes = 256LL * 1024 * 1024;

}  // namespace tarvento
