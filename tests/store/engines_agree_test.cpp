// The same writes and queries on the files and on a server give the same rows, values and orders.

#include <gtest/gtest.h>

#include <functional>

#include "store/datafiles.h"
#include "store/queries.h"
#include "store/server_books.h"
#include "store/server_sql.h"
#include "support/temp_program.h"
#include "support/test_server.h"

using namespace tarvento;
using tarvento::testing::TestDatabase;

namespace {

// Books on each engine, side by side (each store opened in turn as the program's store).
struct BothEngines {
    QTemporaryDir filesFolder;
    TestDatabase database;
    std::unique_ptr<Store> files, server;

    BothEngines() {
        QString error;
        EXPECT_TRUE(createDataFiles(filesFolder.path(), &error)) << error.toStdString();
        EXPECT_EQ(newServerBooks(database.address(), QStringLiteral("test")), QString());
        files = Store::open(filesFolder.path());
        server = Store::openOnServer(filesFolder.path(), database.address(), QStringLiteral("test"));
    }
    void onBoth(const std::function<void(Store&)>& work) {
        work(*files);
        work(*server);
    }
};

// Every cell of the set in its order, with each value's type: what a screen or a report could see.
// A rolled-back row's id is used again by the files and not by the server's sequence, so row ids are
// compared only where nothing was rolled back; positions and orders are the same either way.
QStringList shownCells(RecordSet& rs, bool withRowIds = true) {
    QStringList out;
    for (int i = 0; i < rs.recordCount(); ++i) {
        QString row = withRowIds ? QString::number(rs.rowIdAt(i)) : QString();
        for (int c = 0; c < static_cast<int>(rs.def().columns.size()); ++c) {
            const QVariant v = rs.valueAt(i, c);
            row += u'|' + QString::fromLatin1(v.typeName() ? v.typeName() : "null") + u':' + rs.textAt(i, c);
        }
        out << row;
    }
    return out;
}

void addArticle(Store& s, const QString& code, const QVariant& stock, const QVariant& price, const QString& model) {
    RecordSet& rs = s.rs_zonghui();
    rs.addNew();
    rs.setValue("编码", code);
    rs.setValue("名称", "名" + code);
    rs.setValue("库存量", stock);
    rs.setValue("库存均价", price);
    rs.setValue("车型", model);
    rs.update();
}

}  // namespace

TEST(EnginesAgree, ValuesOrdersAndFiltersAreTheFiles) {
    TARVENTO_NEEDS_SERVER();
    BothEngines both;
    both.onBoth([](Store& s) {
        addArticle(s, "B1", 12, 2.5, "长城哈弗");
        addArticle(s, "a2", QStringLiteral("2.40"), QStringLiteral("abc"), "Jetta 100%");
        addArticle(s, "C3", QStringLiteral(""), 0.1 + 0.2, "jetta_a\\b");
        addArticle(s, "D4", -3, QStringLiteral(" 7 "), "捷达");
        addArticle(s, "E5", 1e15 + 0.5, QVariant(), "");
        s.rs_zonghui().setAbsolutePosition(2);
        s.rs_zonghui().setValue("名称", 42);
        s.rs_zonghui().update();
    });
    EXPECT_EQ(shownCells(both.server->rs_zonghui()), shownCells(both.files->rs_zonghui()));

    const std::vector<Query> queries = {
        queries::zonghuiByCode(),
        queries::zonghuiBySoldDesc(),
        queries::zonghuiByStockAsc(),
        Query{QString(), {}, QStringLiteral("\"库存均价\" desc")},
        Query{QString(), {}, QStringLiteral("库存均价 asc, 名称 desc")},
        queries::zonghuiModelLike(QStringLiteral("JETTA")),
        queries::zonghuiModelLike(QStringLiteral("100%")),
        queries::zonghuiModelLike(QStringLiteral("a\\b")),
        queries::zonghuiModelLike(QStringLiteral("_")),
        queries::zonghuiModelLikeOrPinyin(QStringLiteral("cc")),
        queries::zonghuiModelLikeOrPinyin(QStringLiteral("jd")),
        queries::zonghuiCodeIs(QStringLiteral("a2")),
    };
    for (const Query& q : queries) {
        both.files->rs_zonghui().open(q);
        both.server->rs_zonghui().open(q);
        EXPECT_EQ(shownCells(both.server->rs_zonghui()), shownCells(both.files->rs_zonghui()))
            << q.where.toStdString() << " / " << q.orderBy.toStdString() << " "
            << (q.params.isEmpty() ? std::string() : q.params[0].toString().toStdString());
    }
}

TEST(EnginesAgree, ARolledBackUnitOfWorkLeavesTheRecordSetsAsTheBooks) {
    TARVENTO_NEEDS_SERVER();
    BothEngines both;
    both.onBoth([](Store& s) {
        addArticle(s, "A", 1, 1, "");
        {
            Transaction tx(s);
            addArticle(s, "B", 2, 2, "");
            s.rs_zonghui().moveFirst();
            s.rs_zonghui().deleteCurrent();
        }  // not committed
        {
            Transaction tx(s);
            addArticle(s, "C", 3, 3, "");
            tx.commit();
        }
    });
    EXPECT_EQ(shownCells(both.server->rs_zonghui(), false), shownCells(both.files->rs_zonghui(), false));
    ASSERT_EQ(both.server->rs_zonghui().recordCount(), 2);
    // And what the server holds is what the set shows, read afresh.
    const QStringList held = shownCells(both.server->rs_zonghui());
    both.server->rs_zonghui().reopen();
    EXPECT_EQ(shownCells(both.server->rs_zonghui()), held);
}

TEST(ServerSql, NumericAffinityIsTheFiles) {
    const struct {
        QVariant in;
        QVariant out;
    } cases[] = {
        {QStringLiteral("12"), 12.0},          {QStringLiteral(" 2.40 "), 2.4},  {QStringLiteral("+.5"), 0.5},
        {QStringLiteral("1e3"), 1000.0},       {QStringLiteral("5."), 5.0},      {QStringLiteral("abc"), QStringLiteral("abc")},
        {QStringLiteral(""), QStringLiteral("")}, {QStringLiteral("0x10"), QStringLiteral("0x10")},
        {QStringLiteral("1,5"), QStringLiteral("1,5")}, {QStringLiteral("12abc"), QStringLiteral("12abc")},
    };
    for (const auto& c : cases) EXPECT_EQ(numericAffinity(c.in), c.out) << c.in.toString().toStdString();
}
