#include "inventory/list_walk.h"

#include "common/pinyin.h"
#include "common/pump.h"
#include "store/recordset.h"

namespace tarvento {

namespace {

std::optional<ListRows> walk(RecordSet& rs, const QStringList& columns, int filledColumns,
                             const QString* filterColumn, const NameSearch& search,
                             const Superseded& superseded) {
    ListRows rows;
    // Positions are addressed explicitly: a pick or a drop-down run from the event loop between two
    // records may move the shared cursor, and the walk must not skip or repeat records because of it.
    for (int position = 1; position <= rs.recordCount(); ++position) {
        rs.setAbsolutePosition(position);
        if (!filterColumn || search.matches(rs.text(*filterColumn))) {
            QStringList row;
            row.reserve(columns.size() + 1);
            row.append(QString::number(position));
            for (int c = 0; c < columns.size(); ++c)
                row.append(c < filledColumns ? rs.text(columns[c]) : QString());
            rows.push_back(std::move(row));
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
