#pragma once
// Writing sold lines, dealers and stock rows straight through the record sets, as a sale would have
// left them, and reading them back by key.

#include <QString>

#include "store/store.h"

namespace tarvento::testing {

struct SoldLine {
    QString code;
    double price = 0;
    double quantity = 0;
    double cost = 0;
    QString dealer;
    QString payment = QStringLiteral("未付款");
    QString date = QStringLiteral("2026-01-15");
};

struct Dealer {
    QString name;
    double paid = 0;
    double unpaid = 0;
    double balance = 0;
    QString details = QStringLiteral("未登记");
    double quantity = 0;
    double profit = 0;
};

inline void addSoldLine(const SoldLine& l) {
    RecordSet& rs = store().rs_chuku();
    rs.addNew();
    rs.setValue("编码", l.code);
    rs.setValue("名称", l.code + QStringLiteral("名"));
    rs.setValue("销售价", l.price);
    rs.setValue("数量", l.quantity);
    rs.setValue("库存均价", l.cost);
    rs.setValue("销售商", l.dealer);
    rs.setValue("货款", l.payment);
    rs.setValue("销售日期", l.date);
    rs.update();
}

inline void addDealer(const Dealer& d) {
    RecordSet& rs = store().rs_xss();
    rs.addNew();
    rs.setValue("销售商", d.name);
    rs.setValue("销售数量", d.quantity);
    rs.setValue("销售利润", d.profit);
    rs.setValue("货款已付金额", d.paid);
    rs.setValue("货款未付金额", d.unpaid);
    rs.setValue("余额", d.balance);
    rs.setValue("销售商基本资料", d.details);
    rs.update();
}

inline void addStock(const QString& code, double stock, double cost, double sold) {
    RecordSet& rs = store().rs_zonghui();
    rs.addNew();
    rs.setValue("编码", code);
    rs.setValue("名称", code + QStringLiteral("名"));
    rs.setValue("库存量", stock);
    rs.setValue("库存均价", cost);
    rs.setValue("销售量", sold);
    rs.update();
}

// Moves the record set to the first row whose column holds the text; false when there is none.
inline bool findRow(RecordSet& rs, const QString& column, const QString& text) {
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.text(column) == text) return true;
    return false;
}

inline int countRows(RecordSet& rs, const QString& column, const QString& text) {
    int n = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.text(column) == text) ++n;
    return n;
}

}  // namespace tarvento::testing
