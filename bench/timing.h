#pragma once
// How the one-process benchmarks time a step: the wall clock (or the processor time the process
// spent, the fairer figure on a machine shared with other work), the median of a few rounds, and how
// a figure is judged against its target.

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace tarvento::bench {

inline double cpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// CLOCK_MONOTONIC in nanoseconds: one clock for every process of the machine, so a time one process
// reads can be set against another's.
inline qint64 monotonicNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<qint64>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

inline double millisecondsOf(const std::function<void()>& work, bool processorTime = false) {
    QElapsedTimer t;
    const double c0 = cpuMilliseconds();
    t.start();
    work();
    return processorTime ? cpuMilliseconds() - c0 : t.nsecsElapsed() / 1e6;
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A figure against its target: at most `ratioLimit` times its floor and below `limit` (each < 0 when
// not asked). The target reads as "<= 1.5x, < 50 ms"; it is empty when nothing is asked.
struct Verdict {
    QString target;
    bool met = true;
};

inline Verdict judge(double program, double floor, double ratioLimit, double limit, const QString& unit) {
    QStringList target;
    bool met = true;
    if (ratioLimit > 0) {
        target << QStringLiteral("<= %1x").arg(ratioLimit);
        met = met && floor > 0 && program / floor <= ratioLimit;
    }
    if (limit > 0) {
        target << QStringLiteral("< %1 %2").arg(limit).arg(unit);
        met = met && program < limit;
    }
    return {target.join(QStringLiteral(", ")), met};
}

}  // namespace tarvento::bench
