#pragma once
// Small books for the main screen's tests, written through the shared record sets.

#include <QDate>
#include <QString>

#include "common/numbers.h"
#include "store/store.h"

namespace tarvento::testing {

inline void addSale(const QDate& day, double qty, double price, double cost, const QString& code = "A1") {
    RecordSet& rs = store().rs_chuku();
    rs.addNew();
    rs.setValue("编码", code);
    rs.setValue("名称", "刹车片");
    rs.setValue("销售价", price);
    rs.setValue("数量", qty);
    rs.setValue("库存均价", cost);
    rs.setValue("销售商", "城东修理厂");
    rs.setValue("货款", "已付款");
    rs.setValue("销售日期", dateText(day));
    rs.update();
}

inline void addFreight(const QDate& day, double amount) {
    RecordSet& rs = store().rs_yunfei();
    rs.addNew();
    rs.setValue("日期", dateText(day));
    rs.setValue("运费", amount);
    rs.update();
}

inline void addArticle(const QString& code, const QString& name, double stock, double cost, double sold) {
    RecordSet& rs = store().rs_zonghui();
    rs.addNew();
    rs.setValue("编码", code);
    rs.setValue("名称", name);
    rs.setValue("库存量", stock);
    rs.setValue("库存均价", cost);
    rs.setValue("销售量", sold);
    rs.setValue("车型", "通用");
    rs.update();
}

inline void addMemoRecord(const QString& keyword, const QString& when, const QString& detail) {
    RecordSet& rs = store().rs_beiwanglu();
    rs.addNew();
    rs.setValue("关键词", keyword);
    rs.setValue("提示时间", when);
    rs.setValue("详细内容", detail);
    rs.update();
}

}  // namespace tarvento::testing
