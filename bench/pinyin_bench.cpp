// Finding names by pinyin over the full-size shop (50 000 articles, 200 000 receipts, 500 000 sold
// lines): a keystroke in the goods-intake name box, the fuzzy search by vehicle model and the
// reports' dealer search, each beside the same search typed in Chinese (the plain match alone) and
// beside SQLite alone reading the same column. The first pinyin search of a run breaks every
// distinct text into its readings (and builds the readings tables); later ones find them kept, so
// run `--benchmark_filter=Pinyin` to see the first one cold.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include "common/pinyin.h"
#include "generator.h"
#include "inventory/fzmain.h"
#include "large_shop.h"
#include "reports/stock_sales_queries.h"
#include "shell/fuzzy_search.h"
#include "shell/list_model.h"
#include "store/pinyin_sql.h"
#include "store/schema.h"
#include "store/store.h"

namespace {

using namespace tarvento;

struct IntakeShop {
    IntakeShop() {
        screen = new fzmain;
        screen->show();
        QApplication::processEvents();
        name = screen->findChild<QLineEdit*>(QStringLiteral("thp_ruku_mingzi"));
    }
    ~IntakeShop() { delete screen; }
    bench::LargeShop data;  // built before the screen, taken down after it
    fzmain* screen = nullptr;
    QLineEdit* name = nullptr;
};

// Rows SQLite alone finds with `condition` over one column of a table of the store (its own scan).
qint64 countBySqlite(Table t, const QString& condition, const QString& parameter) {
    const TableDef& d = tableDef(t);
    const QByteArray sql = (QStringLiteral("select count(*) from \"") + d.schemaName +
                            QStringLiteral("\".\"") + d.tableName + QStringLiteral("\" where ") + condition)
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(store().handle(), sql.constData(), -1, &st, nullptr);
    const QByteArray p = parameter.toUtf8();
    sqlite3_bind_text(st, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
    qint64 n = -1;
    if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

// Alternates two texts in the name box, so every round really changes it.
void typeInNameBox(benchmark::State& state, const QString& longer, const QString& shorter) {
    IntakeShop shop;
    int round = 0;
    for (auto _ : state) shop.name->setText(round++ % 2 ? shorter : longer);
    state.counters["rows_of_last_filter"] = shop.screen->listModel()->rowCount();
}

// The readings tables are built at the first pinyin search of a run, not at start-up: that first
// search's cost (run alone: --benchmark_filter=BM_PinyinFirstUse).
void BM_PinyinFirstUse(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(pinyinKeysContain(QStringLiteral("刹车片"), QStringLiteral("scp")));
}
BENCHMARK(BM_PinyinFirstUse)->Unit(benchmark::kMicrosecond)->Iterations(1);

// The first pinyin keystroke of the run: every distinct name broken into readings on the way.
void BM_PinyinIntakeNameKeystrokeFirst(benchmark::State& state) {
    typeInNameBox(state, QStringLiteral("scp"), QStringLiteral("scp"));
}
BENCHMARK(BM_PinyinIntakeNameKeystrokeFirst)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PinyinIntakeNameKeystroke(benchmark::State& state) {
    typeInNameBox(state, QStringLiteral("scp"), QStringLiteral("sc"));
}
BENCHMARK(BM_PinyinIntakeNameKeystroke)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PinyinIntakeNameKeystrokeFullSyllables(benchmark::State& state) {
    typeInNameBox(state, QStringLiteral("shache"), QStringLiteral("shach"));
}
BENCHMARK(BM_PinyinIntakeNameKeystrokeFullSyllables)->Unit(benchmark::kMillisecond)->Iterations(10);

// The floor: the same keystrokes typed in Chinese (the plain contains-match only).
void BM_PinyinIntakeNameKeystrokeChinese(benchmark::State& state) {
    typeInNameBox(state, QStringLiteral("刹车片"), QStringLiteral("刹车"));
}
BENCHMARK(BM_PinyinIntakeNameKeystrokeChinese)->Unit(benchmark::kMillisecond)->Iterations(10);

// SQLite alone over the receipts' names: the like match, and the pinyin function on its handle.
void BM_PinyinReceiptNamesBySqlite(benchmark::State& state) {
    bench::LargeShop shop;
    qint64 rows = 0;
    for (auto _ : state)
        rows = countBySqlite(Table::Ruku, QStringLiteral("\"名称\" like ?"), QStringLiteral("%刹车片%"));
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_PinyinReceiptNamesBySqlite)->Unit(benchmark::kMillisecond);

void BM_PinyinReceiptNamesBySqliteFunction(benchmark::State& state) {
    bench::LargeShop shop;
    qint64 rows = 0;
    for (auto _ : state)
        rows =
            countBySqlite(Table::Ruku, QStringLiteral("pinyin_contains(\"名称\", ?)"), QStringLiteral("scp"));
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_PinyinReceiptNamesBySqliteFunction)->Unit(benchmark::kMillisecond);

// The fuzzy search: initials of 解放, beside the keyword in Chinese and SQLite's like alone.
void BM_PinyinFuzzySearch(benchmark::State& state) {
    bench::LargeShop shop;
    size_t rows = 0;
    for (auto _ : state) rows = mohuchaxun(QStringLiteral("jf"))->size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_PinyinFuzzySearch)->Unit(benchmark::kMillisecond);

void BM_PinyinFuzzySearchChinese(benchmark::State& state) {
    bench::LargeShop shop;
    size_t rows = 0;
    for (auto _ : state) rows = mohuchaxun(QStringLiteral("解放"))->size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_PinyinFuzzySearchChinese)->Unit(benchmark::kMillisecond);

void BM_PinyinFuzzySearchBySqlite(benchmark::State& state) {
    bench::LargeShop shop;
    qint64 rows = 0;
    for (auto _ : state)
        rows = countBySqlite(Table::Zonghui, QStringLiteral("\"车型\" like ?"), QStringLiteral("%解放%"));
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_PinyinFuzzySearchBySqlite)->Unit(benchmark::kMillisecond);

// The sales query's dealer box over the 500 000 sold lines (a button, not a keystroke).
void BM_PinyinSalesDealerSearch(benchmark::State& state) {
    bench::LargeShop shop;
    size_t rows = 0;
    for (auto _ : state) rows = reports::xiaoshou_chaxun(QString(), QStringLiteral("qpc")).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_PinyinSalesDealerSearch)->Unit(benchmark::kMillisecond);

void BM_PinyinSalesDealerSearchChinese(benchmark::State& state) {
    bench::LargeShop shop;
    size_t rows = 0;
    for (auto _ : state) rows = reports::xiaoshou_chaxun(QString(), QStringLiteral("汽配城")).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_PinyinSalesDealerSearchChinese)->Unit(benchmark::kMillisecond);

// The match alone over the 200 000 receipts' names held in memory, beside the plain match alone.
template <class Match>
void overReceiptNames(benchmark::State& state, Match match) {
    bench::LargeShop shop;
    std::vector<QString> names;
    RecordSet& rs = store().rs_ruku();
    for (int p = 1; p <= rs.recordCount(); ++p) {
        rs.setAbsolutePosition(p);
        names.push_back(rs.text(QStringLiteral("名称")));
    }
    size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const QString& name : names) found += match(name) ? 1 : 0;
    }
    state.counters["found"] = double(found);
}

void BM_PinyinMatchOnly(benchmark::State& state) {
    const NameSearch search(QStringLiteral("scp"));
    overReceiptNames(state, [&](const QString& name) { return search.matches(name); });
}
BENCHMARK(BM_PinyinMatchOnly)->Unit(benchmark::kMillisecond);

void BM_PinyinMatchOnlyChinese(benchmark::State& state) {
    const NameSearch search(QStringLiteral("刹车片"));
    overReceiptNames(state, [&](const QString& name) { return search.matches(name); });
}
BENCHMARK(BM_PinyinMatchOnlyChinese)->Unit(benchmark::kMillisecond);

// What start-up pays for pinyin: the function registered on the handle as the store opens.
void BM_PinyinStartupRegistration(benchmark::State& state) {
    for (auto _ : state) {
        sqlite3* db = nullptr;
        state.PauseTiming();
        sqlite3_open(":memory:", &db);
        state.ResumeTiming();
        registerPinyinFunction(db);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PinyinStartupRegistration)->Unit(benchmark::kMicrosecond);

}  // namespace
