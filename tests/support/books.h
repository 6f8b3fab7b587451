#pragma once
// Writing rows straight through the shared record sets, as the program's own operations would have
// left them, and finding them again by key.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>

#include "store/store.h"

namespace tarvento::testing {

// Cells of one row by column name; columns not named keep their defaults.
using Cells = std::initializer_list<std::pair<const char*, QVariant>>;

inline void addRow(RecordSet& rs, Cells cells) {
    rs.addNew();
    for (const auto& [column, value] : cells) rs.setValue(QString::fromUtf8(column), value);
    rs.update();
}

inline void addRow(Table t, Cells cells) {
    addRow(store().recordSet(t), cells);
}

// Moves the record set to the first row whose column holds the text; false when there is none.
inline bool findRow(RecordSet& rs, const QString& column, const QString& text) {
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.text(column) == text) return true;
    return false;
}

// Every row of a record set, every column, as texts joined by '|': the books to compare before and after.
inline QStringList rowsOf(const RecordSet& rs) {
    QStringList rows;
    for (int i = 0; i < rs.recordCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < int(rs.def().columns.size()); ++c) cells << rs.valueAt(i, c).toString();
        rows << cells.join(u'|');
    }
    return rows;
}

inline int countRows(RecordSet& rs, const QString& column, const QString& text) {
    int n = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.text(column) == text) ++n;
    return n;
}

// A sold line with the defaults most sales have, and a dealer's row; stock rows are named after their
// code ("A1" is "A1名").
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
    addRow(store().rs_chuku(), {{"编码", l.code},
                                {"名称", l.code + QStringLiteral("名")},
                                {"销售价", l.price},
                                {"数量", l.quantity},
                                {"库存均价", l.cost},
                                {"销售商", l.dealer},
                                {"货款", l.payment},
                                {"销售日期", l.date}});
}

inline void addDealer(const Dealer& d) {
    addRow(store().rs_xss(), {{"销售商", d.name},
                              {"销售数量", d.quantity},
                              {"销售利润", d.profit},
                              {"货款已付金额", d.paid},
                              {"货款未付金额", d.unpaid},
                              {"余额", d.balance},
                              {"销售商基本资料", d.details}});
}

inline void addStock(const QString& code, double stock, double cost, double sold) {
    addRow(store().rs_zonghui(), {{"编码", code},
                                  {"名称", code + QStringLiteral("名")},
                                  {"库存量", stock},
                                  {"库存均价", cost},
                                  {"销售量", sold}});
}

}  // namespace tarvento::testing
