#pragma once
// tarvento-bench --server: the same full-size books on both engines in one run, on the files and moved
// onto the test server (TARVENTO_TEST_SERVER), each figure beside its floor; prints a table.

#include <QString>

namespace tarvento::bench {

int runServerComparison();

// tarvento-bench --opening-peak FOLDER: this fresh process opens the folder's books and prints its
// resident set before and its high-water mark after, in kilobytes ("before peak").
int reportOpeningPeak(const QString& programFolder);

}  // namespace tarvento::bench
