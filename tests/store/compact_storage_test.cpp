// The record sets keep their rows compactly (numbers as doubles, texts as ids into one shared pool,
// odd values aside). Whatever a stored book holds must read back exactly as SQLite hands it out.

#include <gtest/gtest.h>

#include "common/numbers.h"
#include "common/text_rows.h"
#include "store/columns.h"
#include "store/queries.h"
#include "store/statement.h"
#include "store/whole_table_load.h"
#include "support/temp_program.h"

using namespace tarvento;
using tarvento::testing::TempProgram;

namespace {

const QString kZonghui = QStringLiteral("zonghui.\"货品总汇\"");

// Stored books hold what other writers put there: texts where numbers belong, nothing at all,
// integers beyond a double's whole range, whole values stored as floating point.
const QString kMixedRows = QStringLiteral(
    "('A','甲',5,2.5,0,'解放'),"
    "('B','乙','abc','',NULL,NULL),"
    "('C','丙',9007199254740993,-9007199254740993,9007199254740992,x'41'),"
    "('D','丁',1e20,-1e300,0.1,'12'),"
    "('E','戊',' 7件',-0.0,-3,''),"
    "('F','己',9223372036854775807,1.5e-300,'3.50','x')");

// The stock summary with these rows added ("(columns) values(...)" or " values(...)"), loaded anew.
RecordSet& stockSummaryWith(Store& s, const QString& rows) {
    s.exec(QStringLiteral("insert into ") + kZonghui + rows);
    s.rs_zonghui().reopen();
    return s.rs_zonghui();
}

// What a record set read through the plain statement gave before the rows were kept compactly.
QString expectedText(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::UnknownType:
            return QString();
        case QMetaType::LongLong:
            return QString::number(v.toLongLong());
        case QMetaType::Double:
            return numberText(v.toDouble());
        default:
            return v.toString();
    }
}

// Every cell of the stock summary as the record set reads it, beside the same cell read by SQLite.
void expectSameAsTheFile(Store& s) {
    RecordSet& rs = s.rs_zonghui();
    Statement st(
        s.handle(),
        QStringLiteral("select \"编码\",\"名称\",\"库存量\",\"库存均价\",\"销售量\",\"车型\" from ") +
            kZonghui + QStringLiteral(" order by rowid"));
    int row = 0;
    rs.moveFirst();
    while (st.step()) {
        ASSERT_FALSE(rs.eof());
        for (int c = 0; c < 6; ++c) {
            const QVariant want = st.column(c);
            const QString name = rs.def().columns[c].name;
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(row).arg(name).toStdString());
            EXPECT_EQ(rs.value(name).typeId(), want.typeId());
            EXPECT_EQ(rs.value(name), want);
            EXPECT_EQ(rs.valueAt(row, c), want);
            EXPECT_EQ(rs.text(name), expectedText(want));
            EXPECT_EQ(rs.textAt(row, c), expectedText(want));
            EXPECT_EQ(rs.number(name), leadingNumber(want));
            EXPECT_EQ(rs.numberAt(row, c), leadingNumber(want));
            TextRows shown;
            rs.appendCellTo(shown, row, c);
            shown.endRow();
            EXPECT_EQ(shown.cell(0, 0), expectedText(want));
        }
        rs.moveNext();
        ++row;
    }
    EXPECT_TRUE(rs.eof());
}

}  // namespace

TEST(CompactStorage, MixedTypesInOneColumnReadBackAsStored) {
    TARVENTO_FILES_ONLY();
    TempProgram p;
    Store& s = p.openStore();
    stockSummaryWith(s, QStringLiteral(" values") + kMixedRows);
    ASSERT_EQ(s.rs_zonghui().recordCount(), 6);
    expectSameAsTheFile(s);
    EXPECT_EQ(s.rs_zonghui().numberAt(4, 2), 7);  // a text's leading number
    EXPECT_EQ(s.rs_zonghui().textAt(2, 2), "9007199254740993");
}

// At start-up large tables are read in slices on several threads and joined: the record sets must
// hold exactly what one load gives, odd values and gaps in the row ids included.
TEST(CompactStorage, LoadingOnThreadsGivesWhatOneLoadGives) {
    TARVENTO_FILES_ONLY();
    TempProgram p;
    Store& s = p.openStore();
    for (int round = 0; round < 7; ++round) stockSummaryWith(s, QStringLiteral(" values") + kMixedRows);
    s.exec(QStringLiteral("delete from ") + kZonghui +
           QStringLiteral(" where rowid in (1,2,9,20,21,22,23,42)"));
    s.exec(QStringLiteral("insert into ") + kZonghui + QStringLiteral("(rowid,\"编码\") values(5000,'far')"));
    RecordSet& rs = s.rs_zonghui();
    for (const WholeTableLoad how : {WholeTableLoad{3, 4}, WholeTableLoad{2, 1}, WholeTableLoad{4, 100000}}) {
        const int loads = rs.loadCount();
        loadWholeTables(s, {Table::Kaizhi, Table::Zonghui, Table::Yunfei}, how);
        EXPECT_EQ(rs.loadCount(), loads + 1);
        EXPECT_TRUE(rs.isStartupQuery());
        EXPECT_EQ(rs.recordCount(), 7 * 6 - 8 + 1);
        EXPECT_EQ(rs.absolutePosition(), 1);
        EXPECT_EQ(s.rs_kaizhi().recordCount(), 0);
        EXPECT_TRUE(s.rs_kaizhi().eof());
        expectSameAsTheFile(s);
    }
    // Rows read on other threads are written and re-ordered like any others.
    rs.setAbsolutePosition(3);
    rs.setValue(zonghui::stock, 12.5);
    rs.update();
    rs.open(queries::zonghuiByCode());
    rs.openStartup();
    expectSameAsTheFile(s);
    EXPECT_EQ(rs.textAt(2, zonghui::stock.index), "12.5");
}

// Finding a row by a column's text gives what comparing every row's text() gives, whatever the
// cells hold.
TEST(CompactStorage, FindingByTextMatchesReadingEveryRow) {
    TARVENTO_FILES_ONLY();
    TempProgram p;
    Store& s = p.openStore();
    RecordSet& rs = stockSummaryWith(
        s, QStringLiteral("(\"编码\") values('A1'),(123),(NULL),(''),(x'41ff42'),('A1'),('刹车'),(2.5)"));
    const QString replacement = QStringLiteral("A") + QChar(QChar::ReplacementCharacter) + u'B';
    for (const QString& wanted :
         {QStringLiteral("A1"), QStringLiteral("123"), QString(), QStringLiteral("刹车"),
          QStringLiteral("2.5"), replacement, QStringLiteral("never stored"), QStringLiteral("a1")}) {
        int expected = -1;
        for (int i = 0; i < rs.recordCount() && expected < 0; ++i)
            if (rs.textAt(i, zonghui::code.index) == wanted) expected = i;
        EXPECT_EQ(rs.findText(zonghui::code, wanted), expected) << wanted.toStdString();
    }
    EXPECT_EQ(rs.findText(zonghui::code, replacement), 4);  // broken UTF-8 reads with the replacement
    EXPECT_EQ(rs.findText(zonghui::code, QStringLiteral("123")), 1);
}

TEST(CompactStorage, EmptyValuesAreNotZero) {
    TARVENTO_FILES_ONLY();
    TempProgram p;
    Store& s = p.openStore();
    RecordSet& rs =
        stockSummaryWith(s, QStringLiteral(" values('z','',0,'',NULL,''),('n',NULL,0.0,NULL,'0','0')"));
    rs.moveFirst();
    EXPECT_EQ(rs.value(zonghui::stock).typeId(), QMetaType::LongLong);  // 0 is a number
    EXPECT_EQ(rs.text(zonghui::stock), "0");
    EXPECT_EQ(rs.value(zonghui::avgCost).typeId(), QMetaType::QString);  // "" is a text
    EXPECT_EQ(rs.text(zonghui::avgCost), "");
    EXPECT_EQ(rs.number(zonghui::avgCost), 0);
    EXPECT_FALSE(rs.value(zonghui::sold).isValid());  // nothing is nothing
    EXPECT_EQ(rs.text(zonghui::sold), "");
    EXPECT_EQ(rs.text(zonghui::name), "");
    EXPECT_TRUE(rs.value(zonghui::name).isValid());
    rs.moveNext();
    EXPECT_FALSE(rs.value(zonghui::name).isValid());
    EXPECT_EQ(rs.text(zonghui::vehicle), "0");
    expectSameAsTheFile(s);

    // What the program writes: 0 into unset number columns, "" into unset texts.
    rs.addNew();
    rs.setValue(zonghui::code, QStringLiteral("new"));
    rs.update();
    EXPECT_EQ(rs.value(zonghui::stock), QVariant(qlonglong(0)));
    EXPECT_EQ(rs.value(zonghui::vehicle), QVariant(QString("")));
    expectSameAsTheFile(s);
}

TEST(CompactStorage, PooledTextsStayRightAcrossReopensAndRollbacks) {
    TARVENTO_FILES_ONLY();
    TempProgram p;
    Store& s = p.openStore();
    RecordSet& rs = s.rs_zonghui();
    for (const char* code : {"A1", "B2", "A1", "C3"}) {
        rs.addNew();
        rs.setValue(zonghui::code, QString::fromUtf8(code));
        rs.setValue(zonghui::name, QStringLiteral("刹车片"));
        rs.update();
    }
    TextRows before;
    for (int i = 0; i < rs.recordCount(); ++i) rs.appendCellTo(before, i, zonghui::code.index);
    before.endRow();

    {
        Transaction tx(s);
        rs.setAbsolutePosition(2);
        rs.setValue(zonghui::code, QStringLiteral("改过的编码"));
        rs.setValue(zonghui::name, QStringLiteral("一个从未见过的名称"));
        rs.update();
        EXPECT_EQ(rs.text(zonghui::code), "改过的编码");
        rs.addNew();
        rs.setValue(zonghui::code, QStringLiteral("回滚就没了"));
        rs.update();
        EXPECT_EQ(rs.recordCount(), 5);
    }  // rolled back
    ASSERT_EQ(rs.recordCount(), 4);
    QStringList codes;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) codes << rs.text(zonghui::code);
    EXPECT_EQ(codes, (QStringList{"A1", "B2", "A1", "C3"}));
    EXPECT_EQ(rs.textAt(1, zonghui::name.index), "刹车片");

    rs.open(queries::zonghuiByCode());
    codes.clear();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) codes << rs.text(zonghui::code);
    EXPECT_EQ(codes, (QStringList{"A1", "A1", "B2", "C3"}));

    // A list made before stays as it was, through the rollback and a new store over the same files.
    p.closeStore();
    Store& again = p.openStore();
    EXPECT_EQ(again.rs_zonghui().textAt(3, zonghui::code.index), "C3");
    EXPECT_EQ(before[0], (QStringList{"A1", "B2", "A1", "C3"}));
    expectSameAsTheFile(again);
}

TEST(CompactStorage, AVeryLongTextRoundTrips) {
    TempProgram p;
    Store& s = p.openStore();
    QString longText;
    for (int i = 0; i < 60000; ++i) longText += QStringLiteral("刹车片 brake 🚗 %1;").arg(i);
    RecordSet& rs = s.rs_beiwanglu();
    rs.addNew();
    rs.setValue(beiwanglu::keyword, QStringLiteral("长"));
    rs.setValue(beiwanglu::details, longText);
    rs.update();
    EXPECT_EQ(rs.text(beiwanglu::details), longText);
    rs.reopen();
    rs.moveFirst();
    EXPECT_EQ(rs.text(beiwanglu::details), longText);
    EXPECT_EQ(rs.textAt(0, beiwanglu::details.index), longText);
    TextRows rows;
    rows.push_back({QStringLiteral("1"), longText});
    rs.appendCellTo(rows, 0, beiwanglu::details.index);
    rows.endRow();
    EXPECT_EQ(rows.cell(0, 1), longText);
    EXPECT_EQ(rows.cell(1, 0), longText);
}

TEST(CompactStorage, ColumnHandlesNameTheSchemasColumns) {
    struct Case {
        Table table;
        int index;
        const char* name;
    };
    const Case cases[] = {
        {Table::Beiwanglu, beiwanglu::keyword.index, "关键词"},
        {Table::Beiwanglu, beiwanglu::remindAt.index, "提示时间"},
        {Table::Beiwanglu, beiwanglu::details.index, "详细内容"},
        {Table::Ruku, ruku::code.index, "编码"},
        {Table::Ruku, ruku::name.index, "名称"},
        {Table::Ruku, ruku::price.index, "进货价"},
        {Table::Ruku, ruku::quantity.index, "数量"},
        {Table::Ruku, ruku::supplier.index, "单位"},
        {Table::Ruku, ruku::vehicle.index, "车型"},
        {Table::Ruku, ruku::payment.index, "货款"},
        {Table::Ruku, ruku::date.index, "进货日期"},
        {Table::Chuku, chuku::code.index, "编码"},
        {Table::Chuku, chuku::name.index, "名称"},
        {Table::Chuku, chuku::price.index, "销售价"},
        {Table::Chuku, chuku::quantity.index, "数量"},
        {Table::Chuku, chuku::avgCost.index, "库存均价"},
        {Table::Chuku, chuku::dealer.index, "销售商"},
        {Table::Chuku, chuku::payment.index, "货款"},
        {Table::Chuku, chuku::saleDate.index, "销售日期"},
        {Table::Zonghui, zonghui::code.index, "编码"},
        {Table::Zonghui, zonghui::name.index, "名称"},
        {Table::Zonghui, zonghui::stock.index, "库存量"},
        {Table::Zonghui, zonghui::avgCost.index, "库存均价"},
        {Table::Zonghui, zonghui::sold.index, "销售量"},
        {Table::Zonghui, zonghui::vehicle.index, "车型"},
        {Table::Danwei, danwei::code.index, "编码"},
        {Table::Danwei, danwei::unit.index, "单位"},
        {Table::Danwei, danwei::address.index, "地址"},
        {Table::Danwei, danwei::phone.index, "联系电话"},
        {Table::Lanzi, lanzi::code.index, "编码"},
        {Table::Lanzi, lanzi::name.index, "名称"},
        {Table::Lanzi, lanzi::price.index, "销售价"},
        {Table::Lanzi, lanzi::quantity.index, "销售数量"},
        {Table::Lanzi, lanzi::dealer.index, "销售商"},
        {Table::Lanzi, lanzi::payment.index, "货款"},
        {Table::Xss, xss::dealer.index, "销售商"},
        {Table::Xss, xss::quantity.index, "销售数量"},
        {Table::Xss, xss::profit.index, "销售利润"},
        {Table::Xss, xss::paid.index, "货款已付金额"},
        {Table::Xss, xss::unpaid.index, "货款未付金额"},
        {Table::Xss, xss::balance.index, "余额"},
        {Table::Xss, xss::details.index, "销售商基本资料"},
        {Table::Kaizhi, kaizhi::date.index, "日期"},
        {Table::Kaizhi, kaizhi::purpose.index, "用处"},
        {Table::Kaizhi, kaizhi::amount.index, "价钱"},
        {Table::Kaizhi, kaizhi::note.index, "备注"},
        {Table::Yunfei, yunfei::date.index, "日期"},
        {Table::Yunfei, yunfei::amount.index, "运费"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tableDef(c.table).columns.at(c.index).name, QString::fromUtf8(c.name)) << c.name;

    TempProgram p;
    Store& s = p.openStore();
    s.rs_lanzi().moveFirst();
    EXPECT_EQ(s.rs_lanzi().text(lanzi::code), "3351888");
    EXPECT_THROW(s.rs_lanzi().text(chuku::code), StoreError);  // a handle of another table
}

TEST(CompactStorage, TextRowsReadLikeRowsOfTexts) {
    TextRows rows{{"1", "A", "2.5"}, {}, {"x"}};
    rows.addWhole(42);
    rows.addWhole(-7);
    rows.addNumber(3);
    rows.addNumber(0.1 + 0.2);
    rows.addNumber(1e20);
    rows.addText(QString());
    rows.endRow();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (QStringList{"1", "A", "2.5"}));
    EXPECT_EQ(rows[1], QStringList{});
    EXPECT_EQ(rows[2], QStringList{"x"});
    EXPECT_EQ(rows[3], (QStringList{"42", "-7", "3", numberText(0.1 + 0.2), numberText(1e20), ""}));
    // Whole numbers small enough for the cell itself, and the first beyond it, read alike.
    TextRows numbers;
    for (double d : {-0.0, 0.0, 1073741823.0, 1073741824.0, 9007199254740992.0, -3.0, 2.5})
        numbers.addNumber(d);
    numbers.endRow();
    EXPECT_EQ(numbers[0],
              (QStringList{"0", "0", "1073741823", "1073741824", "9007199254740992", "-3", "2.5"}));
    EXPECT_EQ(rows.cell(2, 5), "");  // past the row's end
    EXPECT_EQ(rows.cell(9, 0), "");
    QStringList firsts;
    for (const QStringList& row : rows) firsts << (row.isEmpty() ? QStringLiteral("-") : row.first());
    EXPECT_EQ(firsts, (QStringList{"1", "-", "x", "42"}));
    EXPECT_TRUE(rows == (TextRows{{"1", "A", "2.5"}, {}, {"x"}, rows[3]}));
    EXPECT_FALSE(rows == (TextRows{{"1", "A", "2.5"}}));
}

// A new order of the rows held is sorted in memory; it must give exactly what a load in that order
// gives, and a write behind the record sets' back must make it load again.
TEST(CompactStorage, ReorderingTheWholeTableMatchesALoad) {
    TARVENTO_FILES_ONLY();
    TempProgram p;
    Store& s = p.openStore();
    RecordSet& rs = s.rs_zonghui();
    const char* codes[] = {"b", "a", "B", "刹车", "a", "", "ab", "b"};
    const double stock[] = {3, 2.5, -1, 3, 0, 2.5, 1e9, 3};
    for (int i = 0; i < 8; ++i) {
        rs.addNew();
        rs.setValue(zonghui::code, QString::fromUtf8(codes[i]));
        rs.setValue(zonghui::stock, stock[i]);
        rs.setValue(zonghui::sold, 8 - i);
        rs.update();
    }
    const auto rowIds = [](RecordSet& set) {
        std::vector<qint64> ids;
        for (int i = 0; i < set.recordCount(); ++i) ids.push_back(set.rowIdAt(i));
        return ids;
    };
    const Query orders[] = {queries::zonghuiByCode(), queries::zonghuiByStockAsc(),
                            queries::zonghuiBySoldDesc(),
                            Query{QString(), {}, QStringLiteral("\"库存量\" desc")}, Query{}};
    for (const Query& q : orders) {
        rs.openStartup();
        rs.setAbsolutePosition(3);
        const int loads = rs.loadCount();
        rs.open(q);  // sorted in memory
        EXPECT_EQ(rs.loadCount(), loads);
        const std::vector<qint64> sorted = rowIds(rs);
        EXPECT_EQ(rs.absolutePosition(), 1);
        rs.reopen();  // loaded
        EXPECT_EQ(sorted, rowIds(rs)) << q.orderBy.toStdString();
        rs.openStartup();
    }

    // From any order straight to any other: with gaps in the row ids, and with row ids too far apart
    // to be placed by value.
    for (const char* far : {"", "900000000000"}) {
        if (*far)
            s.exec(QStringLiteral("insert into ") + kZonghui +
                   QStringLiteral("(rowid,\"编码\",\"库存量\",\"销售量\") values(") +
                   QString::fromLatin1(far) + QStringLiteral(",'a',2.5,1)"));
        rs.openStartup();
        rs.setAbsolutePosition(4);
        rs.deleteCurrent();
        for (const Query& from : orders)
            for (const Query& to : orders) {
                rs.open(from);
                const int loads = rs.loadCount();
                rs.open(to);
                EXPECT_EQ(rs.loadCount(), loads);
                const std::vector<qint64> sorted = rowIds(rs);
                rs.reopen();
                EXPECT_EQ(sorted, rowIds(rs))
                    << from.orderBy.toStdString() << " -> " << to.orderBy.toStdString();
            }
        rs.openStartup();
    }

    // A write that did not go through the record set: the next open loads the file.
    rs.open(queries::zonghuiByCode());
    s.exec(QStringLiteral("update ") + kZonghui + QStringLiteral(" set \"编码\"='zzz' where \"编码\"='a'"));
    const int loads = rs.loadCount();
    rs.openStartup();
    EXPECT_EQ(rs.loadCount(), loads + 1);
    EXPECT_EQ(rs.textAt(1, zonghui::code.index), "zzz");
    // A text where a number belongs: SQLite's own order decides.
    s.exec(QStringLiteral("update ") + kZonghui + QStringLiteral(" set \"库存量\"='x' where rowid=2"));
    rs.openStartup();
    rs.open(queries::zonghuiByStockAsc());
    EXPECT_EQ(rs.textAt(rs.recordCount() - 1, zonghui::stock.index), "x");
}

TEST(CompactStorage, NewFilesHaveTheIndexesAndOlderFilesGetThemAtOpening) {
    TARVENTO_FILES_ONLY();
    TempProgram p;
    const auto indexesOf = [](Store& s) {
        QStringList names;
        for (const TableDef& d : tableDefs()) {
            Statement st(
                s.handle(),
                QStringLiteral("select name from \"%1\".sqlite_master where type='index' order by name")
                    .arg(d.schemaName));
            while (st.step()) names << st.column(0).toString();
        }
        names.sort();
        return names;
    };
    QStringList wanted;
    for (const IndexDef& index : indexDefs()) wanted << index.name;
    wanted.sort();
    {
        Store& s = p.openStore();
        EXPECT_EQ(indexesOf(s), wanted);  // made by the data-file maker
        for (const IndexDef& index : indexDefs())
            s.exec(
                QStringLiteral("drop index \"%1\".\"%2\"").arg(tableDef(index.table).schemaName, index.name));
        EXPECT_TRUE(indexesOf(s).isEmpty());
        p.closeStore();
    }
    Store& again = p.openStore();
    EXPECT_EQ(indexesOf(again), wanted);
}
