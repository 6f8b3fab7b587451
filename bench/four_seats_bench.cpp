// Four seats selling at once on the server's full-size books: each seat a process of its own with its
// own store, committing ten-line sales one after another for a while; the 95th percentile of a
// commit's time over all seats. Target: under 100 ms. Beside it, the same commit with one seat alone.
// Needs a server: TARVENTO_TEST_SERVER names one.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <algorithm>

#include "generator.h"
#include "sales/basket.h"
#include "sales/sale_commit.h"
#include "server_shop.h"
#include "store/store.h"

namespace {

using namespace tarvento;

constexpr int kSalesPerSeat = 25;

bench::ServerShop* shop() {
    if (!bench::ServerShop::serverNamed()) return nullptr;
    static bench::ServerShop s(QStringLiteral("seats"));
    return s.error().isEmpty() ? &s : nullptr;
}

// One seat's commits, each in ms, written to `out`; articles spread so seats meet now and then.
[[noreturn]] void sellAsSeat(int seat, int out) {
    std::vector<double> times;
    try {
        setStore(Store::open(shop()->programFolder()));
        int next = seat * 7;
        for (int sale = 0; sale < kSalesPerSeat; ++sale) {
            int position = 1;
            for (int line = 0; line < kBasketRows; ++line) {
                const QString code = bench::articleCode((next++ * 104729) % 50000);
                addBasketLine({code, QStringLiteral("25"), QStringLiteral("1"), QStringLiteral("老王汽修"), line % 2 == 0},
                              {code, bench::articleName(0)}, position);
            }
            QElapsedTimer commit;
            commit.start();
            const QStringList refused = writeSale(QStringLiteral("15"));
            const double ms = commit.nsecsElapsed() / 1e6;
            if (refused.isEmpty() && store().rs_chuku().recordCount() > 0) times.push_back(ms);
            lanzi_qingkong();
            store().followOtherSeats(true);
        }
    } catch (...) {
    }
    const ssize_t bytes = static_cast<ssize_t>(times.size() * sizeof(double));
    _exit(write(out, times.data(), static_cast<size_t>(bytes)) == bytes ? 0 : 1);
}

std::vector<double> commitsOfSeats(int seats) {
    setStore(nullptr);
    std::vector<std::pair<pid_t, int>> children;
    for (int s = 0; s < seats; ++s) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return {};
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeEnds[0]);
            sellAsSeat(s, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        children.emplace_back(pid, pipeEnds[0]);
    }
    std::vector<double> all;
    for (auto [pid, in] : children) {
        double t;
        while (read(in, &t, sizeof t) == sizeof t) all.push_back(t);
        close(in);
        waitpid(pid, nullptr, 0);
    }
    return all;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

void BM_TenLineCommitFourSeatsAtOnce(benchmark::State& state) {
    if (!shop()) {
        state.SkipWithError("no server (TARVENTO_TEST_SERVER)");
        return;
    }
    for (auto _ : state) {
        const std::vector<double> one = commitsOfSeats(1);
        const std::vector<double> four = commitsOfSeats(4);
        if (four.size() < 4 * kSalesPerSeat / 2) state.SkipWithError("the seats sold too little");
        state.SetIterationTime(percentile(four, 0.95) / 1000.0);
        state.counters["p95_four_seats_ms"] = percentile(four, 0.95);
        state.counters["median_four_seats_ms"] = percentile(four, 0.5);
        state.counters["p95_one_seat_ms"] = percentile(one, 0.95);
        state.counters["commits"] = static_cast<double>(four.size());
    }
}
BENCHMARK(BM_TenLineCommitFourSeatsAtOnce)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
