#pragma once
// The fixed queries the screens re-open the shared record sets with. Run-time texts are bound.

#include "store/query.h"

namespace tarvento::queries {

// 货品总汇
Query zonghuiByCode();                           // order by 编码 asc
Query zonghuiByName();                           // order by 名称 asc
Query zonghuiBySoldDesc();                       // order by 销售量 desc
Query zonghuiByStockAsc();                       // order by 库存量 asc
Query zonghuiModelLike(const QString& keyword);  // 车型 like '%keyword%' (% and _ act as wildcards)
Query zonghuiModelLikeOrPinyin(const QString& keyword);  // the same, or keyword in 车型's pinyin keys
Query zonghuiCodeIs(const QString& code);        // 编码 = code

// 供应商信息
Query danweiByUnit();  // order by 单位 asc

// 货品入库 / 货品出库
Query rukuUnpaid();                                           // 货款 = '未付款'
Query chukuUnpaid();                                          // 货款 = '未付款'
Query chukuUnpaidOfDealerByPriceDesc(const QString& dealer);  // unpaid lines of one dealer, dearest first
Query chukuBySaleDate();                                      // order by 销售日期 asc

// 销售商
Query xssByUnpaidDesc();               // order by 货款未付金额 desc
Query xssBySoldDesc();                 // order by 销售数量 desc
Query xssByProfitDesc();               // order by 销售利润 desc
Query xssNameIs(const QString& name);  // 销售商 = name

// 运费
Query yunfeiFrom(const QString& date);  // 日期 >= date

}  // namespace tarvento::queries
