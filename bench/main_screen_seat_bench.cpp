// How soon a sale made on one seat shows on another seat's drawn main screen, at full size on the
// server's books. The other seat is a process of its own (tarvento-bench --main-screen-seat, see
// main_screen_seat.h): the program started over a program folder of its own, logged in, its main
// screen shown and settled. This process sells one piece at a time as a first seat, at random moments
// of the other seat's follow period, and takes the time its commit returned; the other seat tells when
// its figure L_zhujiemian_xs_1 (today's sales) was painted with the new value. Both times are
// CLOCK_MONOTONIC. Beside it, the floor: a bare LISTEN connection receiving the commit's notice.
// Target: under 2 s. It also counts the other seat's main-screen refreshes: one per sale, none for
// changes the main screen does not show (expenses). Needs a server: TARVENTO_TEST_SERVER names one.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <numeric>
#include <random>

#include "admin/auto_backup.h"
#include "expenses/expense_book.h"
#include "generator.h"
#include "large_shop.h"
#include "main_screen_seat.h"
#include "notice_floor.h"
#include "sales/basket.h"
#include "sales/sale_commit.h"
#include "server_shop.h"
#include "store/store.h"
#include "timing.h"

namespace {

using namespace tarvento;

constexpr int kChanges = 20;
constexpr int kUnseenChanges = 5;
constexpr int kFollowPeriodMs = 500;
constexpr double kTargetMs = 2000;
// Long enough for the other seat to finish the refresh that drew the last change.
constexpr int kSettleBetweenChangesMs = 1500;
constexpr int kSeatStartTimeoutMs = 300000;
constexpr int kDrawTimeoutMs = 10000;

// The other seat's process, over a program folder of its own on the same books.
class WatchingSeat {
public:
    explicit WatchingSeat(const QString& address) {
        QSettings ini(folder_.filePath(QStringLiteral("tarvento.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("server/address"), address);
        ini.setValue(QStringLiteral("server/seat"), QStringLiteral("counter2"));
        // A copy of the whole books at its first showing would only hold the start up.
        ini.setValue(kAutomaticBackupKey, false);
        ini.sync();
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--main-screen-seat"), folder_.path()});
    }
    ~WatchingSeat() {
        process_.closeWriteChannel();  // the seat ends when its stdin closes
        if (!process_.waitForFinished(30000)) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    WatchingSeat(const WatchingSeat&) = delete;
    WatchingSeat& operator=(const WatchingSeat&) = delete;

    // The seat's next line, or nothing when none came within `timeoutMs` (or the seat has ended).
    std::optional<bench::SeatLine> next(int timeoutMs) {
        QElapsedTimer waited;
        waited.start();
        while (!process_.canReadLine()) {
            const qint64 left = timeoutMs - waited.elapsed();
            if (left <= 0 || !process_.waitForReadyRead(static_cast<int>(left))) return std::nullopt;
        }
        return bench::readSeatLine(process_.readLine());
    }
    // The seat's refreshes told within the next `ms`.
    int refreshesWithin(int ms) {
        QElapsedTimer waited;
        waited.start();
        int refreshes = 0;
        while (waited.elapsed() < ms)
            if (const auto line = next(static_cast<int>(std::max<qint64>(1, ms - waited.elapsed())));
                line && line->kind == "refreshed")
                ++refreshes;
        return refreshes;
    }

private:
    QTemporaryDir folder_;
    QProcess process_;
};

// The first seat, in this process: sells one piece of an article at a time.
class SellingSeat {
public:
    explicit SellingSeat(const QString& address) {
        setPrompts(&prompts_);
        setStore(Store::openOnServer(folder_.path(), address, QStringLiteral("counter1")));
    }
    ~SellingSeat() {
        setStore(nullptr);
        setPrompts(nullptr);
    }
    SellingSeat(const SellingSeat&) = delete;
    SellingSeat& operator=(const SellingSeat&) = delete;

    // Sells one piece of the next article that has one; CLOCK_MONOTONIC ns when the commit returned,
    // 0 when none of the articles tried could be sold.
    qint64 sellOnePiece() {
        for (int tries = 0; tries < 100; ++tries) {
            const QString code = bench::articleCode((next_++ * 7919) % bench::DataSizes{}.articles);
            int position = 1;
            if (!addBasketLine(
                    {code, QStringLiteral("25"), QStringLiteral("1"), QStringLiteral("老王汽修"), true},
                    {code, bench::articleName(0)}, position))
                continue;
            const bool sold = writeSale(QStringLiteral("0")).isEmpty();
            const qint64 committed = bench::monotonicNanoseconds();
            if (sold) return committed;
            lanzi_qingkong();
        }
        return 0;
    }

private:
    QTemporaryDir folder_;
    bench::SilentPrompts prompts_;
    int next_ = 0;
};

bench::ServerShop* shop() {
    if (!bench::ServerShop::serverNamed()) return nullptr;
    static bench::ServerShop s(QStringLiteral("screen"));
    return s.error().isEmpty() ? &s : nullptr;
}

// The sales: each shown on the other seat's main screen, timed, and the refreshes that drew them.
struct SalesShown {
    std::vector<double> shownMs, floorMs;
    int missed = 0, refreshes = 0;
};

SalesShown sellWhileWatched(WatchingSeat& watching, SellingSeat& selling, bench::NoticeFloor& floor) {
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> moment(0, kFollowPeriodMs - 1);
    SalesShown sales;
    for (int change = 0; change < kChanges; ++change) {
        // The other seat's refreshes of the last change, and any it made while idle, count too.
        sales.refreshes += watching.refreshesWithin(kSettleBetweenChangesMs + moment(random));
        const qint64 committed = selling.sellOnePiece();
        if (committed == 0) throw std::runtime_error("no article left to sell");
        floor.expectNotice();
        sales.floorMs.push_back(floor.waitForNotice(kDrawTimeoutMs));
        const auto drawnSince = [committed](const bench::SeatLine& l) {
            return l.kind == "drawn" && l.drawnNs >= committed;
        };
        std::optional<bench::SeatLine> line;
        for (line = watching.next(kDrawTimeoutMs); line && !drawnSince(*line);
             line = watching.next(kDrawTimeoutMs))
            if (line->kind == "refreshed") ++sales.refreshes;
        if (!line) {
            ++sales.missed;
            continue;
        }
        sales.shownMs.push_back(static_cast<double>(line->drawnNs - committed) / 1e6);
    }
    sales.refreshes += watching.refreshesWithin(kSettleBetweenChangesMs);
    return sales;
}

// Changes the main screen does not show (expenses): the other seat's refreshes meanwhile.
int refreshesForUnseenChanges(WatchingSeat& watching) {
    int refreshes = 0;
    for (int change = 0; change < kUnseenChanges; ++change) {
        addExpense(QStringLiteral("35"), QStringLiteral("午饭"), QString());
        refreshes += watching.refreshesWithin(kSettleBetweenChangesMs);
    }
    return refreshes;
}

double mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

double worst(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

void BM_SaleShowsOnAnotherSeatsMainScreen(benchmark::State& state) {
    if (!shop()) {
        state.SkipWithError("no server (TARVENTO_TEST_SERVER)");
        return;
    }
    for (auto _ : state) {
        WatchingSeat watching(shop()->address());
        const std::optional<bench::SeatLine> ready = watching.next(kSeatStartTimeoutMs);
        if (!ready || ready->kind != "ready") {
            const std::string why = ready ? ready->text.toStdString() : "the other seat never came up";
            state.SkipWithError(why.c_str());
            return;
        }
        SellingSeat selling(shop()->address());
        bench::NoticeFloor floor(shop()->address());
        SalesShown sales;
        try {
            sales = sellWhileWatched(watching, selling, floor);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        const int needless = refreshesForUnseenChanges(watching);
        const double meanMs = mean(sales.shownMs);
        state.SetIterationTime(meanMs / 1000.0);
        state.counters["mean_ms"] = meanMs;
        state.counters["median_ms"] = bench::median(sales.shownMs);
        state.counters["worst_ms"] = worst(sales.shownMs);
        state.counters["floor_notice_ms"] = mean(sales.floorMs);
        state.counters["floor_worst_ms"] = worst(sales.floorMs);
        state.counters["target_ms"] = kTargetMs;
        state.counters["missed"] = sales.missed;
        // One refresh per change is all the main screen needs, and none for what it does not show.
        state.counters["refreshes_per_sale"] = static_cast<double>(sales.refreshes) / kChanges;
        state.counters["refreshes_for_unseen"] = needless;
        if (sales.missed > 0) state.SkipWithError("a change never showed on the other seat's main screen");
    }
}
BENCHMARK(BM_SaleShowsOnAnotherSeatsMainScreen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
