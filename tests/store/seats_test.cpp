// Several seats on one server's books: each seat's basket is its own, every seat holds the seats' lock
// while it is connected, and a job that holds the books alone keeps new seats out.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include "store/columns.h"
#include "store/connection_notice.h"
#include "store/server_books.h"
#include "store/server_engine.h"
#include "store/server_schema.h"
#include "store/server_seats.h"
#include "store/statement.h"
#include "store/store.h"
#include "support/test_server.h"

using namespace tarvento;
using tarvento::testing::TestDatabase;

namespace {

const TableDef& basket() {
    return tableDef(Table::Lanzi);
}

struct SeenRow {
    qint64 rowId;
    QString code;
};

std::vector<SeenRow> basketOf(Engine& engine) {
    std::vector<SeenRow> rows;
    engine.selectRows(basket(), Query{}, [&](const EngineRow& row) {
        rows.push_back({row.integer(0), row.value(1 + lanzi::code.index).toString()});
    });
    return rows;
}

qint64 rowsOfSeat(PgConnection& c, const QString& seat) {
    return c.run("select count(*) from \"篮子\" where seat = $1", {seat}).value(0, 0).toLongLong();
}

QStringList seatNames(PgConnection& c) {
    QStringList names;
    for (const ServerSeat& s : seatsOnServer(c)) names << (s.thisOne ? "*" + s.name : s.name);
    return names;
}

class SeatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TestDatabase::available()) GTEST_SKIP() << "no test server";
        db = std::make_unique<TestDatabase>();
        ASSERT_EQ(newServerBooks(db->address(), "柜台一"), QString());
    }
    void TearDown() override { setConnectionNoticeHandler({}); }

    std::unique_ptr<TestDatabase> db;
};

}  // namespace

// Two seats on one database: each reads, writes and empties only its own ten rows; the memo book is
// everyone's.
TEST_F(SeatsTest, EachSeatHasABasketOfItsOwn) {
    auto counter = ServerEngine::open(db->address(), "柜台一");
    auto store2 = ServerEngine::open(db->address(), "仓库");
    PgConnection& raw = db->connection();
    EXPECT_EQ(rowsOfSeat(raw, "柜台一"), kBasketRows);
    EXPECT_EQ(rowsOfSeat(raw, "仓库"), kBasketRows)
        << "a seat connecting for the first time gets ten free rows";

    const std::vector<SeenRow> mine = basketOf(*counter);
    ASSERT_EQ(mine.size(), size_t(kBasketRows));
    const qint64 myFirst = mine[0].rowId;
    counter->begin();
    counter->updateRow(basket(), myFirst, {{lanzi::code.index, QStringLiteral("A1")}}, {});
    counter->commit();

    const std::vector<SeenRow> theirs = basketOf(*store2);
    ASSERT_EQ(theirs.size(), size_t(kBasketRows));
    for (const SeenRow& r : theirs) {
        EXPECT_EQ(r.code, kFreeBasketText);
        EXPECT_NE(r.rowId, myFirst);
    }
    // The other seat cannot reach this seat's rows by their row ids either.
    store2->begin();
    EXPECT_THROW(store2->updateRow(basket(), myFirst, {{lanzi::code.index, QStringLiteral("X")}}, {}),
                 StoreError);
    store2->rollback();
    store2->begin();
    store2->deleteRow(basket(), myFirst);
    store2->deleteAllRows(basket());
    const qint64 id = store2->insertRow(basket(), std::vector<QVariant>(basket().columns.size(), "B9"), {});
    store2->commit();
    EXPECT_EQ(store2->largestRowId(basket()), id);
    EXPECT_EQ(basketOf(*store2).size(), 1u);
    EXPECT_EQ(rowsOfSeat(raw, "仓库"), 1);

    ASSERT_EQ(basketOf(*counter).size(), size_t(kBasketRows));
    EXPECT_EQ(basketOf(*counter)[0].code, "A1");
    EXPECT_LT(counter->largestRowId(basket()), id);

    const TableDef& memos = tableDef(Table::Beiwanglu);
    counter->begin();
    counter->insertRow(memos, {QStringLiteral("进货"), QStringLiteral("周一")}, {});
    counter->commit();
    qint64 seen = 0;
    store2->selectRows(memos, Query{}, [&](const EngineRow&) { ++seen; });
    EXPECT_EQ(seen, 1);
}

// Through the whole store: a line in one seat's basket waits there while another seat sells and
// empties its own.
TEST_F(SeatsTest, ALineInTheBasketStaysWithItsSeat) {
    QTemporaryDir folder;
    {
        auto counter = Store::openOnServer(folder.path(), db->address(), "柜台一");
        RecordSet& rs = counter->rs_lanzi();
        Transaction tx(*counter);
        rs.setAbsolutePosition(1);
        rs.setValue(QStringLiteral("编码"), QStringLiteral("A1"));
        rs.update();
        tx.commit();
    }
    {
        auto other = Store::openOnServer(folder.path(), db->address(), "仓库");
        RecordSet& rs = other->rs_lanzi();
        ASSERT_EQ(rs.recordCount(), kBasketRows);
        Transaction tx(*other);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            EXPECT_EQ(rs.text(QStringLiteral("编码")), kFreeBasketText);
            rs.setValue(QStringLiteral("编码"), QStringLiteral("C3"));
            rs.update();
        }
        other->deleteAllRows(Table::Lanzi);
        tx.commit();
    }
    auto again = Store::openOnServer(folder.path(), db->address(), "柜台一");
    ASSERT_EQ(again->rs_lanzi().recordCount(), kBasketRows);
    again->rs_lanzi().setAbsolutePosition(1);
    EXPECT_EQ(again->rs_lanzi().text(QStringLiteral("编码")), "A1");
}

// Books laid out before the baskets were kept apart: their one basket goes to the first seat that
// connects, and every later seat gets ten free rows.
TEST_F(SeatsTest, TheBasketOfOlderBooksGoesToTheFirstSeat) {
    PgConnection& raw = db->connection();
    raw.exec("alter table \"篮子\" drop column seat");
    raw.run("update \"篮子\" set \"编码\" = $1 where rowid = (select min(rowid) from \"篮子\")",
            {QStringLiteral("旧")});

    auto first = ServerEngine::open(db->address(), "柜台二");
    const std::vector<SeenRow> rows = basketOf(*first);
    ASSERT_EQ(rows.size(), size_t(kBasketRows));
    EXPECT_EQ(rows[0].code, "旧");
    auto next = ServerEngine::open(db->address(), "柜台三");
    EXPECT_EQ(basketOf(*next).size(), size_t(kBasketRows));
    EXPECT_EQ(rowsOfSeat(raw, "柜台二") + rowsOfSeat(raw, "柜台三"), 2 * kBasketRows);
    EXPECT_EQ(rowsOfSeat(raw, ""), 0);
}

// The seats list is who holds the seats' lock, by name, this seat first; a connection that is no
// seat (an administrator's psql) is not listed, and a seat that goes away leaves the list.
TEST_F(SeatsTest, TheSeatsAreThoseConnectedNow) {
    auto counter = ServerEngine::open(db->address(), "柜台一");
    {
        auto office = ServerEngine::open(db->address(), "办公室 100%");
        auto warehouse = ServerEngine::open(db->address(), "仓库");
        EXPECT_EQ(seatNames(counter->connection()), (QStringList{"*柜台一", "仓库", "办公室 100%"}));
        EXPECT_EQ(seatNames(db->connection()), (QStringList{"仓库", "办公室 100%", "柜台一"}));
        EXPECT_FALSE(tryHoldBooksAlone(counter->connection()));
    }
    // The server ends a closed connection's session a moment after the seat has gone.
    QElapsedTimer waited;
    waited.start();
    while (seatNames(counter->connection()) != QStringList{"*柜台一"} && waited.elapsed() < 5000)
        QThread::msleep(20);
    EXPECT_EQ(seatNames(counter->connection()), QStringList{"*柜台一"});
    EXPECT_TRUE(tryHoldBooksAlone(counter->connection()));
    releaseBooksAlone(counter->connection());
}

// While one seat holds the books alone no seat can connect, nor reconnect after a drop; once it lets
// go they can. A reconnect takes the seats' lock again and is told to whoever listens.
TEST_F(SeatsTest, BooksHeldAloneKeepNewSeatsOut) {
    QStringList notes;
    setConnectionNoticeHandler([&](const QString& note) { notes << note; });
    auto clearing = ServerEngine::open(db->address(), "柜台一");
    auto counter = ServerEngine::open(db->address(), "柜台二");
    const qint64 pid = counter->connection().run("select pg_backend_pid()").value(0, 0).toLongLong();
    db->connection().run("select pg_terminate_backend($1::int)", {pid});
    // The ended session lets its lock go a moment later.
    QElapsedTimer waited;
    waited.start();
    bool alone = false;
    while (!(alone = tryHoldBooksAlone(clearing->connection())) && waited.elapsed() < 5000) QThread::msleep(20);
    ASSERT_TRUE(alone);

    try {
        ServerEngine::open(db->address(), "仓库");
        ADD_FAILURE() << "a new seat joined books held alone";
    } catch (const ServerError& e) {
        EXPECT_TRUE(e.text().startsWith("账本正在清空或还原，请稍后再试。")) << e.what();
    }
    EXPECT_THROW(counter->begin(), ServerError);
    EXPECT_TRUE(notes.isEmpty());
    EXPECT_EQ(seatNames(db->connection()), QStringList{"柜台一"});

    releaseBooksAlone(clearing->connection());
    counter->begin();
    counter->rollback();
    EXPECT_EQ(notes, QStringList{"已重新连接账本服务器"});
    EXPECT_EQ(seatNames(db->connection()), (QStringList{"柜台一", "柜台二"}));
    EXPECT_NO_THROW(ServerEngine::open(db->address(), "仓库"));
}
