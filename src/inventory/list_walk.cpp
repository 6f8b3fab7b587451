#include "inventory/list_walk.h"

#include "common/pinyin.h"
#include "common/pump.h"
#include "store/recordset.h"

namespace tarvento {

namespace {

std::optional<ListRows> walk(RecordSet& rs, const QStringList& columns, int filledColumns,
                             const QString* filterColumn, const NameSearch& search,
                             const Superseded& superseded) {
    std::vector<int> indexes;
    for (const QString& c : columns) indexes.push_back(rs.columnIndex(c));
    const int filterIndex = filterColumn ? rs.columnIndex(*filterColumn) : -1;
    if (rs.recordCount() > 0) {  // a column the table lacks fails as it always has
        rs.setAbsolutePosition(1);
        for (int i = 0; i < filledColumns && i < columns.size(); ++i)
            if (indexes[i] < 0) rs.text(columns[i]);
        if (filterColumn && filterIndex < 0) rs.text(*filterColumn);
    }

    ListRows rows;
    if (!filterColumn)
        rows.reserve(static_cast<size_t>(rs.recordCount()), static_cast<int>(columns.size()) + 1);
    // Positions are addressed explicitly: a pick or a drop-down run from the event loop between two
    // records may move the shared cursor, and the walk must not skip or repeat records because of it.
    for (int position = 1; position <= rs.recordCount(); ++position) {
        rs.setAbsolutePosition(position);
        const int index = position - 1;
        if (!filterColumn || search.matches(rs.textAt(index, filterIndex))) {
            rows.addWhole(position);
            for (int c = 0; c < columns.size(); ++c) {
                if (c < filledColumns)
                    rs.appendCellTo(rows, index, indexes[c]);
                else
                    rows.addPooled(TextPool::kEmpty);
            }
            rows.endRow();
        }
        pump();
        if (superseded && superseded()) return std::nullopt;
    }
    // A finished walk leaves the record set past its last record.
    if (rs.recordCount() > 0) {
        rs.setAbsolutePosition(rs.recordCount());
        rs.moveNext();
    }
    return rows;
}

}  // namespace

std::optional<ListRows> walkAllRows(RecordSet& rs, const QStringList& columns, const Superseded& superseded) {
    return walk(rs, columns, static_cast<int>(columns.size()), nullptr,
                NameSearch(QString(), Qt::CaseSensitive, NameSearch::Exactly), superseded);
}

std::optional<ListRows> walkRowsContaining(RecordSet& rs, const QStringList& columns, int filledColumns,
                                           const QString& filterColumn, const QString& boxText,
                                           const Superseded& superseded, BoxMatch match) {
    const NameSearch search(boxText.trimmed(), Qt::CaseSensitive,
                            match == BoxMatch::NameOrPinyin ? NameSearch::AlsoPinyin : NameSearch::Exactly);
    return walk(rs, columns, filledColumns, &filterColumn, search, superseded);
}

}  // namespace tarvento
