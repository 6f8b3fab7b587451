#include "trend/sales_trend.h"

#include <sqlite3.h>

#include <QHash>

#include "common/numbers.h"
#include "common/seams.h"
#include "reports/shown_number.h"
#include "store/schema.h"
#include "store/statement.h"
#include "store/store.h"

namespace tarvento {

namespace {

// A stored value as the books read it: a number as it is, a text by its leading number.
void bookNumber(sqlite3_context* context, int, sqlite3_value** args) {
    sqlite3_value* v = args[0];
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            sqlite3_result_double(context, sqlite3_value_double(v));
            return;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
            sqlite3_result_double(context, leadingNumber(QString::fromUtf8(text, sqlite3_value_bytes(v))));
            return;
        }
        default:
            sqlite3_result_double(context, 0);
    }
}

// A line amount as the main screen adds it: the value its number text reads back as.
void shownNumber(sqlite3_context* context, int, sqlite3_value** args) {
    sqlite3_result_double(context, reports::shownValue(sqlite3_value_double(args[0])));
}

void registerFunctions(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "tarvento_book_number", 1, flags, nullptr, bookNumber, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "tarvento_shown_number", 1, flags, nullptr, shownNumber, nullptr, nullptr,
                               nullptr);
}

QString tableName(Table t) {
    return quoted(tableDef(t).schemaName) + u'.' + quoted(tableDef(t).tableName);
}

// Dates in the stored yyyy-mm-dd form that sort before the first day cannot count, and SQL skips
// them; any other text (another form, blanks) is read by the program's own date rule below.
const char* const kRecentOrOtherForm =
    " where %1 >= ?1 or %1 not glob '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' group by %1";

struct Buckets {
    std::vector<TrendPoint> points;
    TrendSpan span;
    QDate first, last;
    // The point a stored date falls in, or -1.
    int indexOf(const QString& stored) const {
        const QDate d = dateFromText(stored);
        if (!d.isValid() || d < first || d > last) return -1;
        if (span == TrendSpan::Days30) return static_cast<int>(first.daysTo(d));
        return (d.year() - first.year()) * 12 + d.month() - first.month();
    }
};

Buckets emptyPoints(TrendSpan span) {
    Buckets b;
    b.span = span;
    b.last = today();
    if (span == TrendSpan::Days30) {
        b.first = b.last.addDays(-29);
        for (QDate d = b.first; d <= b.last; d = d.addDays(1))
            b.points.push_back({d, d.toString(QStringLiteral("MM-dd"))});
    } else {
        b.first = QDate(b.last.year(), b.last.month(), 1).addMonths(-11);
        for (QDate d = b.first; d <= b.last; d = d.addMonths(1))
            b.points.push_back({d, d.toString(QStringLiteral("yyyy-MM"))});
    }
    return b;
}

}  // namespace

std::vector<TrendPoint> salesTrend(TrendSpan span) {
    Buckets b = emptyPoints(span);
    Store& s = store();
    if (!s.connectionOpen(Table::Chuku) || !s.connectionOpen(Table::Yunfei))
        throw StoreError(QStringLiteral("销售或运费数据文件没有打开"));
    sqlite3* db = s.handle();
    registerFunctions(db);
    const QString firstText = dateText(b.first);

    Statement sales(db, QStringLiteral("select 销售日期, "
                                       "sum(tarvento_shown_number(tarvento_book_number(数量) * "
                                       "tarvento_book_number(销售价))), "
                                       "sum(tarvento_book_number(数量) * (tarvento_book_number(销售价) - "
                                       "tarvento_book_number(库存均价))) from ") +
                            tableName(Table::Chuku) +
                            QString::fromLatin1(kRecentOrOtherForm).arg("销售日期"));
    sales.bind(1, firstText);
    while (sales.step()) {
        const int i = b.indexOf(sales.column(0).toString());
        if (i < 0) continue;
        b.points[i].amount += sales.column(1).toDouble();
        b.points[i].profit += sales.column(2).toDouble();
    }

    Statement freight(db, QStringLiteral("select 日期, sum(tarvento_book_number(运费)) from ") +
                              tableName(Table::Yunfei) + QString::fromLatin1(kRecentOrOtherForm).arg("日期"));
    freight.bind(1, firstText);
    while (freight.step()) {
        const int i = b.indexOf(freight.column(0).toString());
        if (i >= 0) b.points[i].profit -= freight.column(1).toDouble();
    }
    return b.points;
}

}  // namespace tarvento
