#pragma once
// The column sets of the reports list baobiao_lv: headers and widths in twips, one set per kind of
// answer. The screen sets the list up from these before each query.

#include <QStringList>
#include <vector>

namespace tarvento::reports {

struct ReportColumns {
    QStringList headers;
    std::vector<int> widthsTwips;
};

const ReportColumns& kucunColumns();     // stock summary rows
const ReportColumns& xiaoshouColumns();  // sold lines
const ReportColumns& huokuanColumns();   // unpaid purchases and unpaid sales share one header set
const ReportColumns& yunfeiColumns();    // freight
const ReportColumns& xssColumns();       // dealer ranking and dealer search

}  // namespace tarvento::reports
