#include "reports/payment_freight_queries.h"

#include "common/cent_total.h"
#include "reports/record_walk.h"
#include "store/queries.h"
#include "store/store.h"

namespace tarvento::reports {
namespace {

// Runs a pass over a record set re-opened on a filter, and puts the set back on its whole table
// afterwards whatever happened, so no other screen is left looking at the filtered rows.
template <class Pass>
void overFiltered(RecordSet& rs, const Query& filter, Pass&& pass) {
    try {
        rs.open(filter);
        pass();
    } catch (...) {
        try {
            rs.openStartup();
        } catch (...) {
        }
        throw;
    }
    rs.openStartup();
}

// The pass over the unpaid lines of a book, visit(position in the unpaid set). Normally the book is
// re-opened on the unpaid filter and then on its whole table again. When it already stands on its
// whole table in table order with its rows current, it holds the unpaid lines in exactly the order
// and with the positions the filter would give, and re-opening would load the same rows again: so
// they are picked out in place (half a million sold lines take most of a second to load, twice).
// Either way the book ends on its whole table at its first record.
template <class Visit>
void overUnpaid(RecordSet& rs, const Query& unpaidFilter, Visit&& visit) {
    if (rs.isOpen() && rs.isStartupQuery() && rs.rowsCurrent()) {
        const QString payment = QStringLiteral("货款");
        const QString unpaid = QStringLiteral("未付款");
        const int paymentColumn = rs.columnIndex(payment);
        int position = 0;
        walkRecords(rs, [&](int at) {
            if (rs.textAt(at - 1, paymentColumn) == unpaid) visit(++position);
        });
        rs.moveFirst();
        return;
    }
    overFiltered(rs, unpaidFilter, [&] { walkRecords(rs, visit); });
}

}  // namespace

HuokuanResult huokuan_chaxun(Huokuan kind, const std::optional<QString>& unit) {
    const bool purchases = kind == Huokuan::UnpaidPurchases;
    RecordSet& rs = purchases ? store().rs_ruku() : store().rs_chuku();
    const QString unitColumn = purchases ? QStringLiteral("单位") : QStringLiteral("销售商");
    const QString priceColumn = purchases ? QStringLiteral("进货价") : QStringLiteral("销售价");
    const QString dateColumn = purchases ? QStringLiteral("进货日期") : QStringLiteral("销售日期");
    const std::optional<QString> wanted = unit ? std::optional<QString>(unit->trimmed()) : std::nullopt;

    HuokuanResult result;
    CentTotal total;
    // The listed columns in order, resolved once; the cells go to the list without being copied.
    const int unitAt = rs.columnIndex(unitColumn), priceAt = rs.columnIndex(priceColumn),
              quantityAt = rs.columnIndex(QStringLiteral("数量"));
    const int listed[] = {rs.columnIndex(QStringLiteral("编码")),
                          rs.columnIndex(QStringLiteral("名称")),
                          priceAt,
                          quantityAt,
                          rs.columnIndex(dateColumn),
                          unitAt,
                          rs.columnIndex(QStringLiteral("货款"))};
    overUnpaid(rs, purchases ? queries::rukuUnpaid() : queries::chukuUnpaid(), [&](int position) {
        const int index = rs.absolutePosition() - 1;  // the walk stands on the record
        if (wanted && rs.textAt(index, unitAt) != *wanted) return;
        result.rows.addWhole(position);
        for (int column : listed) rs.appendCellTo(result.rows, index, column);
        result.rows.endRow();
        total.add(rs.numberAt(index, quantityAt) * rs.numberAt(index, priceAt));
    });
    result.qian_huokuan_zonge = total.text();
    return result;
}

YunfeiResult yunfei_chaxun(const QString& startDate, const QString& endDate) {
    RecordSet& rs = store().rs_yunfei();
    const QString dateColumn = QStringLiteral("日期");
    const QString freightColumn = QStringLiteral("运费");
    DayReader days;
    const QString start = startDate.trimmed();
    const QDate startDay = dateFromText(start);
    // Dates are stored as yyyy-mm-dd texts, which compare in day order.
    const QString from = startDay.isValid() ? dateText(startDay) : start;
    const std::optional<qint64> end = days.day(endDate.trimmed());

    YunfeiResult result;
    result.yunfei_ze = QStringLiteral("0");
    overFiltered(rs, queries::yunfeiFrom(from), [&] {
        if (rs.recordCount() == 0) return;  // the total keeps its "0"
        std::optional<CentTotal> sum;       // stays empty when no record falls in the range
        walkRecords(rs, [&](int position) {
            const QString dated = rs.text(dateColumn);
            const std::optional<qint64> day = days.day(dated);
            if (!day || !end || *day > *end) return;
            const QString freight = rs.text(freightColumn);
            result.rows.push_back({QString::number(position), freight, dated});
            if (!sum) sum.emplace();
            sum->add(leadingNumber(freight));
        });
        result.yunfei_ze = sum ? sum->text() : QString();
    });
    return result;
}

}  // namespace tarvento::reports
