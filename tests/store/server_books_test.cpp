// Fresh books on a server: the nine tables with the files' columns and the basket's free rows, the
// operations log, and no second set over books that are there.
#include "store/server_books.h"

#include <gtest/gtest.h>

#include "store/server_schema.h"
#include "support/test_server.h"

using namespace tarvento;
using tarvento::testing::TestDatabase;

TEST(ServerBooks, FreshBooksHaveTheNineTablesAndTheFreeBasket) {
    TARVENTO_NEEDS_SERVER();
    TestDatabase db;
    ASSERT_EQ(newServerBooks(db.address(), "柜台一"), QString());
    PgConnection& c = db.connection();
    // Every table of the books must be laid out on the server, counted against kTableCount.
    EXPECT_EQ(serverBooksTablesPresent(c).size(), kTableCount);
    for (const TableDef& d : tableDefs()) {
        const PgResult columns = c.run(
            "select column_name, data_type, collation_name from information_schema.columns where table_name "
            "= $1 "
            "order by ordinal_position",
            {d.tableName});
        // Expected column count: one for rowid, one per defined column, one more per Number column
        // for its text twin, and one seat column if the table is kept per seat. For example, three
        // columns with one Number in a per-seat table give 1 + 3 + 1 + 1 = 6.
        ASSERT_EQ(
            columns.rowCount(),
            1 + int(d.columns.size()) +
                int(std::count_if(d.columns.begin(), d.columns.end(),
                                  [](const ColumnDef& col) { return col.kind == ColumnKind::Number; })) +
                (keptPerSeat(d) ? 1 : 0))
            << d.tableName.toStdString();
        // Columns come back in ordinal_position order, so rowid must be the first column.
        EXPECT_EQ(columns.value(0, 0).toString(), "rowid");
        // at walks the server's columns while col walks the definitions. A Number column moves at
        // forward twice, because its serverTextColumn twin sits right after it.
        int at = 1;
        for (const ColumnDef& col : d.columns) {
            EXPECT_EQ(columns.value(at, 0).toString(), col.name);
            // Number columns must be double precision. Every other column must carry the "C"
            // collation, which sorts by code point.
            if (col.kind == ColumnKind::Number) {
                EXPECT_EQ(columns.value(at, 1).toString(), "double precision") << col.name.toStdString();
                EXPECT_EQ(columns.value(++at, 0).toString(), serverTextColumn(col.name));
            } else {
                EXPECT_EQ(columns.value(at, 2).toString(), "C") << col.name.toStdString();
            }
            ++at;
        }
        // The table name is put in double quotes so the server takes it exactly as written.
        const qint64 rows =
            c.run("select count(*) from " + ("\"" + d.tableName + "\"")).value(0, 0).toLongLong();
        // Only the basket starts with rows, kBasketRows of them; every other table starts empty.
        EXPECT_EQ(rows, d.id == Table::Lanzi ? kBasketRows : 0) << d.tableName.toStdString();
    }
    // The basket's last column names the seat its rows belong to: the seat that laid out the books.
    const PgResult basket =
        c.run("select \"编码\", \"销售价\", \"销售数量\", seat from \"篮子\" order by rowid");
    // Each free basket row belongs to the seat that laid out the books, here 柜台一. It holds
    // kFreeBasketText in its code and kFreeBasketValue in both figures.
    for (int row = 0; row < basket.rowCount(); ++row) {
        EXPECT_EQ(basket.value(row, 3).toString(), "柜台一");
        EXPECT_EQ(basket.value(row, 0).toString(), kFreeBasketText);
        EXPECT_EQ(basket.value(row, 1).toDouble(), kFreeBasketValue);
        EXPECT_EQ(basket.value(row, 2).toDouble(), kFreeBasketValue);
    }
    // Code-point order, as the files sort texts: "Z" before "a" before every Chinese character.
    c.run("insert into \"开支\"(\"用处\") values($1), ($2), ($3)", {QStringLiteral("油"), "a", "Z"});
    // Under the "C" collation, "Z" (U+005A) sorts before "a" (U+0061), which sorts before 油
    // (U+6CB9), so the three values concatenate to "Za油".
    const PgResult sorted = c.run("select \"用处\" from \"开支\" order by \"用处\"");
    EXPECT_EQ(sorted.value(0, 0).toString() + sorted.value(1, 0).toString() + sorted.value(2, 0).toString(),
              "Za油");
}

// A second layout over existing books is refused with a message. The memo row written in between
// survives, so the count stays 1.
TEST(ServerBooks, BooksThatAreThereAreNeverLaidOutAgain) {
    TARVENTO_NEEDS_SERVER();
    TestDatabase db;
    ASSERT_EQ(newServerBooks(db.address(), "柜台一"), QString());
    db.connection().run("insert into \"备忘录\"(\"关键词\") values($1)", {QStringLiteral("进货")});
    const QString refused = newServerBooks(db.address(), "柜台二");
    EXPECT_TRUE(refused.contains("已经有账本的表")) << refused.toStdString();
    EXPECT_EQ(db.connection().run("select count(*) from \"备忘录\"").value(0, 0).toLongLong(), 1);
    // An address that carries a password is refused with its own message.
    EXPECT_TRUE(newServerBooks(db.address() + " password=secret", "柜台一").contains("不能写密码"));
}

// The operations log is a table of the same database, laid out with the books: the file's columns
// with the server's types of the books, 序号 following the row id, and the index on the time.
TEST(ServerBooks, FreshBooksHaveAnEmptyOperationsLog) {
    TARVENTO_NEEDS_SERVER();
    TestDatabase db;
    ASSERT_EQ(newServerBooks(db.address(), "柜台一"), QString());
    PgConnection& c = db.connection();
    // coalesce turns the null collation of non-text columns into an empty string, so those layout
    // lines show two spaces, as in "rowid bigint  NO".
    const PgResult columns = c.run(
        "select column_name, data_type, coalesce(collation_name, ''), is_nullable from "
        "information_schema.columns where table_name = $1 order by ordinal_position",
        {QStringLiteral("操作日志")});
    QStringList layout;
    for (int row = 0; row < columns.rowCount(); ++row)
        layout << QStringList{columns.value(row, 0).toString(), columns.value(row, 1).toString(),
                              columns.value(row, 2).toString(), columns.value(row, 3).toString()}
                      .join(' ');
    // The expected layout starts with rowid and 序号 as bigint, then required texts in the "C"
    // collation. Each of the six figures then follows as a nullable double with a nullable "_text"
    // twin, and two more required texts close it.
    QStringList expected = {"rowid bigint  NO", "序号 bigint  YES", "时间 text C NO", "操作 text C NO",
                            "编码 text C NO",   "名称 text C NO",   "往来 text C NO"};
    for (const char* figure : {"数量", "金额", "库存前", "库存后", "欠款前", "欠款后"})
        expected << QString::fromUtf8(figure) + " double precision  YES"
                 << QString::fromUtf8(figure) + "_text text C YES";
    expected << "说明 text C NO"
             << "电脑 text C NO";
    EXPECT_EQ(layout, expected);
    EXPECT_EQ(c.run("select count(*) from \"操作日志\"").value(0, 0).toLongLong(), 0);
    // The index named 操作日志_时间 must exist, and its definition must end on the 时间 column.
    EXPECT_TRUE(c.run("select indexdef like '%(\"时间\")' from pg_catalog.pg_indexes where indexname = $1",
                      {QStringLiteral("操作日志_时间")})
                    .value(0, 0)
                    .toBool());

    // Only three columns are given. The returned row shows rowid and 序号 both at 1 in the empty
    // log, and the texts left out come back empty.
    const PgResult added = c.run(
        "insert into \"操作日志\"(\"时间\", \"操作\", \"金额\") values($1, $2, $3) returning rowid, "
        "\"序号\", "
        "\"编码\", \"电脑\"",
        {QStringLiteral("2026-10-01 09:30:00"), QStringLiteral("登录"), 5.0});
    EXPECT_EQ(added.value(0, 0).toLongLong(), 1);
    EXPECT_EQ(added.value(0, 1).toLongLong(), 1);
    EXPECT_EQ(added.value(0, 2).toString() + added.value(0, 3).toString(), "") << "texts default to empty";
}
