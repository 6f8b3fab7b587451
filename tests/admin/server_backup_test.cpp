// Backups of books kept on a server: the files a backup writes are the very files the books came from
// (row ids, values and their types, tables and indexes); a restore leaves the server holding exactly a
// backup's rows; a bad backup is refused before the server is touched, and a failure part-way leaves
// the caller's transaction to roll everything back.
#include "admin/server_backup.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "admin/move_to_server.h"
#include "server_rows.h"
#include "store/pg_connection.h"
#include "store/server_books.h"
#include "store/server_schema.h"
#include "store/statement.h"
#include "support/temp_program.h"
#include "support/test_server.h"

using namespace tarvento;
using namespace tarvento::testing;

namespace {

void execIn(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Books holding the values that are hard to carry both ways: whole numbers (up to 2^53), reals, money
// that is no short decimal, a text and an empty text kept in number columns, NULLs, quotes, Chinese,
// and a gap in the row ids where a row was deleted.
void fillBooks(const TempProgram& p) {
    execIn(p.dataFile("chuku.mdb"),
           "insert into 货品出库 values('A10','刹车片',2.5,3,1.0/3,'老王','未付款','2026-12-01');"
           "insert into 货品出库 values('B''7','要删的',1,1,1,'','','2026-12-01');"
           "insert into 货品出库 values('C\"3','','abc','',NULL,'老王',NULL,'2026-12-02');"
           "insert into 货品出库 values('D4','大数',9007199254740992,-0.5,1e300,'','','2026-12-03');"
           "delete from 货品出库 where rowid = 2;");
    execIn(p.dataFile("ruku.mdb"),
           "insert into 货品入库 values('A10','刹车片',1.1,20,'套','捷达','已付款','2026-11-30')");
    execIn(p.dataFile("zonghui.mdb"), "insert into 货品总汇 values('A10','刹车片',17,1.1,3,'捷达')");
    execIn(p.dataFile("xss.mdb"), "insert into 销售商 values('老王',3,7.02,0,8.03,-1,'修理厂')");
    execIn(p.dataFile("kaizhi.mdb"), "insert into 开支 values('2026-12-01','房租',1500,'十二月')");
    execIn(p.dataFile("yunfei.mdb"), "insert into 运费 values('2026-12-01',15.5)");
}

// A file's tables and indexes as laid out.
QStringList layoutOf(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "select type || ' ' || name || ' ' || sql from sqlite_master order by name", -1,
                       &s, nullptr);
    QStringList layout;
    while (sqlite3_step(s) == SQLITE_ROW)
        layout << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return layout;
}

QStringList serverBooks(PgConnection& c) {
    QStringList books;
    for (Table t : backupTables())
        if (serverBooksTablesPresent(c).contains(tableDef(t).tableName)) books << serverRows(c, tableDef(t));
    return books;
}

// What is in a backup folder's parent, hidden folders included.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A backup folder holding the seven trading files of a program folder.
void copyTradingFiles(const TempProgram& p, const QString& folder) {
    ASSERT_TRUE(QDir().mkpath(folder));
    for (Table t : backupTables())
        ASSERT_TRUE(QFile::copy(p.dataFile(tableDef(t).fileName), folder + "/" + tableDef(t).fileName));
}

// A server holding other books than the backup: more sold lines, and a supplier the backup lacks.
void otherBooksOnServer(const TestDatabase& db) {
    TempProgram other;
    execIn(other.dataFile("chuku.mdb"),
           "insert into 货品出库(编码) values('X1'),('X2'),('X3'),('X4'),('X5'),('X6')");
    execIn(other.dataFile("danwei.mdb"), "insert into 供应商信息 values('S1','配件厂','城东','123')");
    execIn(other.dataFile("xss.mdb"), "insert into 销售商 values('小李',1,2,3,4,5,'')");
    ASSERT_EQ(moveBooksToServer(other.folder(), db.address(), "柜台二").error, QString());
}

}  // namespace

TEST(ServerBackup, TheFilesAreTheBooksTheServerWasFilledFrom) {
    TARVENTO_NEEDS_SERVER();
    TempProgram p;
    fillBooks(p);
    TestDatabase db;
    ASSERT_EQ(moveBooksToServer(p.folder(), db.address(), "柜台一").error, QString());
    const auto server = PgConnection::open(db.address(), "柜台一");
    QTemporaryDir out;
    const QString folder = out.path() + "/beifen/2026-12-13";
    writeServerBackup(*server, folder);
    for (Table t : backupTables()) {
        const TableDef& def = tableDef(t);
        SCOPED_TRACE(def.tableName.toStdString());
        EXPECT_EQ(fileRowsWithTypes(folder + "/" + def.fileName, def),
                  fileRowsWithTypes(p.dataFile(def.fileName), def));
        EXPECT_EQ(layoutOf(folder + "/" + def.fileName), layoutOf(p.dataFile(def.fileName)));
    }
    EXPECT_EQ(fileRowsWithTypes(folder + "/chuku.mdb", tableDef(Table::Chuku))[1].section('|', 0, 4),
              "3|tC\"3|t|tabc|t");  // the gap at row id 2; texts kept in number columns
    EXPECT_EQ(entriesOf(out.path() + "/beifen"), QStringList{"2026-12-13"});  // no hidden folder left
    EXPECT_FALSE(server->inTransaction());
}

TEST(ServerBackup, AFailedBackupLeavesNoFolder) {
    TARVENTO_NEEDS_SERVER();
    TestDatabase db;
    ASSERT_EQ(newServerBooks(db.address(), "柜台一"), QString());
    const auto server = PgConnection::open(db.address(), "柜台一");
    QTemporaryDir out;
    const QString folder = out.path() + "/2026-12-13";
    struct Case {
        const char* name;
        std::function<void()> arrange, undo;
        QString leftBehind;  // what the backup folder's parent holds afterwards
    };
    const Case cases[] = {
        {"the connection is inside a transaction", [&] { server->exec("begin"); },
         [&] { server->exec("rollback"); }, ""},
        {"the folder is there already", [&] { QDir().mkpath(folder); },
         [&] { QDir(folder).removeRecursively(); }, "2026-12-13"},
        {"a table is missing on the server", [&] { db.connection().exec("drop table \"运费\""); }, [] {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        try {
            writeServerBackup(*server, folder);
            ADD_FAILURE() << "no failure";
        } catch (const StoreError& e) {
            EXPECT_FALSE(e.text().isEmpty());
        }
        EXPECT_EQ(entriesOf(out.path()).join(","), c.leftBehind);
        c.undo();
    }
    EXPECT_FALSE(server->inTransaction());
}

TEST(ServerRestore, TheServerHoldsExactlyTheBackupsRowsAndNewRowsComeAfterThem) {
    TARVENTO_NEEDS_SERVER();
    TempProgram p;
    fillBooks(p);
    QTemporaryDir out;
    copyTradingFiles(p, out.path() + "/backup");
    TestDatabase db;
    otherBooksOnServer(db);
    PgConnection& server = db.connection();
    {
        PgTransaction tx(server);
        restoreServerFromBackup(server, out.path() + "/backup");
        tx.commit();
    }
    for (Table t : backupTables()) {
        const TableDef& def = tableDef(t);
        EXPECT_EQ(serverRows(server, def), fileRows(out.path() + "/backup/" + def.fileName, def))
            << def.tableName.toStdString();
    }
    const auto nextRowId = [&](const QString& table, const QString& column) {
        return server.run("insert into \"" + table + "\"(\"" + column + "\") values('新') returning rowid")
            .value(0, 0)
            .toLongLong();
    };
    EXPECT_EQ(nextRowId("货品出库", "编码"), 5);    // after the backup's last row (4), not the server's (6)
    EXPECT_EQ(nextRowId("供应商信息", "编码"), 1);  // emptied
}

TEST(ServerRestore, ABadBackupIsRefusedBeforeTheServerIsTouched) {
    TARVENTO_NEEDS_SERVER();
    TempProgram p;
    fillBooks(p);
    TestDatabase db;
    otherBooksOnServer(db);
    PgConnection& server = db.connection();
    const QStringList before = serverBooks(server);
    QTemporaryDir out;
    struct Case {
        const char* name;
        std::function<void(const QString& folder)> spoil;
        const char* told;
    };
    const Case cases[] = {
        {"a file cut short",
         [](const QString& folder) {
             QFile f(folder + "/xss.mdb");
             ASSERT_TRUE(f.resize(f.size() / 2));
         },
         "xss.mdb"},
        {"a file missing", [](const QString& folder) { QFile::remove(folder + "/kaizhi.mdb"); },
         "kaizhi.mdb"},
        {"a file without its table",
         [](const QString& folder) { execIn(folder + "/yunfei.mdb", "drop table 运费"); }, "yunfei.mdb"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = out.path() + "/" + QString::number(++n);
        copyTradingFiles(p, folder);
        c.spoil(folder);
        PgTransaction tx(server);
        try {
            restoreServerFromBackup(server, folder);
            ADD_FAILURE() << "not refused";
        } catch (const StoreError& e) {
            EXPECT_TRUE(e.text().contains(c.told)) << e.text().toStdString();
        }
        tx.commit();  // whatever the restore did would now stay
        EXPECT_EQ(serverBooks(server), before);
    }
    // Outside a transaction the tables would be emptied one statement at a time.
    copyTradingFiles(p, out.path() + "/sound");
    EXPECT_THROW(restoreServerFromBackup(server, out.path() + "/sound"), StoreError);
    EXPECT_EQ(serverBooks(server), before);
}

TEST(ServerRestore, AFailurePartWayLeavesTheCallersTransactionToRollBack) {
    TARVENTO_NEEDS_SERVER();
    TempProgram p;
    fillBooks(p);
    // The last table holds a value no server column can take: six tables are replaced before it fails.
    execIn(p.dataFile("yunfei.mdb"), "insert into 运费 values(x'00ff', 1)");
    QTemporaryDir out;
    copyTradingFiles(p, out.path() + "/backup");
    TestDatabase db;
    otherBooksOnServer(db);
    PgConnection& server = db.connection();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* told;
    };
    const Case cases[] = {
        {"a value the server cannot hold", [] {}, "运费"},
        {"a table missing on the server", [&] { server.exec("drop table \"开支\""); }, "开支"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const QStringList before = serverBooks(server);
        {
            PgTransaction tx(server);
            try {
                restoreServerFromBackup(server, out.path() + "/backup");
                ADD_FAILURE() << "no failure";
            } catch (const StoreError& e) {
                EXPECT_TRUE(e.text().contains(c.told)) << e.text().toStdString();
            }
        }
        EXPECT_EQ(serverBooks(server), before);
        EXPECT_EQ(server.run("select count(*) from \"货品出库\"").value(0, 0).toLongLong(), 6);
    }
}

TEST(ServerBackupLock, OneSeatAtATimeHoldsIt) {
    TARVENTO_NEEDS_SERVER();
    TestDatabase db;
    const auto first = PgConnection::open(db.address(), "柜台一");
    auto second = PgConnection::open(db.address(), "柜台二");
    ASSERT_TRUE(tryServerBackupLock(*first));
    EXPECT_FALSE(tryServerBackupLock(*second));
    releaseServerBackupLock(*first);
    EXPECT_TRUE(tryServerBackupLock(*second));
    // A seat that goes away lets go of it, once the server has seen the connection end.
    second.reset();
    const QDeadlineTimer patience(10000);
    bool got = false;
    while (!(got = tryServerBackupLock(*first)) && !patience.hasExpired()) QThread::msleep(20);
    EXPECT_TRUE(got);
}
