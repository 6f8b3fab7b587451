#pragma once
// The dealer ranking and the dealer name search of the reports screen, over the dealer table.

#include <QString>

#include "reports/stock_sales_queries.h"

namespace tarvento::reports {

enum class Ranking { ByQuantity, ByProfit };  // "销售量排行" / "利润排行"

// Re-opens rs_xss ranked, largest first, and lists every dealer with its rank (ties take
// consecutive ranks). The dealer set is left in that order for every later pass.
ReportRows xss_paiming(Ranking by);

// The dealers whose 销售商 contains the trimmed name, or has it in its pinyin keys when it is typed
// as pinyin, in the dealer set's current order, with an empty rank. Nothing is listed without a
// name, without the option "按销售商来查询" chosen, or over an empty dealer set.
ReportRows xss_mingzi_chaxun(const QString& name, bool byNameChosen);

}  // namespace tarvento::reports
