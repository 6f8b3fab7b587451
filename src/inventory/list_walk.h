#pragma once
// Filling a list from a walk of a shared record set, as every screen's list is filled: from the
// first record to the end, each row holding the record's position and then some of its columns.
//
// The walk hands control to the event loop after each record, so a box's filter can start a newer
// fill of the same list while an older one is still walking. The newer fill wins: the older walk
// sees that it was superseded and gives up, and its rows never reach the list.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/text_rows.h"

namespace tarvento {

class RecordSet;

using ListRows = TextRows;
// Asked after each record: true when a newer fill of the same list has started.
using Superseded = std::function<bool()>;

// Every record: position, then the texts of `columns`.
std::optional<ListRows> walkAllRows(RecordSet& rs, const QStringList& columns, const Superseded& superseded);

// How a box's filter matches: a code or number box character for character; a name box also by
// pinyin when the text is typed as pinyin (common/pinyin.h).
enum class BoxMatch { Exact, NameOrPinyin };

// The records whose `filterColumn` text contains `boxText` with leading and trailing blanks removed
// (exact characters; a number column is compared by its text; a name box also by pinyin):
// position, then the texts of the first `filledColumns` of `columns`; the remaining columns stay
// empty.
std::optional<ListRows> walkRowsContaining(RecordSet& rs, const QStringList& columns, int filledColumns,
                                           const QString& filterColumn, const QString& boxText,
                                           const Superseded& superseded, BoxMatch match = BoxMatch::Exact);

// Counts fills of one list, so a walk can tell that a newer fill has started.
class FillCounter {
public:
    // Starts a fill; the returned test answers whether a newer fill started since.
    Superseded start() {
        const int mine = ++latest_;
        return [this, mine] { return latest_ != mine; };
    }

private:
    int latest_ = 0;
};

}  // namespace tarvento
