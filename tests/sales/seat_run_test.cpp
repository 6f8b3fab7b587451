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

#include "dealers/dealer_ledger.h"
#include "dealers/repayment.h"
#include "inventory/ledger.h"
#include "returns/aftersales.h"
#include "sales/sale_commit.h"
#include "sales_fixture.h"
#include "seat_run_support.h"
#include "store/pg_connection.h"
#include "support/test_server.h"

using namespace tarvento;
using namespace tarvento::testing;

namespace {

const QStringList kCodes{"A1", "A2", "A3"};
const QStringList kDealers{"老王", "小李"};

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

    const int seconds = seatRunSetting("TARVENTO_SEAT_RUN_SECONDS", 20);
    const int seatCount = seatRunSetting("TARVENTO_SEAT_RUN_SEATS", 2);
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
    waitForOtherSessionsToEnd(server);

    program.openStore();
    expectBooksAgreeWithTheirLines(kCodes.size(), kDealers.size());
    expectEverySeatsOwnBasket(server);
}

}  // namespace
