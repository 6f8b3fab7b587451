#pragma once
// The sales-trend screen Fqushi: the chart of the sales amount and the profit by day or by month,
// opened from the main screen's and the reports screen's menu item 销售趋势.

namespace tarvento {
void registerTrendScreen();
}
