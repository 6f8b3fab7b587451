/*
 * Helpers for the main screen's tests that each append one row to a record set of the open store.
 * They cover a sale to the outgoing book, a freight charge, an article to the stock summary, or a
 * memo, with fixed values for the fields the tests do not vary.
 */
#pragma once
// Small books for the main screen's tests, written through the shared record sets.

#include <QDate>
#include <QString>

#include "common/numbers.h"
#include "store/store.h"
#include "support/books.h"

namespace tarvento::testing {

// The day goes in as text through dateText. The main screen counts qty × (price − cost) as the
// sale's profit, and the code defaults to A1.
inline void addSale(const QDate& day, double qty, double price, double cost, const QString& code = "A1") {
    addRow(store().rs_chuku(), {{"编码", code},
                                {"名称", "刹车片"},
                                {"销售价", price},
                                {"数量", qty},
                                {"库存均价", cost},
                                {"销售商", "城东修理厂"},
                                {"货款", "已付款"},
                                {"销售日期", dateText(day)}});
}

inline void addFreight(const QDate& day, double amount) {
    addRow(store().rs_yunfei(), {{"日期", dateText(day)}, {"运费", amount}});
}

// Every article gets the same model column, 通用.
inline void addArticle(const QString& code, const QString& name, double stock, double cost, double sold) {
    addRow(store().rs_zonghui(), {{"编码", code},
                                  {"名称", name},
                                  {"库存量", stock},
                                  {"库存均价", cost},
                                  {"销售量", sold},
                                  {"车型", "通用"}});
}

// The three texts are stored as given, with no trimming.
inline void addMemoRecord(const QString& keyword, const QString& when, const QString& detail) {
    addRow(store().rs_beiwanglu(), {{"关键词", keyword}, {"提示时间", when}, {"详细内容", detail}});
}

}  // namespace tarvento::testing
