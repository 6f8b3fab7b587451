#pragma once
// The sold lines' sales amount and profit, and the freight, summed per stored date by SQL over the
// date indexes: the main screen's today, 7-day and 30-day figures and the sales-trend chart read the
// books this way, without walking or moving a shared record set.
//
// Each line counts as the lists show it, in cents (common/cent_total.h): amount 数量 x 销售价,
// profit 数量 x (销售价 - 库存均价), freight 运费, each by its leading number.

#include <QString>
#include <vector>

#include "common/cent_total.h"

namespace tarvento {

struct DaySum {
    QString date;      // the date as stored; the caller reads it with the program's date rule
    Cents amount = 0;  // sold lines: sales amount; freight: the freight
    Cents profit = 0;  // sold lines only
};

// Every stored date on or after `since` ("yyyy-mm-dd"), with the sums of its lines. Dates stored in
// another form that the program still reads as a day on or after `since` are among them too (a text
// that reads as such a day always sorts at or after `since`, or before "0" when it begins with a
// blank). Other dates are left out. Throws StoreError when the file cannot be read.
std::vector<DaySum> salesByDay(const QString& since);
std::vector<DaySum> freightByDay(const QString& since);

}  // namespace tarvento
