#pragma once
// tarvento-bench --scenario: the real screens at full size in one process, each figure beside its
// floor (the same reads by SQLite's C API), then the process's peak resident set; prints a table.

namespace tarvento::bench {

int runScenario();

}  // namespace tarvento::bench
