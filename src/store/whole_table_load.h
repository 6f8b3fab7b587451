#pragma once
// Loading whole tables into their record sets, as at start-up, on several threads.
//
// Most of the time of opening a large book goes into reading the sold and received lines and finding
// each text in the pool. Each large table is read in slices of row ids, every slice on a connection of
// its own into a block and a text pool of its own, by as many threads as the processor has (up to
// four). The slices are then joined in row-id order, so the record sets hold exactly what one load
// would give. A shared lock held by the store's handle across the whole load keeps writers of other
// programs out, so every slice sees the same file. Whenever something goes wrong, or the machine has
// one processor, the tables are loaded one by one on the store's own handle, which reports any
// failure as a plain load would.

#include <vector>

#include "store/schema.h"

namespace tarvento {

class Store;

struct WholeTableLoad {
    int threads = 0;              // 0: as many as the processor has, up to four
    qint64 rowsPerSlice = 60000;  // a table with fewer rows is one slice
};

void loadWholeTables(Store& store, const std::vector<Table>& tables, const WholeTableLoad& how = {});

}  // namespace tarvento
