#pragma once
// The main screen's figures (module 主界面销售库存数据统计): sales amount and profit less freight of
// today, the last 7 and the last 30 days, and the stock totals. Each returns the labels' captions.

#include <QString>
#include <array>

namespace tarvento {

// Captions of L_zhujiemian_xs_1, L_zhujiemian_xs_7, L_zhujiemian_xs_30, in that order.
std::array<QString, 3> xiaoshou_tongji();

// Captions of L_zhujiemian_kc_sl and L_zhujiemian_kc_ze.
std::array<QString, 2> kucun_tongji();

}  // namespace tarvento
