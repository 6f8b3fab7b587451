#include "mainscreen/dashboard_stats.h"

#include <QHash>
#include <optional>

#include "common/numbers.h"
#include "common/pump.h"
#include "common/seams.h"
#include "store/store.h"

namespace tarvento {

namespace {

struct SalesWindow {
    int days;
    QString prefix;
};

const std::array<SalesWindow, 3>& salesWindows() {
    static const std::array<SalesWindow, 3> windows = {{{0, QStringLiteral("今天销售总额：")},
                                                        {7, QStringLiteral("7 天销售总额：")},
                                                        {30, QStringLiteral("30天销售总额：")}}};
    return windows;
}

// Days from a stored date to today; a book holds few distinct dates, so each is read once.
class DaysToToday {
public:
    explicit DaysToToday(const QDate& today) : today_(today) {}
    std::optional<qint64> of(const QVariant& stored) {
        const QString text = stored.toString();
        // Books are mostly written day by day, so a record usually has the date of the one before.
        if (text == lastText_) return lastDays_;
        const auto found = cache_.constFind(text);
        std::optional<qint64> days;
        if (found != cache_.constEnd()) {
            days = found.value();
        } else {
            const QDate date = dateFromText(text);
            // A date that cannot be read counts in no window.
            if (date.isValid()) days = date.daysTo(today_);
            cache_.insert(text, days);
        }
        lastText_ = text;
        lastDays_ = days;
        return days;
    }

private:
    QDate today_;
    QString lastText_;
    std::optional<qint64> lastDays_;
    QHash<QString, std::optional<qint64>> cache_;
};

}  // namespace

std::array<QString, 3> xiaoshou_tongji() {
    std::array<QString, 3> captions;
    RecordSet& chuku = store().rs_chuku();
    if (chuku.recordCount() == 0) {
        for (size_t w = 0; w < captions.size(); ++w)
            captions[w] = salesWindows()[w].prefix + QStringLiteral("0--利润：0元");
        return captions;
    }
    DaysToToday days(today());
    std::array<double, 3> amount{}, profit{}, freight{};

    // One pass serves all three windows: each record is tested against every window in turn, which
    // gives the same sums as a pass per window at a third of the cost.
    const int dateCol = chuku.columnIndex(QStringLiteral("销售日期"));
    const int qtyCol = chuku.columnIndex(QStringLiteral("数量"));
    const int priceCol = chuku.columnIndex(QStringLiteral("销售价"));
    const int costCol = chuku.columnIndex(QStringLiteral("库存均价"));
    int row = 0;
    for (chuku.moveFirst(); !chuku.eof(); chuku.moveNext(), ++row) {
        const std::optional<qint64> d = days.of(chuku.valueAt(row, dateCol));
        if (d && *d <= salesWindows()[2].days) {
            const double qty = leadingNumber(chuku.valueAt(row, qtyCol));
            const double price = leadingNumber(chuku.valueAt(row, priceCol));
            const double cost = leadingNumber(chuku.valueAt(row, costCol));
            const double lineProfit = qty * (price - cost);
            // The line amount counts as it would be written out: general form, 15 digits.
            const double lineAmount = leadingNumber(numberText(qty * price));
            for (size_t w = 0; w < 3; ++w) {
                if (*d <= salesWindows()[w].days) {
                    profit[w] += lineProfit;
                    amount[w] += lineAmount;
                }
            }
        }
        pump();
    }

    RecordSet& yunfei = store().rs_yunfei();
    if (yunfei.recordCount() > 0) {
        const int fDateCol = yunfei.columnIndex(QStringLiteral("日期"));
        const int fAmountCol = yunfei.columnIndex(QStringLiteral("运费"));
        row = 0;
        for (yunfei.moveFirst(); !yunfei.eof(); yunfei.moveNext(), ++row) {
            const std::optional<qint64> d = days.of(yunfei.valueAt(row, fDateCol));
            if (d) {
                const double value = leadingNumber(yunfei.valueAt(row, fAmountCol));
                for (size_t w = 0; w < 3; ++w)
                    if (*d <= salesWindows()[w].days) freight[w] += value;
            }
            pump();
        }
    }

    for (size_t w = 0; w < captions.size(); ++w)
        captions[w] = salesWindows()[w].prefix + numberText(amount[w]) + QStringLiteral("-利润(扣除运费)：") +
                      numberText(profit[w] - freight[w]) + QStringLiteral("元");
    return captions;
}

std::array<QString, 2> kucun_tongji() {
    RecordSet& zonghui = store().rs_zonghui();
    if (zonghui.recordCount() == 0) return {QStringLiteral("库存总数量：0件"), QStringLiteral("库存总价值：0元")};
    const int qtyCol = zonghui.columnIndex(QStringLiteral("库存量"));
    const int costCol = zonghui.columnIndex(QStringLiteral("库存均价"));
    double quantity = 0, value = 0;
    int row = 0;
    for (zonghui.moveFirst(); !zonghui.eof(); zonghui.moveNext(), ++row) {
        const double q = leadingNumber(zonghui.valueAt(row, qtyCol));
        const double p = leadingNumber(zonghui.valueAt(row, costCol));
        quantity += q;
        value += q * p;
        pump();
    }
    return {QStringLiteral("库存总数量：") + numberText(quantity) + QStringLiteral("件"),
            QStringLiteral("库存总价值：") + numberText(value) + QStringLiteral("元")};
}

}  // namespace tarvento
