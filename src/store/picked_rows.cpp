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

}  // namespace tarvento
