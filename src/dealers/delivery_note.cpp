/*
 * Reads sold lines straight from the sold-goods table through the engine's selectRows with
 * parameterised queries, so no shared record set moves. soldGoods() throws StoreError unless that
 * table's connection is open, then gives its definition. addLines turns each selected row into a
 * line and adds its amount to the totals. soldGoodsEnd and soldLinesAfter work as a pair: take the
 * largest row id before a sale commits, then read every row after it.
 */
#include "dealers/delivery_note.h"

#include <QDate>
#include <algorithm>

#include "common/numbers.h"
#include "store/schema.h"
#include "store/engine.h"
#include "store/store.h"

namespace tarvento {

namespace {

// A line counts as paid only when its payment column is exactly this text; any other value, empty
// included, goes to unpaid.
const QString kPaid = QStringLiteral("已付款");

const TableDef& soldGoods() {
    if (!store().connectionOpen(Table::Chuku)) throw StoreError(QStringLiteral("销售数据文件没有打开"));
    return tableDef(Table::Chuku);
}

// The sold lines a query selects, as the note's lines and totals.
void addLines(const Query& query, DeliveryNote& note, QStringList* dealers) {
    const TableDef& def = soldGoods();
    // Column positions are looked up by name once per query, not once per row.
    const int code = rowColumnOf(def, QStringLiteral("编码")), name = rowColumnOf(def, QStringLiteral("名称")),
              price = rowColumnOf(def, QStringLiteral("销售价")), quantity = rowColumnOf(def, QStringLiteral("数量")),
              paid = rowColumnOf(def, QStringLiteral("货款")), dealer = rowColumnOf(def, QStringLiteral("销售商"));
    store().engine().selectRows(def, query, [&](const EngineRow& row) {
        DeliveryLine line;
        line.code = row.value(code).toString();
        line.name = row.value(name).toString();
        line.price = leadingNumber(row.value(price));
        line.quantity = leadingNumber(row.value(quantity));
        // The amount is worked out from price and quantity: price 2.5 and quantity 4 give 10,
        // which goes into the total and into paid or unpaid.
        line.amount = line.quantity * line.price;
        line.paid = row.value(paid).toString() == kPaid;
        note.total += line.amount;
        (line.paid ? note.paid : note.unpaid) += line.amount;
        note.lines.push_back(line);
        const QString lineDealer = row.value(dealer).toString();
        // Keeps each dealer's first appearance order; a null list skips the collecting.
        if (dealers && !dealers->contains(lineDealer)) *dealers << lineDealer;
    });
}

}  // namespace

QStringList dealerSaleDates(const QString& dealer) {
    const TableDef& def = soldGoods();
    const int date = rowColumnOf(def, QStringLiteral("销售日期"));
    QStringList dates;
    // The dealer is bound to the "?" as a value, not written into the SQL text.
    store().engine().selectRows(def, Query{QStringLiteral("\"销售商\" = ?"), {dealer}, {}}, [&](const EngineRow& row) {
        const QString d = row.value(date).toString();
        // Dates are told apart by their stored text, so one day written two different ways appears
        // twice.
        if (!dates.contains(d)) dates << d;
    });
    // Valid dates come first, newest first; unreadable ones follow in descending text order.
    // stable_sort keeps the first-seen order of texts that read as the same date.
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
    // The date must equal the stored text exactly for a line to be included.
    addLines(Query{QStringLiteral("\"销售商\" = ? and \"销售日期\" = ?"), {dealer, date}, {}}, note, nullptr);
    return note;
}

qint64 soldGoodsEnd() {
    return store().engine().largestRowId(soldGoods());
}

DeliveryNote soldLinesAfter(qint64 rowid, QStringList* dealers) {
    DeliveryNote sale;
    // Every row after the mark is read; when nothing was committed since the mark, the note is
    // empty with zero totals.
    addLines(Query{QStringLiteral("rowid > ?"), {rowid}, {}}, sale, dealers);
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
    // The totals are label and value pairs, printed under the table.
    t.totals = {{QStringLiteral("合计："), twoDecimalText(note.total)},
                {QStringLiteral("已付："), twoDecimalText(note.paid)},
                {QStringLiteral("未付："), twoDecimalText(note.unpaid)}};
    return t;
}

}  // namespace tarvento
