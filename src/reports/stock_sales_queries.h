#pragma once
// The stock and sales queries of the reports screen (module 报表管理函数区): full passes over the
// shared stock summary and sold-goods book in the order they currently stand, with their totals.

#include <QString>
#include <QStringList>
#include <vector>

#include "common/cent_total.h"
#include "common/text_rows.h"

namespace tarvento::reports {

using ReportRows = TextRows;  // one list of cell texts per row, in list order

// The report totals, kept for the whole run. A query resets only its own family. Each is the exact
// sum of its listed lines in cents, so it matches the sum of the same list's export to the cent.
struct StockTotals {
    CentTotal kucun_zongshu;  // sum of 库存量
    CentTotal kucun_zongjia;  // stock value: 库存量 x 库存均价 per line
};
struct SalesTotals {
    CentTotal xiaoshou_zongshu;  // sum of 数量
    CentTotal xiaoshou_zonge;    // sales amount: 数量 x 销售价 per line
    CentTotal xiaoshou_lirun;    // profit: 数量 x (销售价 - 库存均价) per line
};
struct ReportTotals {
    StockTotals stock;
    SalesTotals sales;
};
ReportTotals& reportTotals();

// Stock summary: every record, or those whose 编码 contains the code search and then those whose
// 名称 contains the name search (each box takes part only when not empty; a record matching both
// is listed twice). The name search also finds by pinyin when typed as pinyin (common/pinyin.h).
ReportRows kucun_all();
ReportRows kucun_chaxun(const QString& codeSearch, const QString& nameSearch);

// Sold-goods book: every line, or by 编码 and then by 销售商 as above (the dealer search also by
// pinyin), or the lines sold from the start day to the end day, both included.
ReportRows xiaoshou_all();
ReportRows xiaoshou_chaxun(const QString& codeSearch, const QString& dealerSearch);
ReportRows xiaoshou_riqi_chaxun(const QString& startDate, const QString& endDate);

// What the statistics panel shows (baobiao_tongji_xianshi): kind "zonghui" the stock totals, any
// other kind the sales totals.
struct TotalsDisplay {
    QString l1Caption;
    QString shuliang;  // T_baobiao_xs_shuliang
    QString l2Caption;
    QString maiqian;  // T_baobiao_xs_maiqian
};
TotalsDisplay baobiao_tongji_xianshi(const QString& kind);

}  // namespace tarvento::reports
