/*
 * Checks for runs where several seats share the books. Settings come from the environment, falling
 * back when unset or not positive. The session wait polls the server until only the test's own
 * connection is left. The totals check rebuilds each article's stock and sales and each dealer's
 * pieces and amount from the receipt and sold lines, and compares them with the summary and dealer
 * rows. The basket check requires ten rows per seat and lets a predicate judge each line that does
 * not hold a free code.
 */
#include "seat_run_support.h"

#include <gtest/gtest.h>

#include <QThread>
#include <map>

#include "common/cent_total.h"
#include "sales/basket.h"
#include "store/pg_connection.h"
#include "store/server_schema.h"
#include "store/statement.h"
#include "store/store.h"

namespace tarvento::testing {

namespace {

// A file-local copy of the fixture's column reader, for the checks here that have no fixture.
QVariant field(RecordSet& rs, int row, const QString& column) {
    return rs.valueAt(row, rs.columnIndex(column));
}

}  // namespace

int seatRunSetting(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    // Unset or non-integer text leaves ok false; "0" or "-3" parse but also give the fallback.
    return ok && value > 0 ? value : fallback;
}

void waitForOtherSessionsToEnd(PgConnection& server) {
    // Polls at most 200 times, 50 ms apart, about ten seconds, counting sessions on this database
    // other than its own.
    for (int i = 0; i < 200; ++i) {
        if (server
                .run("select count(*) from pg_stat_activity where datname = current_database() and pid <> "
                     "pg_backend_pid()")
                .value(0, 0)
                .toLongLong() == 0)
            return;
        QThread::msleep(50);
    }
    // Not fatal, so the comparison that follows still runs and reports.
    ADD_FAILURE() << "other sessions are still on the books";
}

void expectBooksAgreeWithTheirLines(int articleCount, int dealerCount) {
    std::map<QString, double> received, soldOf;
    std::map<QString, double> dealerQuantity;
    std::map<QString, Cents> dealerAmount;
    RecordSet& in = store().rs_ruku();
    for (int i = 0; i < in.recordCount(); ++i)
        received[field(in, i, "编码").toString()] += field(in, i, "数量").toDouble();
    RecordSet& out = store().rs_chuku();
    for (int i = 0; i < out.recordCount(); ++i) {
        const double quantity = field(out, i, "数量").toDouble();
        soldOf[field(out, i, "编码").toString()] += quantity;
        dealerQuantity[field(out, i, "销售商").toString()] += quantity;
        // Each line's amount is turned into Cents before it is summed, so dealer amounts are
        // compared as whole cents, not as doubles.
        dealerAmount[field(out, i, "销售商").toString()] +=
            centsOf(quantity * field(out, i, "销售价").toDouble());
    }
    EXPECT_GT(out.recordCount(), 0) << "the seats sold nothing";
    RecordSet& articles = store().rs_zonghui();
    ASSERT_EQ(articles.recordCount(), articleCount);
    for (int i = 0; i < articles.recordCount(); ++i) {
        const QString code = field(articles, i, "编码").toString();
        SCOPED_TRACE(code.toStdString());
        EXPECT_DOUBLE_EQ(field(articles, i, "库存量").toDouble(), received[code] - soldOf[code]);
        EXPECT_DOUBLE_EQ(field(articles, i, "销售量").toDouble(), soldOf[code]);
    }
    RecordSet& dealers = store().rs_xss();
    ASSERT_EQ(dealers.recordCount(), dealerCount);
    for (int i = 0; i < dealers.recordCount(); ++i) {
        const QString dealer = field(dealers, i, "销售商").toString();
        SCOPED_TRACE(dealer.toStdString());
        EXPECT_DOUBLE_EQ(field(dealers, i, "销售数量").toDouble(), dealerQuantity[dealer]);
        // A repayment moves money from unpaid to paid, what settles no whole line waiting as 余额.
        EXPECT_EQ(centsOf(field(dealers, i, "货款已付金额").toDouble()) +
                      centsOf(field(dealers, i, "货款未付金额").toDouble()) +
                      centsOf(field(dealers, i, "余额").toDouble()),
                  dealerAmount[dealer]);
    }
}

void expectEverySeatsOwnBasket(PgConnection& server,
                               const std::function<bool(const QString&, const QString&)>& ownLine) {
    const QString seat = quoted(serverSeatColumn());
    const QString basket = quoted(tableDef(Table::Lanzi).tableName);
    // Every seat that has basket rows must hold exactly ten.
    const PgResult counts = server.run("select " + seat + ", count(*) from " + basket + " group by " + seat);
    EXPECT_GT(counts.rowCount(), 0);
    for (int i = 0; i < counts.rowCount(); ++i)
        EXPECT_EQ(counts.value(i, 1).toLongLong(), 10) << counts.value(i, 0).toString().toStdString();
    if (!ownLine) return;
    // Code and price are read as the server's text, which is what ownLine receives.
    const PgResult lines = server.run("select " + seat + ", " + quoted(QStringLiteral("编码")) + "::text, " +
                                      quoted(QStringLiteral("销售价")) + "::text from " + basket);
    for (int i = 0; i < lines.rowCount(); ++i) {
        // Rows holding a free code are not judged by ownLine.
        if (isFreeBasketCode(lines.value(i, 1).toString())) continue;
        EXPECT_TRUE(ownLine(lines.value(i, 0).toString(), lines.value(i, 2).toString()))
            << "seat " << lines.value(i, 0).toString().toStdString() << " holds a line at "
            << lines.value(i, 2).toString().toStdString();
    }
}

}  // namespace tarvento::testing
