// The inventory ledger over the full-size shop: each add walks the whole stock summary (the
// existence check, then the row to update) and commits; each delete walks it again.

#include <benchmark/benchmark.h>

#include "common/seams.h"
#include "generator.h"
#include "inventory/ledger.h"
#include "large_shop.h"
#include "store/store.h"

namespace {

using namespace tarvento;

using LedgerShop = bench::LargeShop;

ReceiptEntry entryFor(int article) {
    ReceiptEntry e;
    e.code = bench::articleCode(article);
    e.name = bench::articleName(article);
    e.unitPrice = QStringLiteral("12.5");
    e.quantity = QStringLiteral("3");
    e.supplier = QStringLiteral("散户买卖");
    e.applicability = QStringLiteral("解放J6");
    return e;
}

// A receipt for the article on the summary's last row (the longest walk), then its delete.
void BM_LedgerAddThenDeleteKnownArticle(benchmark::State& state) {
    LedgerShop shop;
    LedgerScreen screen;
    const int last = store().rs_zonghui().recordCount() - 1;
    const ReceiptEntry entry = entryFor(last);
    for (auto _ : state) {
        if (huopin_tianjia(entry, screen) != LedgerResult::Done) state.SkipWithError("add failed");
        if (huopin_shanchu({store().rs_ruku().recordCount()}, screen) != LedgerResult::Done)
            state.SkipWithError("delete failed");
    }
    state.counters["summary_rows"] = store().rs_zonghui().recordCount();
    state.counters["receipts"] = store().rs_ruku().recordCount();
}
BENCHMARK(BM_LedgerAddThenDeleteKnownArticle)->Unit(benchmark::kMillisecond);

// A new article: the existence check walks every row without a match, then two rows are added.
void BM_LedgerAddNewArticle(benchmark::State& state) {
    LedgerShop shop;
    LedgerScreen screen;
    int next = 0;
    for (auto _ : state) {
        ReceiptEntry e = entryFor(0);
        e.code = QStringLiteral("NEW%1").arg(next);
        e.name = QStringLiteral("新货品%1").arg(next++);
        if (huopin_tianjia(e, screen) != LedgerResult::Done) state.SkipWithError("add failed");
    }
}
BENCHMARK(BM_LedgerAddNewArticle)->Unit(benchmark::kMillisecond);

// Modifying a receipt of the last article: the summary walk by code, then two row updates.
void BM_LedgerModify(benchmark::State& state) {
    LedgerShop shop;
    LedgerScreen screen;
    const int last = store().rs_zonghui().recordCount() - 1;
    ReceiptEntry e = entryFor(last);
    huopin_tianjia(e, screen);
    e.pickedPosition = QString::number(store().rs_ruku().recordCount());
    jiu_danjia = 12.5;
    jiu_shuliang = 3;
    bool flip = false;
    for (auto _ : state) {
        e.quantity = (flip = !flip) ? QStringLiteral("4") : QStringLiteral("3");
        if (huopin_xiugai(e, e.code, screen) != LedgerResult::Done) state.SkipWithError("modify failed");
    }
}
BENCHMARK(BM_LedgerModify)->Unit(benchmark::kMillisecond);

}  // namespace
