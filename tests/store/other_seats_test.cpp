// Two seats on one server's books: what one commits comes into the other's record sets by row id.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include "store/datafiles.h"
#include "store/pg_connection.h"
#include "store/queries.h"
#include "store/server_books.h"
#include "store/store.h"
#include "support/test_server.h"

using namespace tarvento;
using tarvento::testing::TestDatabase;

namespace {

QStringList rowsOf(RecordSet& rs) {
    QStringList out;
    for (int i = 0; i < rs.recordCount(); ++i) {
        QString row = QString::number(rs.rowIdAt(i));
        for (int c = 0; c < static_cast<int>(rs.def().columns.size()); ++c) row += u'|' + rs.textAt(i, c);
        out << row;
    }
    return out;
}

void addArticle(Store& s, const QString& code, double stock) {
    Transaction tx(s);
    RecordSet& rs = s.rs_zonghui();
    rs.addNew();
    rs.setValue("编码", code);
    rs.setValue("库存量", stock);
    rs.update();
    tx.commit();
}

// The other seat's work, as the follow timer takes it in (its notice may take a moment to arrive).
std::vector<Table> follow(Store& s, bool mend) {
    QElapsedTimer waited;
    waited.start();
    std::vector<Table> mended;
    do {
        mended = s.followOtherSeats(mend);
        if (!mended.empty() || !mend) break;
        QThread::msleep(20);
    } while (waited.elapsed() < 3000);
    return mended;
}

// Until the other seat's notice has come and the whole stock summary no longer counts as current,
// without mending anything in place (a screen holds positions).
void takeInWithoutMending(Store& s) {
    QElapsedTimer waited;
    waited.start();
    while (s.rs_zonghui().rowsCurrent() && waited.elapsed() < 3000) {
        EXPECT_TRUE(s.followOtherSeats(false).empty());
        QThread::msleep(20);
    }
}

// Fresh books on the test server, and seats opening them from program folders of their own.
class OtherSeats : public ::testing::Test {
protected:
    void SetUp() override {
        TARVENTO_NEEDS_SERVER();
        db_ = std::make_unique<TestDatabase>();
        ASSERT_EQ(newServerBooks(db_->address(), QStringLiteral("test")), QString());
    }
    TestDatabase& db() { return *db_; }
    std::unique_ptr<Store> seat(const QString& name) {
        folders_.push_back(std::make_unique<QTemporaryDir>());
        return Store::openOnServer(folders_.back()->path(), db_->address(), name);
    }

private:
    std::unique_ptr<TestDatabase> db_;
    std::vector<std::unique_ptr<QTemporaryDir>> folders_;
};

}  // namespace

TEST_F(OtherSeats, ASeatTakesInTheRowsAnotherSeatAddedChangedAndDeleted) {
    std::unique_ptr<Store> a = seat("A");
    std::unique_ptr<Store> b = seat("B");
    for (const char* code : {"C1", "C2", "C3"}) addArticle(*a, code, 5);
    ASSERT_EQ(follow(*b, true), std::vector<Table>{Table::Zonghui});
    EXPECT_EQ(rowsOf(b->rs_zonghui()), rowsOf(a->rs_zonghui()));

    // B changes C1, deletes C2 and adds C4; A stands on C3 meanwhile and keeps standing on it.
    a->rs_zonghui().setAbsolutePosition(3);
    {
        Transaction tx(*b);
        RecordSet& rs = b->rs_zonghui();
        rs.setAbsolutePosition(1);
        rs.setValue("库存量", 7);
        rs.update();
        rs.setAbsolutePosition(2);
        rs.deleteCurrent();
        tx.commit();
    }
    addArticle(*b, "C4", 1);
    // B's three writes, as the feed noted them.
    const PgResult notes = db().connection().run(
        "select kind, row_id from \"变更\" where tbl = '" + tableDef(Table::Zonghui).tableName + "' order by seq desc limit 3");
    ASSERT_EQ(notes.rowCount(), 3);
    EXPECT_EQ(QStringList({notes.value(2, 0).toString(), notes.value(1, 0).toString(), notes.value(0, 0).toString()}),
              QStringList({"update", "delete", "insert"}));
    a->rs_danwei().open(queries::danweiByUnit());
    a->rs_zonghui().moveFirst();
    a->rs_zonghui().setAbsolutePosition(3);
    RecordSet& byCode = a->rs_xss();
    byCode.open(queries::xssNameIs(QStringLiteral("x")));
    EXPECT_EQ(follow(*a, true), std::vector<Table>{Table::Zonghui});
    EXPECT_EQ(rowsOf(a->rs_zonghui()), rowsOf(b->rs_zonghui()));
    EXPECT_EQ(a->rs_zonghui().recordCount(), 3);
    EXPECT_EQ(a->rs_zonghui().absolutePosition(), 2) << "C3 moved up one and stays current";
    EXPECT_EQ(a->rs_zonghui().text("编码"), "C3");
    a->rs_zonghui().setAbsolutePosition(3);
    EXPECT_EQ(a->rs_zonghui().text("编码"), "C4");
    // A's own writes are not taken in again; nothing is waiting.
    EXPECT_TRUE(a->followOtherSeats(true).empty());

    // Not mended while a screen holds positions: only later, when it may be.
    addArticle(*b, "C5", 2);
    takeInWithoutMending(*a);
    EXPECT_EQ(a->rs_zonghui().recordCount(), 3);
    EXPECT_FALSE(a->rs_zonghui().rowsCurrent());
    EXPECT_EQ(a->followOtherSeats(true), std::vector<Table>{Table::Zonghui});
    EXPECT_EQ(rowsOf(a->rs_zonghui()), rowsOf(b->rs_zonghui()));
    EXPECT_TRUE(a->rs_zonghui().rowsCurrent());
}

TEST_F(OtherSeats, ASetOfAnotherQueryLoadsAgainAtItsNextOpening) {
    std::unique_ptr<Store> a = seat("A");
    std::unique_ptr<Store> b = seat("B");
    addArticle(*a, "C1", 5);
    a->rs_zonghui().open(queries::zonghuiByCode());
    const int loads = a->rs_zonghui().loadCount();
    addArticle(*b, "B0", 1);
    takeInWithoutMending(*a);
    a->rs_zonghui().open(queries::zonghuiByCode());
    EXPECT_GT(a->rs_zonghui().loadCount(), loads) << "loaded, not re-sorted from stale rows";
    ASSERT_EQ(a->rs_zonghui().recordCount(), 2);
    EXPECT_EQ(a->rs_zonghui().text("编码"), "B0");
}

// A change to a row another seat deleted meanwhile writes nothing and tells the user so.
TEST_F(OtherSeats, AChangeToARowAnotherSeatDeletedIsTold) {
    std::unique_ptr<Store> a = seat("A");
    addArticle(*a, "C1", 5);
    std::unique_ptr<Store> b = seat("B");
    {
        Transaction tx(*b);
        b->rs_zonghui().moveFirst();
        b->rs_zonghui().deleteCurrent();
        tx.commit();
    }
    RecordSet& stale = a->rs_zonghui();
    stale.moveFirst();
    stale.setValue("库存量", 9);
    try {
        Transaction tx(*a);
        stale.update();
        tx.commit();
        ADD_FAILURE() << "the change went nowhere without a word";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.text(), kRowGoneElsewhere);
    }
}

// Books whose change feed was laid out before it noted the kind of each write get the kind when a
// seat opens them.
TEST_F(OtherSeats, OlderBooksGetTheKindOfEachWriteNoted) {
    db().connection().exec("alter table \"变更\" drop column kind");
    std::unique_ptr<Store> a = seat("A");
    addArticle(*a, "C1", 5);
    EXPECT_EQ(db().connection().run("select kind from \"变更\" order by seq desc limit 1").value(0, 0).toString(), "insert");
}

// A seat whose connection dropped hears nothing of what the others wrote before it listened again:
// it looks at the notes once it is back all the same.
TEST_F(OtherSeats, ASeatBackFromALostConnectionTakesInWhatWasWrittenMeanwhile) {
    std::unique_ptr<Store> a = seat("A");
    std::unique_ptr<Store> b = seat("B");
    db().connection().run("select pg_terminate_backend(pid) from pg_stat_activity where application_name = 'A'");
    addArticle(*b, "C1", 5);
    EXPECT_TRUE(a->followOtherSeats(true).empty()) << "the first turn finds the connection gone";
    a->reconnectIfLost();
    EXPECT_EQ(follow(*a, true), std::vector<Table>{Table::Zonghui});
    EXPECT_EQ(rowsOf(a->rs_zonghui()), rowsOf(b->rs_zonghui()));
}
