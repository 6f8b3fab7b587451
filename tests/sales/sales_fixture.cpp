/*
 * Each test gets a program folder with its store opened, a fixed clock and a reset frame state;
 * TearDown clears any injected store fault before closing the store and resetting the clock.
 * Helpers write stock-summary and dealer rows, each in its own committed transaction, put basket
 * lines through the real add-line step while advancing lanzi_weizhi, and read record sets by
 * column name.
 */
#include "sales_fixture.h"

#include "common/frame_state.h"
#include "support/books.h"

namespace tarvento::testing {

void SalesFixture::SetUp() {
    program.openStore();
    // Fixed so that dates written by a commit equal today.
    setNow(QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
    resetFrameState();
}

void SalesFixture::TearDown() {
    storeFaults() = StoreFaults{};
    program.closeStore();
    setNow(QDateTime());
}

void SalesFixture::addArticle(const QString& code, const QString& name, double stock,
                              const QVariant& averageCost, const QString& model) {
    Transaction tx(store());
    tarvento::testing::addRow(store().rs_zonghui(), {{"编码", code},
                                                     {"名称", name},
                                                     {"库存量", stock},
                                                     {"库存均价", averageCost},
                                                     {"销售量", 0},
                                                     {"车型", model}});
    tx.commit();
}

void SalesFixture::setStock(const QString& code, double stock) {
    Transaction tx(store());
    RecordSet& rs = store().rs_zonghui();
    // findRow counts from 0 and positions count from 1.
    rs.setAbsolutePosition(findRow(rs, "编码", code) + 1);
    rs.setValue(QStringLiteral("库存量"), stock);
    rs.update();
    tx.commit();
}

void SalesFixture::addDealer(const QString& name, double quantity, double profit, double paid,
                             double unpaid) {
    Transaction tx(store());
    tarvento::testing::addRow(store().rs_xss(), {{"销售商", name},
                                                 {"销售数量", quantity},
                                                 {"销售利润", profit},
                                                 {"货款已付金额", paid},
                                                 {"货款未付金额", unpaid},
                                                 {"销售商基本资料", QStringLiteral("老客户")}});
    tx.commit();
}

void SalesFixture::putLine(const QString& code, const QString& price, const QString& quantity,
                           const QString& dealer, bool paid) {
    const int before = lanzi_weizhi;
    // addBasketLine advances lanzi_weizhi only when the line went in, which the assert below
    // checks.
    addBasketLine({code, price, quantity, dealer, paid}, {code, QStringLiteral("名-") + code}, lanzi_weizhi);

    ASSERT_EQ(lanzi_weizhi, before + 1) << "line " << code.toStdString() << " was not added";
}

// A linear scan comparing each value's text, so the first matching row wins and a number matches
// its text form.
int SalesFixture::findRow(RecordSet& rs, const QString& column, const QString& text) {
    const int c = rs.columnIndex(column);
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QVariant v = rs.valueAt(i, c);
        if (v.toString() == text) return i;
    }
    return -1;
}

QVariant SalesFixture::field(RecordSet& rs, int row, const QString& column) {
    return rs.valueAt(row, rs.columnIndex(column));
}

}  // namespace tarvento::testing
