/*
 * The column sets of the reports list, each built once on its first call and handed out by
 * reference. Headers and widths pair up by index, so a set's two lists must stay the same length
 * when a column is added or removed.
 */
#include "reports/report_columns.h"

namespace tarvento::reports {

// Five columns: the row's position, then the four stock summary cells that the stock rows carry.
const ReportColumns& kucunColumns() {
    static const ReportColumns c{{"序号", "货品编码", "货品名称", "库存数量", "库存均价"},
                                 {900, 1800, 1500, 1500, 1500}};
    return c;
}

const ReportColumns& xiaoshouColumns() {
    static const ReportColumns c{
        {"序号", "货品编码", "货品名称", "库存均价", "销售价", "销售数量", "销售日期", "销售商", "货款"},
        {900, 900, 1200, 900, 900, 1200, 1200, 1200, 1000}};
    return c;
}

const ReportColumns& huokuanColumns() {
    // Unpaid sales keep these headers: "进货日期" then holds the sale date and "单位" the dealer.
    static const ReportColumns c{{"序号", "货品编码", "货品名称", "价格", "数量", "进货日期", "单位", "货款"},
                                 {900, 1300, 1500, 1000, 1000, 1000, 1500, 900}};
    return c;
}

const ReportColumns& yunfeiColumns() {
    static const ReportColumns c{{"序号", "运费", "日期"}, {2000, 2000, 3000}};
    return c;
}

const ReportColumns& xssColumns() {
    static const ReportColumns c{
        {"排名", "销售商", "销售数量", "销售利润", "货款已付金额", "货款未付金额", "销售商基本资料"},
        {900, 1200, 1200, 900, 1400, 1400, 3800}};
    return c;
}

}  // namespace tarvento::reports
