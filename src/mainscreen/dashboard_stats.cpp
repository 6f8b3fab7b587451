/*
 * Builds the main screen's figure captions. xiaoshou_tongji gets the sold lines and the freight
 * summed per day, from 30 days back, through salesByDay and freightByDay. addToWindows then adds
 * each day into the today, 7-day and 30-day windows, and the profit shown is sales profit less
 * that window's freight. kucun_tongji instead walks the stock summary record set, totalling
 * quantity and quantity × average cost.
 */
#include "mainscreen/dashboard_stats.h"

#include "common/cent_total.h"
#include "common/numbers.h"
#include "common/pump.h"
#include "common/seams.h"
#include "mainscreen/day_sums.h"
#include "store/store.h"

namespace tarvento {

namespace {

struct SalesWindow {
    int days;
    QString prefix;
};

// The windows are indexed 0..2 in the order of the captions, and the span of index 2 also sets how
// far back the queries read.
const std::array<SalesWindow, 3>& salesWindows() {
    static const std::array<SalesWindow, 3> windows = {{{0, QStringLiteral("今天销售总额：")},
                                                        {7, QStringLiteral("7 天销售总额：")},
                                                        {30, QStringLiteral("30天销售总额：")}}};
    return windows;
}

// Adds each day's sums to the windows it lies in: a day lies in a window when it is at most N days
// before today (a day after today lies in all three). A date that cannot be read counts nowhere.
void addToWindows(const std::vector<DaySum>& days, const QDate& today, std::array<Cents, 3>& amount,
                  std::array<Cents, 3>& profit) {
    for (const DaySum& day : days) {
        const QDate date = dateFromText(day.date);
        if (!date.isValid()) continue;
        // daysTo is positive for past days. With today being the 10th, a sale on the 3rd gives 7,
        // so it counts in the 7-day and 30-day windows but not today's. A future date gives a
        // negative value, so it counts in all three.
        const qint64 before = date.daysTo(today);
        for (size_t w = 0; w < 3; ++w) {
            if (before > salesWindows()[w].days) continue;
            amount[w] += day.amount;
            profit[w] += day.profit;
        }
    }
}

}  // namespace

std::array<QString, 3> xiaoshou_tongji() {
    std::array<QString, 3> captions;
    RecordSet& chuku = store().rs_chuku();
    // When the sold-lines record set is empty, every window shows zero without running the
    // queries, freight included.
    if (chuku.recordCount() == 0) {
        for (size_t w = 0; w < captions.size(); ++w)
            captions[w] = salesWindows()[w].prefix + QStringLiteral("0--利润：0元");
        return captions;
    }
    const QDate day = today();
    // since is 30 days before today, and before ≤ 30 includes it, so the 30-day window spans 31
    // calendar days counting today.
    const QString since = dateText(day.addDays(-salesWindows()[2].days));
    std::array<Cents, 3> amount{}, profit{}, freight{}, unused{};
    addToWindows(salesByDay(since), day, amount, profit);
    // For freight only the amount sums are used, and the profit sums are discarded into unused.
    addToWindows(freightByDay(since), day, freight, unused);
    for (size_t w = 0; w < captions.size(); ++w)
        captions[w] = salesWindows()[w].prefix + centsText(amount[w]) + QStringLiteral("-利润(扣除运费)：") +
                      centsText(profit[w] - freight[w]) + QStringLiteral("元");
    return captions;
}

std::array<QString, 2> kucun_tongji() {
    RecordSet& zonghui = store().rs_zonghui();
    if (zonghui.recordCount() == 0)
        return {QStringLiteral("库存总数量：0件"), QStringLiteral("库存总价值：0元")};
    const int qtyCol = zonghui.columnIndex(QStringLiteral("库存量"));
    const int costCol = zonghui.columnIndex(QStringLiteral("库存均价"));
    CentTotal quantity, value;
    int row = 0;
    // row advances together with the cursor, so valueAt reads the row that moveNext has reached.
    // pump lets the event loop run between rows of a large table.
    for (zonghui.moveFirst(); !zonghui.eof(); zonghui.moveNext(), ++row) {
        const double q = leadingNumber(zonghui.valueAt(row, qtyCol));
        const double p = leadingNumber(zonghui.valueAt(row, costCol));
        quantity.add(q);
        // Each row adds its quantity times its average cost to the value, with both read by their
        // leading number.
        value.add(q * p);
        pump();
    }
    return {QStringLiteral("库存总数量：") + quantity.text() + QStringLiteral("件"),
            QStringLiteral("库存总价值：") + value.text() + QStringLiteral("元")};
}

}  // namespace tarvento
