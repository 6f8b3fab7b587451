// The goods-intake screen over the full-size shop (200 000 receipts): "显示全部记录", a keystroke's
// filter, and how long the event loop waits while they walk (what the user feels when typing into a
// filter box during a fill). Memory: resident size before and after the list holds every receipt.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "common/seams.h"
#include "generator.h"
#include "inventory/fzmain.h"
#include "large_shop.h"
#include "shell/list_model.h"
#include "store/store.h"

namespace {

using namespace tarvento;

double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Longest wait of the event loop while `work` runs: a zero-delay timer notes every turn of the loop.
struct LoopWatch {
    LoopWatch() {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 t = clock.nsecsElapsed();
            longestGapNs = std::max(longestGapNs, t - lastNs);
            lastNs = t;
        });
    }
    void run(const std::function<void()>& work) {
        timer.start();
        clock.start();
        lastNs = 0;
        work();
        longestGapNs = std::max(longestGapNs, clock.nsecsElapsed() - lastNs);
        timer.stop();
    }
    QTimer timer;
    QElapsedTimer clock;
    qint64 lastNs = 0;
    qint64 longestGapNs = 0;
};

struct IntakeShop {
    IntakeShop() {
        screen = new fzmain;
        screen->show();
        QApplication::processEvents();
    }
    ~IntakeShop() { delete screen; }
    template <typename T>
    T* child(const char* name) const {
        return screen->findChild<T*>(QString::fromLatin1(name));
    }
    bench::LargeShop data;  // built before the screen, taken down after it
    fzmain* screen = nullptr;
};

void BM_IntakeShowAll(benchmark::State& state) {
    IntakeShop shop;
    auto* showAll = shop.child<QPushButton>("Call_xianshi");
    LoopWatch watch;
    const double before = residentMegabytes();
    for (auto _ : state) watch.run([&] { showAll->click(); });
    state.counters["rows"] = shop.screen->listModel()->rowCount();
    state.counters["rss_before_MB"] = before;
    state.counters["rss_after_MB"] = residentMegabytes();
    state.counters["longest_loop_wait_ms"] = watch.longestGapNs / 1e6;
}
BENCHMARK(BM_IntakeShowAll)->Unit(benchmark::kMillisecond)->Iterations(5);

// One keystroke in the code box: the walk of every receipt with a contains-test on 编码.
void BM_IntakeFilterKeystroke(benchmark::State& state) {
    IntakeShop shop;
    auto* code = shop.child<QLineEdit>("thp_ruku_bianhao");
    const QString needle = bench::articleCode(12345).left(4);
    LoopWatch watch;
    int round = 0;
    for (auto _ : state) {
        // Alternate two texts so every round really changes the box.
        watch.run([&] { code->setText(round++ % 2 ? needle : needle.left(3)); });
    }
    state.counters["rows_of_last_filter"] = shop.screen->listModel()->rowCount();
    state.counters["longest_loop_wait_ms"] = watch.longestGapNs / 1e6;
}
BENCHMARK(BM_IntakeFilterKeystroke)->Unit(benchmark::kMillisecond)->Iterations(10);

// Typing four characters while "显示全部记录" is still walking: each keystroke arrives through the
// event loop during the walk before it, starts its own filter and supersedes the older walk. The
// time is from the click to the last filter's list.
void BM_IntakeTypingDuringAFill(benchmark::State& state) {
    IntakeShop shop;
    auto* showAll = shop.child<QPushButton>("Call_xianshi");
    auto* code = shop.child<QLineEdit>("thp_ruku_bianhao");
    const QString typed = bench::articleCode(777).left(4);
    for (auto _ : state) {
        code->blockSignals(true);
        code->clear();
        code->blockSignals(false);
        for (int i = 1; i <= typed.size(); ++i)
            QTimer::singleShot(5 * i, code, [code, text = typed.left(i)] { code->setText(text); });
        showAll->click();
        // The nested filters have all run once the outermost handler returns.
        QApplication::processEvents();
    }
    // The list must be the last keystroke's filter, whole and alone.
    ListModel* model = shop.screen->listModel();
    for (int r = 0; r < model->rowCount(); ++r)
        if (!model->cell(r, 1).contains(typed)) state.SkipWithError("an older walk reached the list");
    if (model->rowCount() == 0) state.SkipWithError("the last filter found nothing");
    state.counters["rows"] = model->rowCount();
}
BENCHMARK(BM_IntakeTypingDuringAFill)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
