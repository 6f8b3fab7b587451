// Fresh books on a server: the nine tables with the files' columns and the basket's free rows, and no
// second set over books that are there.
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
    EXPECT_EQ(serverBooksTablesPresent(c).size(), kTableCount);
    for (const TableDef& d : tableDefs()) {
        const PgResult columns = c.run(
            "select column_name, data_type, collation_name from information_schema.columns where table_name "
            "= $1 "
            "order by ordinal_position",
            {d.tableName});
        ASSERT_EQ(columns.rowCount(),
                  1 + int(d.columns.size()) +
                      int(std::count_if(d.columns.begin(), d.columns.end(),
                                        [](const ColumnDef& col) { return col.kind == ColumnKind::Number; })))
            << d.tableName.toStdString();
        EXPECT_EQ(columns.value(0, 0).toString(), "rowid");
        int at = 1;
        for (const ColumnDef& col : d.columns) {
            EXPECT_EQ(columns.value(at, 0).toString(), col.name);
            if (col.kind == ColumnKind::Number) {
                EXPECT_EQ(columns.value(at, 1).toString(), "double precision") << col.name.toStdString();
                EXPECT_EQ(columns.value(++at, 0).toString(), serverTextColumn(col.name));
            } else {
                EXPECT_EQ(columns.value(at, 2).toString(), "C") << col.name.toStdString();
            }
            ++at;
        }
        const qint64 rows =
            c.run("select count(*) from " + ("\"" + d.tableName + "\"")).value(0, 0).toLongLong();
        EXPECT_EQ(rows, d.id == Table::Lanzi ? kBasketRows : 0) << d.tableName.toStdString();
    }
    const PgResult basket = c.run("select \"编码\", \"销售价\", \"销售数量\" from \"篮子\" order by rowid");
    for (int row = 0; row < basket.rowCount(); ++row) {
        EXPECT_EQ(basket.value(row, 0).toString(), kFreeBasketText);
        EXPECT_EQ(basket.value(row, 1).toDouble(), kFreeBasketValue);
        EXPECT_EQ(basket.value(row, 2).toDouble(), kFreeBasketValue);
    }
    // Code-point order, as the files sort texts: "Z" before "a" before every Chinese character.
    c.run("insert into \"开支\"(\"用处\") values($1), ($2), ($3)", {QStringLiteral("油"), "a", "Z"});
    const PgResult sorted = c.run("select \"用处\" from \"开支\" order by \"用处\"");
    EXPECT_EQ(sorted.value(0, 0).toString() + sorted.value(1, 0).toString() + sorted.value(2, 0).toString(),
              "Za油");
}

TEST(ServerBooks, BooksThatAreThereAreNeverLaidOutAgain) {
    TARVENTO_NEEDS_SERVER();
    TestDatabase db;
    ASSERT_EQ(newServerBooks(db.address(), "柜台一"), QString());
    db.connection().run("insert into \"备忘录\"(\"关键词\") values($1)", {QStringLiteral("进货")});
    const QString refused = newServerBooks(db.address(), "柜台二");
    EXPECT_TRUE(refused.contains("已经有账本的表")) << refused.toStdString();
    EXPECT_EQ(db.connection().run("select count(*) from \"备忘录\"").value(0, 0).toLongLong(), 1);
    EXPECT_TRUE(newServerBooks(db.address() + " password=secret", "柜台一").contains("不能写密码"));
}
