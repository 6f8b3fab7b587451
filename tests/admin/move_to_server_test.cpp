// Moving a folder's books onto a server: every row with its row id and its exact value, the files
// untouched, the address written last; and nothing at all on the server when the move is refused or
// fails part-way.
#include "admin/move_to_server.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>

#include "server_rows.h"
#include "shell/single_instance.h"
#include "store/server_books.h"
#include "store/server_schema.h"
#include "store/server_settings.h"
#include "support/books.h"
#include "support/temp_program.h"
#include "support/test_server.h"

using namespace tarvento;
using namespace tarvento::testing;

namespace {

// Books with the values that are hard to carry: money that is no short decimal, a text kept in a
// number column, Chinese, quotes, an empty text, and a gap in the row ids where a row was deleted.
void fillBooks(TempProgram& p) {
    p.openStore();
    addRow(Table::Chuku, {{"编码", "A10"},
                          {"名称", "刹车片"},
                          {"销售价", 2.675},
                          {"数量", 3},
                          {"库存均价", 1.0 / 3},
                          {"销售商", "老王"},
                          {"货款", "未付款"},
                          {"销售日期", "2026-12-01"}});
    addRow(Table::Chuku, {{"编码", "B'7"}, {"名称", "要删的"}, {"销售价", 1}, {"数量", 1}});
    addRow(
        Table::Chuku,
        {{"编码", "C\"3"}, {"名称", ""}, {"销售价", "abc"}, {"数量", 0.1 + 0.2}, {"销售日期", "2026-12-02"}});
    RecordSet& chuku = store().rs_chuku();
    chuku.setAbsolutePosition(2);
    chuku.deleteCurrent();
    addRow(Table::Xss, {{"销售商", "老王"}, {"销售利润", 7.02}, {"货款未付金额", 8.03}, {"余额", 0}});
    addRow(Table::Yunfei, {{"日期", "2026-12-01"}, {"运费", 15.5}});
    addRow(Table::Beiwanglu, {{"关键词", "进货"}, {"详细内容", "周一\n到货"}});
    p.closeStore();
}

QByteArray hashOfFiles(const TempProgram& p) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const TableDef& d : tableDefs()) {
        QFile f(p.dataFile(d.fileName));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        h.addData(f.readAll());
    }
    return h.result();
}

QString addressIn(const TempProgram& p) {
    return serverSettings(p.folder()).address;
}

}  // namespace

TEST(MoveToServer, EveryRowMovesWithItsRowIdAndTheFilesStayAsTheyWere) {
    TARVENTO_NEEDS_SERVER();
    TempProgram p;
    fillBooks(p);
    const QByteArray before = hashOfFiles(p);
    TestDatabase db;
    const MoveResult moved = moveBooksToServer(p.folder(), db.address(), "柜台一");
    ASSERT_EQ(moved.error, QString());
    EXPECT_EQ(hashOfFiles(p), before);
    EXPECT_EQ(addressIn(p), db.address());
    ASSERT_EQ(moved.tables.size(), kTableCount);
    EXPECT_EQ(moved.tables[int(Table::Chuku)],
              "货品出库：2 行，销售价合计 2.67，数量合计 3.30，库存均价合计 0.33");
    for (const TableDef& d : tableDefs())
        EXPECT_EQ(serverRows(db.connection(), d), fileRows(p.dataFile(d.fileName), d))
            << d.tableName.toStdString();
    EXPECT_EQ(db.connection().run("select count(*) from \"操作日志\"").value(0, 0).toLongLong(), 0);
    EXPECT_EQ(fileRows(p.dataFile("chuku.mdb"), tableDef(Table::Chuku)).last().section('|', 0, 0),
              "3");  // the gap at row id 2
    // A new row on the server comes last, after the files' highest row id.
    const PgResult added = db.connection().run(
        "insert into \"货品出库\"(\"编码\") values($1) returning rowid", {QStringLiteral("D1")});
    EXPECT_EQ(added.value(0, 0).toLongLong(), 4);
}

TEST(MoveToServer, RefusalsLeaveTheServerAndTheFolderAlone) {
    TARVENTO_NEEDS_SERVER();
    TempProgram p;
    fillBooks(p);
    {
        TestDatabase db;
        const MoveResult r = moveBooksToServer(p.folder(), db.address() + " password=580297", "柜台一");
        EXPECT_TRUE(r.error.contains("不能写密码")) << r.error.toStdString();
        EXPECT_TRUE(serverBooksTablesPresent(db.connection()).isEmpty());
    }
    {
        TestDatabase db;
        ASSERT_TRUE(takeProgramFolderLock(p.folder()));  // a running copy of the program
        const MoveResult r = moveBooksToServer(p.folder(), db.address(), "柜台一");
        releaseProgramFolderLock();
        EXPECT_TRUE(r.error.contains("程序正在用")) << r.error.toStdString();
        EXPECT_TRUE(serverBooksTablesPresent(db.connection()).isEmpty());
    }
    {
        TestDatabase db;
        ASSERT_EQ(newServerBooks(db.address(), "柜台一"), QString());
        const MoveResult r = moveBooksToServer(p.folder(), db.address(), "柜台一");
        EXPECT_TRUE(r.error.contains("已经有账本的表")) << r.error.toStdString();
        EXPECT_EQ(db.connection().run("select count(*) from \"货品出库\"").value(0, 0).toLongLong(), 0);
    }
    EXPECT_EQ(addressIn(p), QString());
}

TEST(MoveToServer, AFailurePartWayLeavesTheDatabaseEmpty) {
    TARVENTO_NEEDS_SERVER();
    TempProgram p;
    fillBooks(p);
    // The last table holds a value no server column can take: eight tables are copied before it fails.
    sqlite3* file = nullptr;
    sqlite3_open(p.dataFile("yunfei.mdb").toUtf8().constData(), &file);
    sqlite3_exec(file, "insert into 运费 values(x'00ff', 1)", nullptr, nullptr, nullptr);
    sqlite3_close(file);
    TestDatabase db;
    const MoveResult r = moveBooksToServer(p.folder(), db.address(), "柜台一");
    EXPECT_TRUE(r.error.contains("运费")) << r.error.toStdString();
    EXPECT_TRUE(serverBooksTablesPresent(db.connection()).isEmpty());
    EXPECT_TRUE(db.connection().run("select to_regclass('\"操作日志\"') is null").value(0, 0).toBool())
        << "nor the operations log";
    EXPECT_EQ(addressIn(p), QString());
}
