#pragma once
// How the one-process benchmarks time a step: the wall clock (or the processor time the process
// spent, the fairer figure on a machine shared with other work), and the median of a few rounds.

#include <QElapsedTimer>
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

}  // namespace tarvento::bench
