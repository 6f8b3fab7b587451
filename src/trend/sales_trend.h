#pragma once
// The figures of the sales-trend chart: for each day of the last 30 days, or each month of the last
// 12, the sales amount and the profit less freight, by the main screen's own definitions (its today,
// 7-day and 30-day figures are sums of these points). Read with SQL aggregates straight from the
// files, so drawing the chart neither walks nor moves a shared record set.

#include <QDate>
#include <QString>
#include <vector>

namespace tarvento {

enum class TrendSpan { Days30, Months12 };

struct TrendPoint {
    QDate first;        // the day, or the month's first day
    QString label;      // "MM-DD" or "YYYY-MM"
    double amount = 0;  // Σ quantity × price, each line as the main screen counts it
    double profit = 0;  // Σ quantity × (price − average cost), less the freight of the period
};

// Oldest first, every day or month present (0 when nothing sold), ending with today's day or month.
// A sold line or freight whose date cannot be read counts nowhere; one dated after today neither.
// Throws StoreError when the files cannot be read.
std::vector<TrendPoint> salesTrend(TrendSpan span);

}  // namespace tarvento
