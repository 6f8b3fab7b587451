#include "sales_fixture.h"

#include "common/frame_state.h"

namespace tarvento::testing {

void SalesFixture::SetUp() {
    program.openStore();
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
    RecordSet& rs = store().rs_zonghui();
    rs.addNew();
    rs.setValue(QStringLiteral("编码"), code);
    rs.setValue(QStringLiteral("名称"), name);
    rs.setValue(QStringLiteral("库存量"), stock);
    rs.setValue(QStringLiteral("库存均价"), averageCost);
    rs.setValue(QStringLiteral("销售量"), 0);
    rs.setValue(QStringLiteral("车型"), model);
    rs.update();
    tx.commit();
}

void SalesFixture::addDealer(const QString& name, double quantity, double profit, double paid,
                             double unpaid) {
    Transaction tx(store());
    RecordSet& rs = store().rs_xss();
    rs.addNew();
    rs.setValue(QStringLiteral("销售商"), name);
    rs.setValue(QStringLiteral("销售数量"), quantity);
    rs.setValue(QStringLiteral("销售利润"), profit);
    rs.setValue(QStringLiteral("货款已付金额"), paid);
    rs.setValue(QStringLiteral("货款未付金额"), unpaid);
    rs.setValue(QStringLiteral("销售商基本资料"), QStringLiteral("老客户"));
    rs.update();
    tx.commit();
}

void SalesFixture::putLine(const QString& code, const QString& price, const QString& quantity,
                           const QString& dealer, bool paid) {
    const int before = lanzi_weizhi;
    addBasketLine({code, price, quantity, dealer, paid}, {code, QStringLiteral("名-") + code}, lanzi_weizhi);
    ASSERT_EQ(lanzi_weizhi, before + 1) << "line " << code.toStdString() << " was not added";
}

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
