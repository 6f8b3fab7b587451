/*
 * Exercises the record set on the data files: a fresh installation's contents, positions through
 * deletes and adds, a walk that deletes as it goes, how written values read back, numeric sorting
 * with ties in table order, and literal or LIKE matching of run-time texts. Each test opens its
 * own TempProgram store; addArticle writes one complete row with update, and codesInOrder walks
 * from the first row to eof collecting the code column.
 */
#include <gtest/gtest.h>

#include "store/queries.h"
#include "support/temp_program.h"

using namespace tarvento;
using tarvento::testing::TempProgram;

namespace {

// Ending with update writes the row at once and leaves it current at the end of the set.
void addArticle(RecordSet& rs, const QString& code, const QVariant& stock, const QString& model = QString()) {
    rs.addNew();
    rs.setValue("编码", code);
    rs.setValue("名称", "名" + code);
    rs.setValue("库存量", stock);
    rs.setValue("车型", model);
    rs.update();
}

QStringList codesInOrder(RecordSet& rs) {
    QStringList out;
    // The walk runs only when there are rows; an empty set gives an empty list.
    if (rs.recordCount() > 0)
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out << rs.text("编码");
    return out;
}

}  // namespace

TEST(RecordSet, FreshInstallationHasEmptyTablesAndTenFreeBasketRows) {
    TempProgram p;
    Store& s = p.openStore();
    for (int i = 0; i < kTableCount; ++i) {
        // Lanzi is skipped because it starts with ten rows, checked below.
        if (static_cast<Table>(i) == Table::Lanzi) continue;
        EXPECT_EQ(s.recordSet(static_cast<Table>(i)).recordCount(), 0) << i;
        EXPECT_TRUE(s.recordSet(static_cast<Table>(i)).eof());
    }
    RecordSet& basket = s.rs_lanzi();
    ASSERT_EQ(basket.recordCount(), 10);
    for (basket.moveFirst(); !basket.eof(); basket.moveNext()) {
        // Each of the ten free rows holds 3351888 in all four columns, read back either as text or
        // as a number.
        EXPECT_EQ(basket.text("编码"), "3351888");
        EXPECT_EQ(basket.number("销售价"), 3351888);
        EXPECT_EQ(basket.number("销售数量"), 3351888);
        EXPECT_EQ(basket.text("货款"), "3351888");
    }
}

TEST(RecordSet, PositionsStayContiguousThroughDeletesAndAdds) {
    TempProgram p;
    RecordSet& rs = p.openStore().rs_zonghui();
    for (const char* c : {"A", "B", "C", "D", "E"}) addArticle(rs, c, 1);
    ASSERT_EQ(rs.recordCount(), 5);
    EXPECT_EQ(rs.absolutePosition(), 5);  // an added row is current at the end

    // Ticked rows go from the last to the first, so earlier positions stay valid.
    rs.setAbsolutePosition(4);
    rs.deleteCurrent();
    rs.update();
    rs.setAbsolutePosition(2);
    rs.deleteCurrent();
    rs.update();
    // Reopening reads the rows back from the file, so the order checked below is what was stored.
    rs.reopen();
    EXPECT_EQ(codesInOrder(rs), (QStringList{"A", "C", "E"}));
    // With B and D gone, positions 1 to 3 hold A, C and E; position 4 is past the end and throws.
    rs.setAbsolutePosition(3);
    EXPECT_EQ(rs.text("编码"), "E");
    EXPECT_THROW(rs.setAbsolutePosition(4), StoreError);

    addArticle(rs, "F", 1);
    EXPECT_EQ(codesInOrder(rs).last(), "F");
}

TEST(RecordSet, AWalkThatDeletesAsItGoesVisitsEveryRow) {
    TempProgram p;
    RecordSet& rs = p.openStore().rs_zonghui();
    for (const char* c : {"A", "B", "C", "D"}) addArticle(rs, c, 1);
    QStringList seen;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        seen << rs.text("编码");
        // Deleting the current row does not make moveNext skip: after B goes, the walk still
        // reaches C, and after C, D.
        if (rs.text("编码") == "B" || rs.text("编码") == "C") rs.deleteCurrent();
    }
    EXPECT_EQ(seen, (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(codesInOrder(rs), (QStringList{"A", "D"}));
}

TEST(RecordSet, ValuesReadBackAsTheProgramExpects) {
    TempProgram p;
    RecordSet& rs = p.openStore().rs_zonghui();
    rs.addNew();
    rs.setValue("编码", "001");  // a text column keeps leading zeros
    rs.update();
    EXPECT_EQ(rs.text("编码"), "001");
    EXPECT_EQ(rs.text("名称"), "");    // never written
    EXPECT_EQ(rs.number("库存量"), 0);  // never written
    rs.setValue("库存均价", "2.40");
    rs.setValue("库存量", "12.50");
    rs.update();
    // "2.40" is stored as the number 2.4 and shown without the trailing zero.
    EXPECT_EQ(rs.text("库存均价"), "2.4");
    EXPECT_EQ(rs.number("库存量"), 12.5);
    rs.setValue("库存量", "abc");  // not a number: kept as text, reads as 0
    rs.update();
    EXPECT_EQ(rs.number("库存量"), 0);
    // An unknown column name throws instead of giving a null value.
    EXPECT_THROW(rs.value("no such column"), StoreError);

    // Values survive a re-open: they came from the file, not from memory.
    rs.reopen();
    rs.moveFirst();
    EXPECT_EQ(rs.text("编码"), "001");
    EXPECT_EQ(rs.text("库存均价"), "2.4");
}

TEST(RecordSet, NumberColumnsSortAsNumbersAndTiesKeepTableOrder) {
    TempProgram p;
    RecordSet& rs = p.openStore().rs_zonghui();
    addArticle(rs, "ten", 10);
    addArticle(rs, "nine", "9");
    addArticle(rs, "junk", "abc");
    addArticle(rs, "nine2", 9);
    rs.open(queries::zonghuiByStockAsc());
    // Text "9" and number 9 both sort as 9 and keep table order (nine before nine2); "abc" is not
    // a number and comes after all numbers.
    EXPECT_EQ(codesInOrder(rs), (QStringList{"nine", "nine2", "ten", "junk"}));
    rs.open(queries::zonghuiByCode());
    // Codes sort as text, character by character: junk, nine, nine2, ten.
    EXPECT_EQ(codesInOrder(rs), (QStringList{"junk", "nine", "nine2", "ten"}));
    rs.openStartup();
    // The startup query gives the rows back in the order they were added.
    EXPECT_EQ(codesInOrder(rs), (QStringList{"ten", "nine", "junk", "nine2"}));
}

TEST(RecordSet, RunTimeTextsAreMatchedLiterallyOrAsLikePatterns) {
    TempProgram p;
    RecordSet& rs = p.openStore().rs_zonghui();
    addArticle(rs, "O'Brien", 1, "Santana 2000");
    addArticle(rs, "B", 1, "捷达 santana");
    addArticle(rs, "C", 1, "100% Audi_A6");
    addArticle(rs, "D", 1, "AudiXA6");
    rs.open(queries::zonghuiCodeIs("O'Brien"));
    EXPECT_EQ(codesInOrder(rs), QStringList{"O'Brien"});
    // The quoted text is matched as a value, so this string finds no row rather than all of them.
    rs.open(queries::zonghuiCodeIs("x' or '1'='1"));
    EXPECT_EQ(rs.recordCount(), 0);
    rs.open(queries::zonghuiModelLike("SANTANA"));  // Latin letters match regardless of case
    EXPECT_EQ(codesInOrder(rs), (QStringList{"O'Brien", "B"}));
    rs.open(queries::zonghuiModelLike("Audi_A6"));  // _ is a wildcard
    // _ stands for any one character, so "Audi_A6" matches both C's "Audi_A6" and D's "AudiXA6".
    EXPECT_EQ(codesInOrder(rs), (QStringList{"C", "D"}));
    // A lone single quote as the pattern finds nothing and does not break the statement.
    rs.open(queries::zonghuiModelLike("'"));
    EXPECT_EQ(rs.recordCount(), 0);
    // A 5000-character pattern still runs and simply finds nothing.
    rs.open(queries::zonghuiModelLike(QString(5000, QChar(u'长'))));
    EXPECT_EQ(rs.recordCount(), 0);
}
