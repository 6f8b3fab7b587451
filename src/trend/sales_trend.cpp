/*
 * Builds the trend points. It makes empty buckets for each of the last thirty days or twelve
 * months, adds each day's sales into its bucket, and subtracts freight from the profit.
 */
#include "trend/sales_trend.h"

#include "common/numbers.h"
#include "common/seams.h"
#include "mainscreen/day_sums.h"

namespace tarvento {

namespace {

double yuan(Cents cents) {
    // 12345 cents become 123.45.
    return static_cast<double>(cents) / 100;
}

struct Buckets {
    std::vector<TrendPoint> points;
    TrendSpan span;
    QDate first, last;
    // The point a stored date falls in, or -1.
    int indexOf(const QString& stored) const {
        const QDate d = dateFromText(stored);
        if (!d.isValid() || d < first || d > last) return -1;
        // The first day gives 0 and today gives 29; in month mode the current month gives 11.
        if (span == TrendSpan::Days30) return static_cast<int>(first.daysTo(d));
        return (d.year() - first.year()) * 12 + d.month() - first.month();
    }
};

Buckets emptyPoints(TrendSpan span) {
    Buckets b;
    b.span = span;
    b.last = today();
    if (span == TrendSpan::Days30) {
        b.first = b.last.addDays(-29);
        for (QDate d = b.first; d <= b.last; d = d.addDays(1))
            b.points.push_back({d, d.toString(QStringLiteral("MM-dd"))});
    } else {
        // This is the first day of the month eleven months back, so the loop yields twelve points
        // ending with the current month.
        b.first = QDate(b.last.year(), b.last.month(), 1).addMonths(-11);
        for (QDate d = b.first; d <= b.last; d = d.addMonths(1))
            b.points.push_back({d, d.toString(QStringLiteral("yyyy-MM"))});
    }
    return b;
}

}  // namespace

std::vector<TrendPoint> salesTrend(TrendSpan span) {
    Buckets b = emptyPoints(span);
    const QString firstText = dateText(b.first);
    for (const DaySum& day : salesByDay(firstText)) {
        const int i = b.indexOf(day.date);
        if (i < 0) continue;
        b.points[i].amount += yuan(day.amount);
        b.points[i].profit += yuan(day.profit);
    }
    for (const DaySum& day : freightByDay(firstText)) {
        const int i = b.indexOf(day.date);
        // Freight lowers only the profit; the amount stays the sales.
        if (i >= 0) b.points[i].profit -= yuan(day.amount);
    }
    return b.points;
}

}  // namespace tarvento
