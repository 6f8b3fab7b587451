#include "dealers/delivery_note.h"

#include <QDate>
#include <algorithm>

#include "common/numbers.h"
#include "store/schema.h"
#include "store/statement.h"
#include "store/store.h"

namespace tarvento {

namespace {

const QString kPaid = QStringLiteral("已付款");

QString soldGoods() {
    Store& s = store();
    if (!s.connectionOpen(Table::Chuku)) throw StoreError(QStringLiteral("销售数据文件没有打开"));
    return quoted(tableDef(Table::Chuku).schemaName) + u'.' + quoted(tableDef(Table::Chuku).tableName);
}

// The rows of a query of 编码, 名称, 销售价, 数量, 货款, 销售商 as the note's lines and totals.
void addLines(Statement& q, DeliveryNote& note, QStringList* dealers) {
    while (q.step()) {
        DeliveryLine line;
        line.code = q.column(0).toString();
        line.name = q.column(1).toString();
        line.price = leadingNumber(q.column(2));
        line.quantity = leadingNumber(q.column(3));
        line.amount = line.quantity * line.price;
        line.paid = q.column(4).toString() == kPaid;
        note.total += line.amount;
        (line.paid ? note.paid : note.unpaid) += line.amount;
        note.lines.push_back(line);
        const QString dealer = q.column(5).toString();
        if (dealers && !dealers->contains(dealer)) *dealers << dealer;
    }
}

}  // namespace

QStringList dealerSaleDates(const QString& dealer) {
    Statement q(store().handle(), QStringLiteral("select distinct 销售日期 from ") + soldGoods() +
                                      QStringLiteral(" where 销售商 = ?1"));
    q.bind(1, dealer);
    QStringList dates;
    while (q.step()) dates << q.column(0).toString();
    std::stable_sort(dates.begin(), dates.end(), [](const QString& a, const QString& b) {
        const QDate da = dateFromText(a), db = dateFromText(b);
        if (da.isValid() != db.isValid()) return da.isValid();
        return da.isValid() ? da > db : a > b;
    });
    return dates;
}

DeliveryNote deliveryNote(const QString& dealer, const QString& date) {
    DeliveryNote note;
    note.dealer = dealer;
    note.date = date;
    Statement q(store().handle(), QStringLiteral("select 编码, 名称, 销售价, 数量, 货款, 销售商 from ") +
                                      soldGoods() +
                                      QStringLiteral(" where 销售商 = ?1 and 销售日期 = ?2 order by rowid"));
    q.bind(1, dealer);
    q.bind(2, date);
    addLines(q, note, nullptr);
    return note;
}

qint64 soldGoodsEnd() {
    Statement q(store().handle(), QStringLiteral("select coalesce(max(rowid), 0) from ") + soldGoods());
    return q.step() ? q.columnInt(0) : 0;
}

DeliveryNote soldLinesAfter(qint64 rowid, QStringList* dealers) {
    DeliveryNote sale;
    Statement q(store().handle(), QStringLiteral("select 编码, 名称, 销售价, 数量, 货款, 销售商 from ") +
                                      soldGoods() + QStringLiteral(" where rowid > ?1 order by rowid"));
    q.bind(1, rowid);
    addLines(q, sale, dealers);
    return sale;
}

ExportTable deliveryNoteTable(const DeliveryNote& note) {
    std::vector<QStringList> rows;
    for (const DeliveryLine& l : note.lines)
        rows.push_back(
            {l.code, l.name, twoDecimalText(l.price), numberText(l.quantity), twoDecimalText(l.amount)});
    ExportTable t =
        ExportTable::fromRows(QStringLiteral("送货单"),
                              {QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("单价"),
                               QStringLiteral("数量"), QStringLiteral("金额")},
                              std::move(rows));
    t.totals = {{QStringLiteral("合计："), twoDecimalText(note.total)},
                {QStringLiteral("已付："), twoDecimalText(note.paid)},
                {QStringLiteral("未付："), twoDecimalText(note.unpaid)}};
    return t;
}

}  // namespace tarvento
