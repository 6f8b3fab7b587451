/*
 * Sums the sold lines and the freight per stored date, read straight from the engine by SQL.
 * salesByDay and freightByDay each give byDay a table, a date column and a function that adds one
 * line. byDay runs one query over the date column and groups the rows by their date text. It
 * returns the dates on or after since first, then those that sort before "0", each group in text
 * order.
 */
#include "mainscreen/day_sums.h"

#include <map>

#include "common/numbers.h"
#include "store/engine.h"
#include "store/schema.h"
#include "store/statement.h"
#include "store/store.h"

namespace tarvento {

namespace {

// A stored value as the books read it: a number as it is, a text by its leading number.
double bookNumber(const EngineRow& row, int column) {
    // Integers and reals are taken as stored, and text goes through leadingNumber, so "12件" counts
    // as 12. Any other cell type counts as 0.
    switch (row.type(column)) {
        case CellType::Integer:
            return static_cast<double>(row.integer(column));
        case CellType::Real:
            return row.real(column);
        case CellType::Text: {
            const std::string_view text = row.utf8(column);
            return leadingNumber(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        }
        default:
            return 0;
    }
}

// The lines of two ranges of the date index (the days from `since` on, and the texts that begin with
// a blank), summed per stored date; `add` sums one line into its day.
std::vector<DaySum> byDay(Table table, const QString& dateColumn, const QString& since,
                          const std::function<void(const EngineRow&, DaySum&)>& add) {
    Store& s = store();
    if (!s.connectionOpen(table))
        throw StoreError(tableDef(table).connectionName + QStringLiteral(" is closed"));
    const TableDef& def = tableDef(table);
    const int date = rowColumnOf(def, dateColumn);
    std::map<QString, DaySum> fromSince, blankFirst;
    const QString column = quoted(dateColumn);
    // One query covers two ranges of the date column: texts sorting at or after since, and texts
    // sorting before "0", such as those beginning with a blank. since is bound as a parameter.
    s.engine().selectRows(def, Query{column + QStringLiteral(" >= ? or ") + column + QStringLiteral(" < '0'"), {since}, {}},
                          [&](const EngineRow& row) {
                              // Rows whose date is not stored as text are skipped, since each day
                              // is keyed by its text.
                              if (row.type(date) != CellType::Text) return;
                              const std::string_view text = row.utf8(date);
                              const QString day = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
                              // The same comparison as the query's first range splits the rows
                              // between the two maps. std::map keeps each map sorted by date text
                              // and creates one DaySum per distinct text the first time it is
                              // seen.
                              DaySum& sum = (day >= since ? fromSince : blankFirst)[day];
                              sum.date = day;
                              add(row, sum);
                          });
    std::vector<DaySum> days;
    for (auto* part : {&fromSince, &blankFirst})
        for (auto& [day, sum] : *part) days.push_back(std::move(sum));
    return days;
}

}  // namespace

std::vector<DaySum> salesByDay(const QString& since) {
    const TableDef& def = tableDef(Table::Chuku);
    const int quantity = rowColumnOf(def, QStringLiteral("数量")), price = rowColumnOf(def, QStringLiteral("销售价")),
              cost = rowColumnOf(def, QStringLiteral("库存均价"));
    return byDay(Table::Chuku, QStringLiteral("销售日期"), since, [=](const EngineRow& row, DaySum& sum) {
        const double q = bookNumber(row, quantity), p = bookNumber(row, price);
        // Each line is converted to cents on its own before it is added to its day. Profit uses
        // the same quantity and price as the amount, less the line's 库存均价.
        sum.amount += centsOf(q * p);
        sum.profit += centsOf(q * (p - bookNumber(row, cost)));
    });
}

std::vector<DaySum> freightByDay(const QString& since) {
    const int freight = rowColumnOf(tableDef(Table::Yunfei), QStringLiteral("运费"));
    return byDay(Table::Yunfei, QStringLiteral("日期"), since,
                 [=](const EngineRow& row, DaySum& sum) { sum.amount += centsOf(bookNumber(row, freight)); });
}

}  // namespace tarvento
