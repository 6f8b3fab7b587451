#include "mainscreen/day_sums.h"

#include <sqlite3.h>

#include <cstring>

#include "common/numbers.h"
#include "store/schema.h"
#include "store/statement.h"
#include "store/store.h"

namespace tarvento {

namespace {

// A stored value as the books read it: a number as it is, a text by its leading number.
double bookNumber(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return leadingNumber(QString::fromUtf8(text, sqlite3_value_bytes(v)));
        }
        default:
            return 0;
    }
}

void bookNumberFunction(sqlite3_context* context, int, sqlite3_value** args) {
    sqlite3_result_double(context, bookNumber(args[0]));
}

// tarvento_cents(x): the exact sum of the lines' cents, as 16 bytes (wider than SQLite's integers).
// SQLite's aggregate memory is aligned for 8-byte values only, so the sum is copied in and out.
void centsStep(sqlite3_context* context, int, sqlite3_value** args) {
    void* kept = sqlite3_aggregate_context(context, sizeof(Cents));
    if (!kept) return;
    Cents sum;
    std::memcpy(&sum, kept, sizeof sum);  // zeroed by SQLite at the first row
    sum += centsOf(sqlite3_value_double(args[0]));
    std::memcpy(kept, &sum, sizeof sum);
}

void centsFinal(sqlite3_context* context) {
    Cents sum = 0;
    if (void* kept = sqlite3_aggregate_context(context, 0)) std::memcpy(&sum, kept, sizeof sum);
    sqlite3_result_blob(context, &sum, sizeof sum, SQLITE_TRANSIENT);
}

void registerFunctions(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "tarvento_book_number", 1, flags, nullptr, bookNumberFunction, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(db, "tarvento_cents", 1, flags, nullptr, nullptr, centsStep, centsFinal,
                               nullptr);
}

Cents centsColumn(const Statement& st, int column) {
    Cents sum = 0;
    if (sqlite3_column_bytes(st.raw(), column) == int(sizeof sum))
        std::memcpy(&sum, sqlite3_column_blob(st.raw(), column), sizeof sum);
    return sum;
}

// Two ranges of the date index: the days from `since` on, and the texts that begin with a blank.
std::vector<DaySum> byDay(Table table, const QString& dateColumn, const QString& sums, const QString& since) {
    Store& s = store();
    if (!s.connectionOpen(table))
        throw StoreError(tableDef(table).connectionName + QStringLiteral(" is closed"));
    registerFunctions(s.handle());
    const QString from = quoted(tableDef(table).schemaName) + u'.' + quoted(tableDef(table).tableName);
    const QString date = quoted(dateColumn);
    Statement st(s.handle(), QStringLiteral("select %1, %2 from %3 where %1 >= ?1 group by %1 union all "
                                            "select %1, %2 from %3 where %1 < '0' group by %1")
                                 .arg(date, sums, from));
    st.bind(1, since);
    std::vector<DaySum> days;
    const int columns = sqlite3_column_count(st.raw());
    while (st.step()) {
        DaySum d;
        d.date = st.column(0).toString();
        d.amount = centsColumn(st, 1);
        if (columns > 2) d.profit = centsColumn(st, 2);
        days.push_back(std::move(d));
    }
    return days;
}

}  // namespace

std::vector<DaySum> salesByDay(const QString& since) {
    return byDay(Table::Chuku, QStringLiteral("销售日期"),
                 QStringLiteral("tarvento_cents(tarvento_book_number(数量) * tarvento_book_number(销售价)), "
                                "tarvento_cents(tarvento_book_number(数量) * (tarvento_book_number(销售价) - "
                                "tarvento_book_number(库存均价)))"),
                 since);
}

std::vector<DaySum> freightByDay(const QString& since) {
    return byDay(Table::Yunfei, QStringLiteral("日期"),
                 QStringLiteral("tarvento_cents(tarvento_book_number(运费))"), since);
}

}  // namespace tarvento
