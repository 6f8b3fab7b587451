// What locking a ten-line sale's rows costs on a server (several seats): the ten articles and ten
// dealers of a full basket locked and read again in one unit of work, beside its floor, the same
// twenty `select ... for update` statements by libpq alone. The rows are found by row id, so the
// figure does not grow with the books. Needs a server: TARVENTO_TEST_SERVER names one.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "bench_database.h"

#include "store/book_locks.h"
#include "store/pg_connection.h"
#include "store/server_books.h"
#include "store/server_sql.h"
#include "store/statement.h"
#include "store/store.h"

namespace {

using namespace tarvento;

constexpr int kLines = 10;

QString articleCodeOf(int i) {
    return QStringLiteral("L%1").arg(i);
}
QString dealerOf(int i) {
    return QStringLiteral("车行%1").arg(i);
}

// Fresh books with ten articles and ten dealers in a database of their own, dropped at the end.
class LockShop {
public:
    static LockShop* get() {
        if (!bench::BenchDatabase::serverNamed()) return nullptr;
        static LockShop shop;
        return shop.error_.isEmpty() ? &shop : nullptr;
    }
    QString address() const { return database_ ? database_->address() : QString(); }
    ~LockShop() { setStore(nullptr); }  // the store's connection goes before its database

private:
    LockShop() {
        try {
            database_ = std::make_unique<bench::BenchDatabase>(QStringLiteral("tarvento_locks_"));
            error_ = newServerBooks(address(), QStringLiteral("bench"));
            if (!error_.isEmpty()) return;
            setStore(Store::openOnServer(folder_.path(), address(), QStringLiteral("bench")));
            Transaction tx(store());
            for (int i = 0; i < kLines; ++i) {
                RecordSet& articles = store().rs_zonghui();
                articles.addNew();
                articles.setValue(QStringLiteral("编码"), articleCodeOf(i));
                articles.setValue(QStringLiteral("库存量"), 100);
                articles.update();
                RecordSet& dealers = store().rs_xss();
                dealers.addNew();
                dealers.setValue(QStringLiteral("销售商"), dealerOf(i));
                dealers.update();
            }
            tx.commit();
        } catch (const StoreError& e) {
            error_ = e.text();
        }
    }
    std::unique_ptr<bench::BenchDatabase> database_;
    QString error_;
    QTemporaryDir folder_;
};

void BM_TenLineSaleRowLocks(benchmark::State& state) {
    if (!LockShop::get()) return state.SkipWithError("no server (TARVENTO_TEST_SERVER)");
    QStringList codes, dealers;
    for (int i = 0; i < kLines; ++i) {
        codes << articleCodeOf(i);
        dealers << dealerOf(i);
    }
    for (auto _ : state) {
        Transaction tx(store());
        lockArticlesAndDealers(codes, dealers);
    }
}
BENCHMARK(BM_TenLineSaleRowLocks)->Unit(benchmark::kMillisecond);

void BM_TenLineSaleRowLocksFloor(benchmark::State& state) {
    LockShop* shop = LockShop::get();
    if (!shop) return state.SkipWithError("no server (TARVENTO_TEST_SERVER)");
    const auto libpq = PgConnection::open(shop->address(), QStringLiteral("bench-floor"));
    const TableDef& articles = tableDef(Table::Zonghui);
    const TableDef& dealers = tableDef(Table::Xss);
    auto lockSql = [](const TableDef& def) {
        return QStringLiteral("select ") + serverRowFields(def) + QStringLiteral(" from ") + quoted(def.tableName) +
               QStringLiteral(" where rowid=$1 for update");
    };
    const QString lockArticle = lockSql(articles), lockDealer = lockSql(dealers);
    for (auto _ : state) {
        PgTransaction tx(*libpq);
        for (int i = 0; i < kLines; ++i)
            libpq->run(lockArticle, {QVariant(store().rs_zonghui().rowIdAt(i))});
        for (int i = 0; i < kLines; ++i) libpq->run(lockDealer, {QVariant(store().rs_xss().rowIdAt(i))});
    }
}
BENCHMARK(BM_TenLineSaleRowLocksFloor)->Unit(benchmark::kMillisecond);

}  // namespace
