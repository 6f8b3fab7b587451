// The libpq layer against the test command's throwaway server: values travel exactly, statements only
// ever carry values as values, units of work roll back, whole tables move in binary COPY, and every
// kind of failure is told in its own words.
#include "store/pg_connection.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QString>
#include <QUrl>
#include <bit>
#include <cmath>

#include "support/test_server.h"

using namespace tarvento;
using tarvento::testing::TestDatabase;

namespace {

// Each test gets its own throwaway TestDatabase and a fresh connection to it, opened under a seat
// name that is not ASCII.
class PgLayer : public ::testing::Test {
protected:
    void SetUp() override {
        TARVENTO_NEEDS_SERVER();
        db = std::make_unique<TestDatabase>();
        conn = PgConnection::open(db->address(), QStringLiteral("柜台一"));
    }
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<PgConnection> conn;
};

}  // namespace

TEST_F(PgLayer, BoundValuesComeBackBitForBit) {
    // The identity column i records insertion order, so the reads below can sort by it and match
    // rows to the inputs by index.
    conn->exec("create table t(i bigint generated always as identity, n double precision, w bigint, s text)");
    // These doubles have no short exact decimal form (0.1+0.2, 1/3, 1e-300), or sit at 2^53, so a
    // trip through decimal text would likely change their bits.
    const double numbers[] = {0.1,     0.1 + 0.2,         2.675, 1.005, 1.0 / 3, 1e-300, -7.5,
                              3351888, 9007199254740992.0};
    // Quotes, an SQL-looking string, a "$1" placeholder, an empty string and double quotes must
    // all come back unchanged as plain parameter values.
    const QString texts[] = {"刹车片", "O'Brien", "'); drop table t; --", "$1", "", "\"quoted\""};
    // Every number row also carries 1<<62 in w, far beyond the 53 bits a double keeps exact, so an
    // integer that travelled as a double would come back altered.
    for (double n : numbers)
        conn->run("insert into t(n, w, s) values($1, $2, $3)", {n, qint64(1) << 62, texts[0]});
    for (const QString& s : texts) conn->run("insert into t(s) values($1)", {s});
    // Two invalid QVariants must arrive as SQL NULL in both n and s.
    conn->run("insert into t(n, s) values($1, $2)", {QVariant(), QVariant()});

    const PgResult r = conn->run("select n, w, s from t order by i");
    // 9 number rows, 6 text rows and 1 null row: 16 rows in all.
    ASSERT_EQ(r.rowCount(), int(std::size(numbers) + std::size(texts) + 1));
    for (size_t i = 0; i < std::size(numbers); ++i) {
        // Comparing the 64-bit patterns, not the doubles, catches any change in the last bit or
        // the sign of zero.
        EXPECT_EQ(std::bit_cast<quint64>(r.value(int(i), 0).toDouble()), std::bit_cast<quint64>(numbers[i]))
            << i;
        EXPECT_EQ(r.value(int(i), 1).toLongLong(), qint64(1) << 62);
    }
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(r.value(int(std::size(numbers) + i), 2).toString(), texts[i]);
    // The null row reads as null in n and as an invalid QVariant in s, not as zero or an empty
    // string.
    EXPECT_TRUE(r.isNull(r.rowCount() - 1, 0));
    EXPECT_FALSE(r.value(r.rowCount() - 1, 2).isValid());
    // The statement that looked like SQL was only ever a value: the table is still there.
    EXPECT_EQ(conn->run("select count(*) from t").value(0, 0).toLongLong(), r.rowCount());
    // The server sums the same bits as the program would.
    double sum = 0;
    for (double n : numbers) sum += n;
    // The text rows have null n, which sum skips; adding in i order matches the loop above, and
    // only with that same order can the two floating totals be compared with ==.
    EXPECT_EQ(conn->run("select sum(n order by i) from t").value(0, 0).toDouble(), sum);
}

TEST_F(PgLayer, AnUncommittedUnitOfWorkLeavesNothing) {
    conn->exec("create table t(s text)");
    {
        // Leaving this scope without commit must undo both the insert and the create table, since
        // PostgreSQL rolls back table creation too.
        PgTransaction tx(*conn);
        conn->run("insert into t values($1)", {QStringLiteral("丢掉")});
        conn->exec("create table u(s text)");
    }
    // After the rollback the connection is out of its transaction, so the following statements run
    // on their own.
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(conn->run("select count(*) from t").value(0, 0).toLongLong(), 0);
    // to_regclass gives null for a name with no table, showing the create was undone.
    EXPECT_EQ(conn->run("select to_regclass('u') is null").value(0, 0).toBool(), true);
    {
        PgTransaction tx(*conn);
        conn->run("insert into t values($1)", {QStringLiteral("留下")});
        tx.commit();
    }
    EXPECT_EQ(conn->run("select s from t").value(0, 0).toString(), "留下");
}

TEST_F(PgLayer, WholeTablesMoveInBinaryCopyExactly) {
    conn->exec("create table t(id bigint, n double precision, s text)");
    constexpr int kRows = 5000;  // several pieces of the writer's buffer
    // Every seventh row (i = 0, 7, 14, ...) is meant to be null; its number is never written, the
    // writer gets addNull instead.
    const auto numberOf = [](int i) { return i % 7 == 0 ? std::nan("") : i * 0.01 + 1.0 / (i + 1); };
    const auto textOf = [](int i) {
        // Every fifth row's text is a null QString; the others repeat the piece i%40 times, e.g. i
        // = 3 gives it three times, so row lengths vary widely.
        return i % 5 == 0 ? QString() : QStringLiteral("件%1号").arg(i).repeated(i % 40);
    };
    conn->copyIn("copy t(id, n, s) from stdin (format binary)", [&](PgCopyWriter& w) {
        for (int i = 0; i < kRows; ++i) {
            // beginRow announces three fields, and exactly three add calls follow in column order:
            // id, number or null, text.
            w.beginRow(3);
            w.addInt8(i);
            if (i % 7 == 0)
                w.addNull();
            else
                w.addFloat8(numberOf(i));
            w.addText(textOf(i));
        }
    });
    int seen = 0;
    conn->copyOut(
        "copy (select id, n, s from t order by id) to stdout (format binary)", [&](const PgCopyRow& row) {
            ASSERT_EQ(row.fieldCount(), 3);
            // Rows come back sorted by id, so each id must equal the count seen so far; a lost or
            // repeated row breaks the match.
            const int i = int(row.int8(0));
            EXPECT_EQ(i, seen);
            if (i % 7 == 0)
                EXPECT_TRUE(row.isNull(1));
            else
                EXPECT_EQ(std::bit_cast<quint64>(row.float8(1)), std::bit_cast<quint64>(numberOf(i)));
            EXPECT_EQ(row.text(2), textOf(i));
            ++seen;
        });
    EXPECT_EQ(seen, kRows);
    int empty = 0;
    // A query with no rows must not call the row callback at all.
    conn->copyOut("copy (select id from t where false) to stdout (format binary)",
                  [&](const PgCopyRow&) { ++empty; });
    EXPECT_EQ(empty, 0);
    // A COPY the program abandons half-way leaves nothing and the connection usable.
    EXPECT_THROW(conn->copyIn("copy t(id) from stdin (format binary)",
                              [](PgCopyWriter& w) {
                                  w.beginRow(1);
                                  w.addInt8(-1);
                                  // Throwing after half a row makes copyIn abandon the COPY; the
                                  // count below shows no row with id -1 was stored and that the
                                  // connection still runs statements.
                                  throw StoreError("stopped");
                              }),
                 StoreError);
    EXPECT_EQ(conn->run("select count(*) from t where id < 0").value(0, 0).toLongLong(), 0);
}

TEST_F(PgLayer, TheSeatIsNamedAndTlsIsPreferredUnlessTheAddressSaysOtherwise) {
    const QString shown = conn->run("select current_setting('application_name')").value(0, 0).toString();
    // Decoding the name the server reports gives the seat name back, so a non-ASCII name survives
    // the trip.
    EXPECT_EQ(QUrl::fromPercentEncoding(shown.toLatin1()), "柜台一");
    EXPECT_EQ(applicationNameOf("counter 1"), "counter 1");
    // Forty non-ASCII characters must be cut to at most 63, the length PostgreSQL keeps of an
    // application_name.
    EXPECT_LE(applicationNameOf(QString(40, QChar(0x67DC))).size(), 63);
    const auto sslmodeOf = [](PgConnection& c) {
        QString mode;
        // PQconninfo lists the options the live connection actually uses; the array ends at a null
        // keyword and has to be freed with PQconninfoFree.
        PQconninfoOption* options = PQconninfo(c.raw());
        for (PQconninfoOption* o = options; o->keyword; ++o)
            if (qstrcmp(o->keyword, "sslmode") == 0) mode = QString::fromUtf8(o->val);
        PQconninfoFree(options);
        return mode;
    };
    // With no sslmode in the address the layer asks for prefer; an sslmode written in the address
    // wins, as the second connection shows.
    EXPECT_EQ(sslmodeOf(*conn), "prefer");
    const auto plain = PgConnection::open(db->address() + " sslmode=disable", "柜台二");
    EXPECT_EQ(sslmodeOf(*plain), "disable");
}

TEST_F(PgLayer, EachFailureIsToldInItsOwnWords) {
    struct Case {
        const char* what;
        QString address;
        ServerError::Kind kind;
        const char* words;
    };
    // Each address fails at a different stage: no server socket in the folder, a server without
    // the named database, a database without the named user.
    const Case cases[] = {
        {"no server", "host=/nonexistent-folder dbname=x", ServerError::Kind::Unreachable,
         "连接不上账本服务器"},
        {"no database", TestDatabase::serverAddress() + " dbname=no_such_books",
         ServerError::Kind::NoDatabase, "没有这个数据库"},
        {"no user", db->address() + " user=no_such_counter", ServerError::Kind::Refused, "没有这个用户"},
    };
    for (const Case& c : cases) {
        try {
            PgConnection::open(c.address, "seat");
            ADD_FAILURE() << c.what;
        } catch (const ServerError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.what;
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.words))) << c.what << e.what();
        }
    }
    try {
        // A missing table is reported as MissingTable, with the table's name quoted in the
        // message.
        conn->run("select count(*) from \"货品入库\"");
        ADD_FAILURE() << "missing table";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.kind(), ServerError::Kind::MissingTable);
        EXPECT_TRUE(e.text().contains("缺少表“货品入库”")) << e.what();
    }
    // Another seat's unit of work in the way: the server rolled this one back, and it may be run again.
    for (const char* state : {"40P01", "40001"}) {
        try {
            // A DO block raises the given SQLSTATE (40P01 is a deadlock, 40001 a serialization
            // failure), producing the conflict without needing a second seat.
            conn->exec(QStringLiteral("do $$begin raise exception 'in the way' using errcode = '%1'; end$$")
                           .arg(QLatin1String(state)));
            ADD_FAILURE() << state;
        } catch (const ServerError& e) {
            EXPECT_EQ(e.kind(), ServerError::Kind::Conflict) << state;
            EXPECT_TRUE(e.text().contains("另一台电脑正在同时修改同样的账目")) << e.what();
        }
    }
    // The server goes away under the seat: what it was doing is rolled back by the server.
    conn->exec("create table t(s text)");
    PgTransaction tx(*conn);
    // This insert is still uncommitted when the backend is ended below.
    conn->run("insert into t values($1)", {QStringLiteral("半截")});
    const qint64 pid = conn->run("select pg_backend_pid()").value(0, 0).toLongLong();
    // The fixture's second connection ends this seat's backend by its pid, as a server restart or
    // network cut would.
    db->connection().run("select pg_terminate_backend($1::int)", {pid});
    try {
        conn->run("insert into t values($1)", {QStringLiteral("后半截")});
        ADD_FAILURE() << "lost connection";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.kind(), ServerError::Kind::ConnectionLost);
        EXPECT_TRUE(e.text().contains("连接断了")) << e.what();
    }
    // Counted through the other connection: the server discarded the uncommitted first insert.
    EXPECT_EQ(db->connection().run("select count(*) from t").value(0, 0).toLongLong(), 0);
}

TEST(PgErrors, AWrongPasswordIsToldFromWhatLibpqSays) {
    // The throwaway server trusts every connection, so the refusals of a real one are told from
    // libpq's own words here.
    const char* refused[] = {"FATAL:  password authentication failed for user \"counter1\"",
                             "fe_sendauth: no password supplied",
                             "FATAL:  Peer authentication failed for user \"counter1\"",
                             "FATAL:  no pg_hba.conf entry for host \"10.0.0.7\", user \"counter1\""};
    for (const char* message : refused) {
        // The four libpq refusal texts (wrong password, none supplied, peer failure, no
        // pg_hba.conf entry) must all map to Refused, with advice pointing at ~/.pgpass.
        const ServerError e = connectionFailure(message, false, "服务器 shop");
        EXPECT_EQ(e.kind(), ServerError::Kind::Refused) << message;
        EXPECT_TRUE(e.text().contains("密码不对")) << message;
        EXPECT_TRUE(e.text().contains("~/.pgpass")) << message;
    }
    // Even with an empty libpq message, true as the second argument alone yields Refused; a plain
    // "Connection refused" from the socket yields Unreachable.
    EXPECT_EQ(connectionFailure("", true, "x").kind(), ServerError::Kind::Refused);
    EXPECT_EQ(connectionFailure("could not connect to server: Connection refused", false, "x").kind(),
              ServerError::Kind::Unreachable);
    // The description is built from the host, dbname and user keys of the address.
    EXPECT_EQ(describeServer("host=shop-server dbname=tarvento user=counter1"),
              "服务器 shop-server 上的数据库 tarvento，用户 counter1");
}
