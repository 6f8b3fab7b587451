/*
 * Appends fixture rows for the report tests straight into the store's record sets through addRow,
 * one call per record, so a case builds only the books its report reads. Amounts arrive as
 * QVariant, so a case may pass a number or a text. Each helper fills just the columns it names,
 * and addSale and addReceipt build 名称 as 名 followed by the code, so no name needs passing.
 */
#pragma once
// Small books for the report tests: each helper appends one record to its shared record set.

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <ostream>
#include <utility>

#include "store/recordset.h"
#include "store/store.h"
#include "support/books.h"
#include "support/temp_program.h"

// Readable failures: gtest prints texts instead of their bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace tarvento::testing {

inline void addStock(const QString& code, const QString& name, QVariant stock, QVariant avgCost) {
    addRow(store().rs_zonghui(), {{"编码", code}, {"名称", name}, {"库存量", stock}, {"库存均价", avgCost}});
}

// Payment defaults to 已付款, so a sale counts as paid unless the case says otherwise.
inline void addSale(const QString& code, QVariant price, QVariant quantity, QVariant avgCost,
                    const QString& dealer, const QString& date,
                    const QString& payment = QStringLiteral("已付款")) {
    addRow(store().rs_chuku(), {{"编码", code},
                                {"名称", QStringLiteral("名") + code},
                                {"销售价", price},
                                {"数量", quantity},
                                {"库存均价", avgCost},
                                {"销售商", dealer},
                                {"货款", payment},
                                {"销售日期", date}});
}

// The date may be left out, and the receipt then carries the fixed default date.
inline void addReceipt(const QString& code, QVariant price, QVariant quantity, const QString& unit,
                       const QString& payment, const QString& date = QStringLiteral("2026-12-01")) {
    addRow(store().rs_ruku(), {{"编码", code},
                               {"名称", QStringLiteral("名") + code},
                               {"进货价", price},
                               {"数量", quantity},
                               {"单位", unit},
                               {"货款", payment},
                               {"进货日期", date}});
}

inline void addFreight(const QString& date, QVariant amount) {
    addRow(store().rs_yunfei(), {{"日期", date}, {"运费", amount}});
}

// Only quantity and profit vary. Paid, unpaid and balance start at 0 and 销售商基本资料 is 未登记, so a
// report reading those columns sees zeros.
inline void addDealer(const QString& name, QVariant quantity, QVariant profit) {
    addRow(store().rs_xss(), {{"销售商", name},
                              {"销售数量", quantity},
                              {"销售利润", profit},
                              {"货款已付金额", 0},
                              {"货款未付金额", 0},
                              {"余额", 0},
                              {"销售商基本资料", QStringLiteral("未登记")}});
}

}  // namespace tarvento::testing
