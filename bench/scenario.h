#pragma once
// tarvento-bench --scenario: the real screens at full size in one process, each figure beside its
// floor (the same reads by SQLite's C API), then the process's peak resident set; prints a table.

namespace tarvento::bench {

// cpuTime: each figure is the processor time spent instead of the wall-clock time (--cpu).
int runScenario(bool cpuTime);

}  // namespace tarvento::bench
