// How soon one seat's write reaches another seat on the server's books, at full size: seat B changes an
// article and commits; seat A, polling as its follow timer does, takes the row into its record sets.
// Beside it, its floor: a bare libpq connection LISTENing on the same channel receiving B's notice.
// What the shop sees on A's main screen is at most the follow timer's period (500 ms) after this, plus
// the main screen's refresh (see --scenario). Needs a server: TARVENTO_TEST_SERVER names one.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include "notice_floor.h"
#include "server_shop.h"
#include "store/store.h"

namespace {

using namespace tarvento;

constexpr double kFollowPeriodMs = 500;

struct TwoSeats {
    bench::ServerShop shop{QStringLiteral("feed")};
    QTemporaryDir folderA, folderB;
    std::unique_ptr<Store> a, b;
    std::unique_ptr<bench::NoticeFloor> listener;

    static TwoSeats* get() {
        if (!bench::ServerShop::serverNamed()) return nullptr;
        static TwoSeats seats;
        return seats.a ? &seats : nullptr;
    }

private:
    TwoSeats() {
        if (!shop.error().isEmpty()) return;
        b = Store::openOnServer(folderB.path(), shop.address(), QStringLiteral("seatB"));
        a = Store::openOnServer(folderA.path(), shop.address(), QStringLiteral("seatA"));
        listener = std::make_unique<bench::NoticeFloor>(shop.address());
    }
};

void BM_AnotherSeatsWriteReachesThisSeat(benchmark::State& state) {
    TwoSeats* seats = TwoSeats::get();
    if (!seats) {
        state.SkipWithError("no server (TARVENTO_TEST_SERVER)");
        return;
    }
    double worstMs = 0, floorTotal = 0;
    int round = 0;
    for (auto _ : state) {
        RecordSet& articles = seats->b->rs_zonghui();
        {
            Transaction tx(*seats->b);
            articles.setAbsolutePosition(1 + (round++ % articles.recordCount()));
            articles.setValue(QStringLiteral("库存量"), articles.number(QStringLiteral("库存量")) + 1);
            articles.update();
            tx.commit();
        }
        QElapsedTimer since;
        since.start();
        seats->listener->expectNotice();
        for (;;) {
            seats->listener->poll();
            if (!seats->a->followOtherSeats(true).empty()) break;
            if (since.elapsed() > 5000) {
                state.SkipWithError("the write never arrived");
                return;
            }
            QThread::usleep(200);
        }
        const double ms = since.nsecsElapsed() / 1e6;
        const double floorMs = seats->listener->waitForNotice(5000);
        state.SetIterationTime(ms / 1000.0);
        worstMs = std::max(worstMs, ms);
        floorTotal += floorMs;
    }
    state.counters["floor_notice_ms"] = floorTotal / static_cast<double>(state.iterations());
    state.counters["worst_ms"] = worstMs;
    // On the main screen at most one follow period later, then its refresh; the target is 2 s.
    state.counters["worst_on_screen_before_refresh_ms"] = kFollowPeriodMs + worstMs;
}
BENCHMARK(BM_AnotherSeatsWriteReachesThisSeat)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
