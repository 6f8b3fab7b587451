#include "reports/stock_sales_queries.h"

#include "common/pinyin.h"
#include "reports/record_walk.h"
#include "reports/shown_number.h"
#include "store/store.h"

namespace tarvento::reports {
namespace {

const QString kCode = QStringLiteral("编码");
const QString kName = QStringLiteral("名称");
const QString kStock = QStringLiteral("库存量");
const QString kAvgCost = QStringLiteral("库存均价");
const QString kPrice = QStringLiteral("销售价");
const QString kQuantity = QStringLiteral("数量");
const QString kSaleDate = QStringLiteral("销售日期");
const QString kDealer = QStringLiteral("销售商");
const QString kPayment = QStringLiteral("货款");

void resetStock() {
    reportTotals().stock = StockTotals{};
}
void resetSales() {
    reportTotals().sales = SalesTotals{};
}

void addStockRow(RecordSet& rs, int position, ReportRows& rows) {
    const QString stock = rs.text(kStock);
    const QString avgCost = rs.text(kAvgCost);
    rows.push_back({QString::number(position), rs.text(kCode), rs.text(kName), stock, avgCost});

    StockTotals& t = reportTotals().stock;
    t.kucun_zongshu.add(rs.number(kStock));
    t.kucun_zongjia = shownValue(t.kucun_zongjia + shownValue(leadingNumber(stock) * leadingNumber(avgCost)));
}

void addSalesRow(RecordSet& rs, int position, ReportRows& rows) {
    rows.push_back({QString::number(position), rs.text(kCode), rs.text(kName), rs.text(kAvgCost),
                    rs.text(kPrice), rs.text(kQuantity), rs.text(kSaleDate), rs.text(kDealer),
                    rs.text(kPayment)});

    const double quantity = rs.number(kQuantity);
    const double price = rs.number(kPrice);
    SalesTotals& t = reportTotals().sales;
    t.xiaoshou_zonge.add(shownValue(quantity * price));
    t.xiaoshou_lirun = shownValue(t.xiaoshou_lirun + quantity * (price - rs.number(kAvgCost)));
    t.xiaoshou_zongshu.add(quantity);
}

// One contains-pass: a box takes part only when its text is not empty. A name box also finds by
// pinyin; a code box matches its text only.
template <class AddRow>
void containsPass(RecordSet& rs, const QString& column, const QString& search, NameSearch::Widening widening,
                  ReportRows& rows, AddRow addRow) {
    if (search.isEmpty()) return;
    const NameSearch wanted(search.trimmed(), Qt::CaseSensitive, widening);
    walkRecords(rs, [&](int position) {
        if (wanted.matches(rs.text(column))) addRow(rs, position, rows);
    });
}

}  // namespace

ReportTotals& reportTotals() {
    static ReportTotals totals;
    return totals;
}

ReportRows kucun_all() {
    resetStock();
    RecordSet& rs = store().rs_zonghui();
    ReportRows rows;
    rows.reserve(rs.recordCount());
    walkRecords(rs, [&](int position) { addStockRow(rs, position, rows); });
    return rows;
}

ReportRows kucun_chaxun(const QString& codeSearch, const QString& nameSearch) {
    resetStock();
    RecordSet& rs = store().rs_zonghui();
    ReportRows rows;
    containsPass(rs, kCode, codeSearch, NameSearch::Exactly, rows, addStockRow);
    containsPass(rs, kName, nameSearch, NameSearch::AlsoPinyin, rows, addStockRow);
    return rows;
}

ReportRows xiaoshou_all() {
    resetSales();
    RecordSet& rs = store().rs_chuku();
    ReportRows rows;
    rows.reserve(rs.recordCount());
    walkRecords(rs, [&](int position) { addSalesRow(rs, position, rows); });
    return rows;
}

ReportRows xiaoshou_chaxun(const QString& codeSearch, const QString& dealerSearch) {
    resetSales();
    RecordSet& rs = store().rs_chuku();
    ReportRows rows;
    containsPass(rs, kCode, codeSearch, NameSearch::Exactly, rows, addSalesRow);
    containsPass(rs, kDealer, dealerSearch, NameSearch::AlsoPinyin, rows, addSalesRow);
    return rows;
}

ReportRows xiaoshou_riqi_chaxun(const QString& startDate, const QString& endDate) {
    resetSales();
    RecordSet& rs = store().rs_chuku();
    ReportRows rows;
    DayReader days;
    const std::optional<qint64> start = days.day(startDate.trimmed());
    const std::optional<qint64> end = days.day(endDate.trimmed());
    if (!start || !end) return rows;  // nothing lies between unreadable dates
    walkRecords(rs, [&](int position) {
        const std::optional<qint64> sold = days.day(rs.text(kSaleDate));
        if (sold && *sold >= *start && *sold <= *end) addSalesRow(rs, position, rows);
    });
    return rows;
}

TotalsDisplay baobiao_tongji_xianshi(const QString& kind) {
    const ReportTotals& t = reportTotals();
    if (kind == QStringLiteral("zonghui"))
        return {QStringLiteral("库存货品总数："), t.stock.kucun_zongshu.text(),
                QStringLiteral("库存价值总量："), numberText(t.stock.kucun_zongjia)};
    return {QStringLiteral("销售货品总数："), t.sales.xiaoshou_zongshu.text(),
            QStringLiteral("销售总额/利润："),
            t.sales.xiaoshou_zonge.text() + u'/' + numberText(t.sales.xiaoshou_lirun)};
}

}  // namespace tarvento::reports
