#pragma once
// Unpaid purchases, unpaid sales and freight between two dates. Each re-opens its shared record
// set on a filter, walks it, and puts it back on the whole table for the other screens.

#include <QString>
#include <optional>

#include "reports/stock_sales_queries.h"

namespace tarvento::reports {

enum class Huokuan { UnpaidPurchases, UnpaidSales };  // "进货未付款" / "出货未收款"

struct HuokuanResult {
    ReportRows rows;
    QString qian_huokuan_zonge;  // exact sum of the listed lines' 数量 x price, in cents
};

// Every unpaid line, or (unit given) those whose 单位 / 销售商 equals the trimmed unit exactly.
HuokuanResult huokuan_chaxun(Huokuan kind, const std::optional<QString>& unit);

struct YunfeiResult {
    ReportRows rows;
    QString yunfei_ze;  // what T_yunfei_ze shows after the query
};

// Freight dated from the start day to the end day, both included. Both dates must be given (the
// screen tells the user otherwise).
YunfeiResult yunfei_chaxun(const QString& startDate, const QString& endDate);

}  // namespace tarvento::reports
