#pragma once
// A pass over a shared record set, as every report makes it.

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>

#include "common/numbers.h"
#include "common/pump.h"
#include "store/recordset.h"

namespace tarvento::reports {

// Visits every record in the set's current order, positioned on it, handing control to the event
// loop after each one. The walk moves the cursor to each position itself rather than trusting it to
// stay put: a picker opened from a live text box during the pump walks the dealer or supplier set
// too. The set is left past its last record, where a pass ends.
template <class Visit>
void walkRecords(RecordSet& rs, Visit&& visit) {
    if (rs.recordCount() == 0) return;
    rs.moveFirst();
    for (int position = 1; position <= rs.recordCount(); ++position) {
        rs.setAbsolutePosition(position);
        visit(position);
        rs.moveNext();
        pump();
    }
}

// Calendar days of date texts, remembered per text: a book of half a million lines holds only a
// few hundred distinct days, and reading a date text is the costly part of a date-range pass.
class DayReader {
public:
    std::optional<qint64> day(const QString& text) {
        auto it = days_.constFind(text);
        if (it != days_.cend()) return *it;
        const QDate d = dateFromText(text);
        std::optional<qint64> result = d.isValid() ? std::optional<qint64>(d.toJulianDay()) : std::nullopt;
        days_.insert(text, result);
        return result;
    }

private:
    QHash<QString, std::optional<qint64>> days_;
};

}  // namespace tarvento::reports
