/*
 * Keeps a write on the row a screen showed, even after its record set was loaded again. pickRow
 * records the position, row id and chosen column texts when the list is shown. lockPickedRow later
 * finds that row id again, locks it inside the running unit of work and compares the texts,
 * refusing with kRowGoneElsewhere on any difference.
 */
#include "store/picked_rows.h"

#include "store/recordset.h"

namespace tarvento {

int positionNow(const RecordSet& rs, int position, qint64 shownRowId) {
    if (shownRowId == 0 || rowIdAtPosition(rs, position) == shownRowId) return position;
    for (int i = 0; i < rs.recordCount(); ++i)
        if (rs.rowIdAt(i) == shownRowId) return i + 1;
    return 0;
}

int positionNowOrRefuse(const RecordSet& rs, int position, qint64 shownRowId) {
    const int now = positionNow(rs, position, shownRowId);
    if (now == 0) throw StoreError(kRowGoneElsewhere);
    return now;
}

qint64 rowIdAtPosition(const RecordSet& rs, int position) {
    return position >= 1 && position <= rs.recordCount() ? rs.rowIdAt(position - 1) : 0;
}

namespace {

QStringList textsAt(const RecordSet& rs, int index, const std::vector<int>& columns) {
    QStringList texts;
    for (int column : columns) texts << rs.textAt(index, column);
    return texts;
}

}  // namespace

PickedRow pickRow(const RecordSet& rs, int position, const std::vector<int>& columns) {
    const qint64 rowId = rowIdAtPosition(rs, position);
    if (rowId == 0) return {position, 0, {}};
    return {position, rowId, textsAt(rs, position - 1, columns)};
}

int lockPickedRow(RecordSet& rs, const PickedRow& picked, const std::vector<int>& columns) {
    if (picked.rowId == 0) return picked.position;
    const int position = positionNowOrRefuse(rs, picked.position, picked.rowId);
    rs.lockRows({picked.rowId});
    // lockRows has just re-read this row's cells from the server, so a change another seat made to
    // a shown column shows up here.
    if (textsAt(rs, position - 1, columns) != picked.shown) throw StoreError(kRowGoneElsewhere);
    return position;
}

}  // namespace tarvento
