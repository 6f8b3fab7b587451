#pragma once
// A screen picks a row by its position in a list filled from a record set. With other seats writing,
// the set can be loaded again before the write (a re-opening, or a try that the server rolled back),
// and then the same position may hold another row. The screen keeps the row id of what it showed, and
// the write goes to that row wherever it is now.

#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace tarvento {

class RecordSet;

// The position (from 1) of the row with `shownRowId` in rs now: `position` while it still holds that
// row, else wherever the row went; 0 when it is gone. A row id of 0 (a caller that kept none) takes
// the position as it is.
int positionNow(const RecordSet& rs, int position, qint64 shownRowId);
// The same, with a StoreError (kRowGoneElsewhere) when the row is gone.
int positionNowOrRefuse(const RecordSet& rs, int position, qint64 shownRowId);
// The row id at a position (from 1), or 0 when the position holds no row.
qint64 rowIdAtPosition(const RecordSet& rs, int position);

// A picked row as the list showed it: its position, its row id (0 when the position held no row) and
// the texts of the columns a write goes on from.
struct PickedRow {
    int position = 0;
    qint64 rowId = 0;
    QStringList shown;
};
PickedRow pickRow(const RecordSet& rs, int position, const std::vector<int>& columns);
// The picked row locked inside the running unit of work; its position now. StoreError
// (kRowGoneElsewhere) when it is gone or another seat has changed one of those columns since. A pick
// of no row gives its position as it was (the write tells of it).
int lockPickedRow(RecordSet& rs, const PickedRow& picked, const std::vector<int>& columns);

}  // namespace tarvento
