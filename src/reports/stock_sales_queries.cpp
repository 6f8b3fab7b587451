#include "reports/stock_sales_queries.h"

#include <cmath>
#include <cstdlib>

#include "common/pinyin.h"
#include "reports/record_walk.h"
#include "reports/shown_number.h"
#include "store/columns.h"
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

// The leading number of a cell's listed text, without making the text where its value tells it: a
// whole number below 10^15 reads back as itself, a fraction in general form (no exponent) as its
// 15-digit value.
double listedNumber(const RecordSet& rs, int index, int column) {
    const QVariant v = rs.valueAt(index, column);
    if (v.typeId() == QMetaType::LongLong && std::llabs(v.toLongLong()) < 1000000000000000LL)
        return double(v.toLongLong());
    if (v.typeId() == QMetaType::Double) {
        const double d = std::fabs(v.toDouble());
        if (d >= 1e-4 && d < 1e15) return shownValue(v.toDouble());
    }
    return leadingNumber(rs.textAt(index, column));
}

// The cells of the current record as the list shows them, straight from the record set's columns.
template <Table T>
void addCells(const RecordSet& rs, int position, std::initializer_list<Column<T>> columns, ReportRows& rows) {
    const int index = position - 1;  // a walk stands on each position in turn
    rows.addWhole(position);
    for (Column<T> c : columns) rs.appendCellTo(rows, index, c.index);
    rows.endRow();
}

void addStockRow(RecordSet& rs, int position, ReportRows& rows) {
    addCells(rs, position, {zonghui::code, zonghui::name, zonghui::stock, zonghui::avgCost}, rows);

    // The value counts the stock and cost as the list shows them (the leading numbers of their texts).
    const int index = position - 1;
    StockTotals& t = reportTotals().stock;
    t.kucun_zongshu.add(rs.numberAt(index, zonghui::stock.index));
    t.kucun_zongjia.add(listedNumber(rs, index, zonghui::stock.index) *
                        listedNumber(rs, index, zonghui::avgCost.index));
}

void addSalesRow(RecordSet& rs, int position, ReportRows& rows) {
    addCells(rs, position,
             {chuku::code, chuku::name, chuku::avgCost, chuku::price, chuku::quantity, chuku::saleDate,
              chuku::dealer, chuku::payment},
             rows);

    const int index = position - 1;
    const double quantity = rs.numberAt(index, chuku::quantity.index);
    const double price = rs.numberAt(index, chuku::price.index);
    SalesTotals& t = reportTotals().sales;
    t.xiaoshou_zonge.add(quantity * price);
    t.xiaoshou_lirun.add(quantity * (price - rs.numberAt(index, chuku::avgCost.index)));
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
    rows.reserve(rs.recordCount(), 5);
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
    rows.reserve(rs.recordCount(), 9);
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
                QStringLiteral("库存价值总量："), t.stock.kucun_zongjia.text()};
    return {QStringLiteral("销售货品总数："), t.sales.xiaoshou_zongshu.text(),
            QStringLiteral("销售总额/利润："),
            t.sales.xiaoshou_zonge.text() + u'/' + t.sales.xiaoshou_lirun.text()};
}

}  // namespace tarvento::reports
