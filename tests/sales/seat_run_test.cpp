// Several seats at once on one server's books, for a while: each seat a process of its own doing random
// receipts, sales, repayments and returns, some seats killed at random moments and started again. The
// books must agree with themselves afterwards, whatever ran when.
//
// TARVENTO_SEAT_RUN_SECONDS and TARVENTO_SEAT_RUN_SEATS make the run longer or wider (the benchmark's
// long form); the suite's own run is short.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <map>

#include "common/cent_total.h"
#include "dealers/dealer_ledger.h"
#include "dealers/repayment.h"
#include "inventory/ledger.h"
#include "returns/aftersales.h"
#include "sales/sale_commit.h"
#include "sales_fixture.h"
#include "store/pg_connection.h"
#include "store/server_schema.h"
#include "store/statement.h"
#include "support/test_server.h"

using namespace tarvento;
using tarvento::testing::SalesFixture;

namespace {

const QStringList kCodes{"A1", "A2", "A3"};
const QStringList kDealers{"老王", "小李"};

int setting(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

class SeatRun : public SalesFixture {
protected:
    // One seat's work, until it is killed: random operations through the steps the screens call,
    // taking in the other seats' work between them as the seat's idle timer does.
    [[noreturn]] void seatWork(quint32 seed) {
        QRandomGenerator random(seed);
        setStore(Store::open(program.folder()));
        LedgerScreen ledger;
        for (;;) {
            try {
                store().followOtherSeats(true);
                const QString code = kCodes[random.bounded(kCodes.size())];
                const QString dealer = kDealers[random.bounded(kDealers.size())];
                switch (random.bounded(4)) {
                    case 0:
                        huopin_tianjia({code, "名-" + code, QString::number(5 + random.bounded(5)),
                                        QString::number(1 + random.bounded(4)), "供应商甲", "通用", true, ""},
                                       ledger);
                        break;
                    case 1: {
                        lanzi_qingkong();
                        lanzi_weizhi = 1;
                        addBasketLine({code, QString::number(10 + random.bounded(10)),
                                       QString::number(1 + random.bounded(3)), dealer, random.bounded(2) == 0},
                                      {code, "名-" + code}, lanzi_weizhi);
                        maichu_queren(QStringLiteral("5"), {});
                        break;
                    }
                    case 2: {
                        int position = 0;
                        xssguanli_all([&](int p, const QStringList& cells) {
                            if (!cells.isEmpty() && cells[0] == dealer) position = p;
                        });
                        DealerBoxes boxes;
                        if (position > 0 && lv_xss_dianji(position, &boxes))
                            repay(boxes, QString::number(1 + random.bounded(30)), position);
                        break;
                    }
                    default: {
                        const int lines = store().rs_chuku().recordCount();
                        if (lines > 0) returnPickedLine(1 + random.bounded(lines));
                    }
                }
            } catch (...) {
                // A refused or failed operation writes nothing; the seat goes on.
            }
        }
    }

    pid_t startSeat(quint32 seed) {
        const pid_t pid = fork();
        if (pid == 0) {
            shown.clear();
            seatWork(seed);
        }
        return pid;
    }
};

TEST_F(SeatRun, SeatsSellingAtOnceWithSeatsKilledLeaveBooksThatAgree) {
    if (!program.database()) GTEST_SKIP() << "a test of books on a server";
    LedgerScreen ledger;
    for (const QString& code : kCodes)
        ASSERT_EQ(huopin_tianjia({code, "名-" + code, "8", "20", "供应商甲", "通用", true, ""}, ledger),
                  LedgerResult::Done);
    for (const QString& dealer : kDealers) addDealer(dealer, 0, 0, 0, 0);
    program.closeStore();  // the parent holds no connection while seats are made

    const int seconds = setting("TARVENTO_SEAT_RUN_SECONDS", 20);
    const int seatCount = setting("TARVENTO_SEAT_RUN_SEATS", 2);
    QRandomGenerator random(20261213);
    std::vector<pid_t> seats;
    for (int i = 0; i < seatCount; ++i) seats.push_back(startSeat(random.generate()));
    QElapsedTimer run;
    run.start();
    int kills = 0;
    while (run.elapsed() < seconds * 1000) {
        QThread::msleep(500 + random.bounded(2500));
        // A seat killed at a random moment, and a new one in its place.
        const size_t victim = random.bounded(static_cast<quint32>(seats.size()));
        kill(seats[victim], SIGKILL);
        waitpid(seats[victim], nullptr, 0);
        seats[victim] = startSeat(random.generate());
        ++kills;
    }
    for (pid_t seat : seats) {
        kill(seat, SIGKILL);
        waitpid(seat, nullptr, 0);
    }
    EXPECT_GT(kills, 0);

    // The killed seats' sessions end on the server and take their half-done work with them.
    PgConnection& server = program.database()->connection();
    for (int i = 0; i < 200; ++i) {
        if (server.run("select count(*) from pg_stat_activity where datname = current_database() and pid <> "
                       "pg_backend_pid()")
                .value(0, 0)
                .toLongLong() == 0)
            break;
        QThread::msleep(50);
    }

    program.openStore();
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
        dealerAmount[field(out, i, "销售商").toString()] += centsOf(quantity * field(out, i, "销售价").toDouble());
    }
    EXPECT_GT(out.recordCount(), 0) << "the seats sold nothing";
    RecordSet& articles = store().rs_zonghui();
    ASSERT_EQ(articles.recordCount(), kCodes.size());
    for (int i = 0; i < articles.recordCount(); ++i) {
        const QString code = field(articles, i, "编码").toString();
        SCOPED_TRACE(code.toStdString());
        EXPECT_DOUBLE_EQ(field(articles, i, "库存量").toDouble(), received[code] - soldOf[code]);
        EXPECT_DOUBLE_EQ(field(articles, i, "销售量").toDouble(), soldOf[code]);
    }
    RecordSet& dealers = store().rs_xss();
    ASSERT_EQ(dealers.recordCount(), kDealers.size());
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
    // Every seat's basket is its own ten rows, whatever the others did.
    const QString seat = quoted(serverSeatColumn());
    const PgResult baskets = server.run("select " + seat + ", count(*) from " + quoted(tableDef(Table::Lanzi).tableName) +
                                        " group by " + seat);
    for (int i = 0; i < baskets.rowCount(); ++i)
        EXPECT_EQ(baskets.value(i, 1).toLongLong(), 10) << baskets.value(i, 0).toString().toStdString();
}

}  // namespace
