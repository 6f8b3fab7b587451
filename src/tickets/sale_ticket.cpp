#include "tickets/sale_ticket.h"

#include <QSysInfo>

#include "common/numbers.h"
#include "paper/paper_settings.h"
#include "store/schema.h"
#include "store/statement.h"
#include "store/store.h"

namespace tarvento {

namespace {

QString soldGoods() {
    Store& s = store();
    if (!s.connectionOpen(Table::Chuku)) throw StoreError(QStringLiteral("销售数据文件没有打开"));
    return quoted(tableDef(Table::Chuku).schemaName) + u'.' + quoted(tableDef(Table::Chuku).tableName);
}

std::optional<SaleTicket>& lastTicket() {
    static std::optional<SaleTicket> ticket;
    return ticket;
}

}  // namespace

qint64 soldGoodsEnd() {
    Statement q(store().handle(), QStringLiteral("select coalesce(max(rowid), 0) from ") + soldGoods());
    return q.step() ? q.columnInt(0) : 0;
}

SaleTicket ticketOfSoldLines(qint64 after, const QDateTime& when) {
    SaleTicket ticket;
    ticket.when = when;
    Statement q(store().handle(), QStringLiteral("select 编码, 名称, 销售价, 数量, 销售商, 货款 from ") + soldGoods() +
                                      QStringLiteral(" where rowid > ?1 order by rowid"));
    q.bind(1, after);
    while (q.step()) {
        TicketLine line;
        line.code = q.column(0).toString();
        line.name = q.column(1).toString();
        line.price = leadingNumber(q.column(2));
        line.quantity = leadingNumber(q.column(3));
        line.amount = line.quantity * line.price;
        line.paid = q.column(5).toString() == QStringLiteral("已付款");
        const QString dealer = q.column(4).toString();
        if (!ticket.dealers.contains(dealer)) ticket.dealers << dealer;
        ticket.total += line.amount;
        (line.paid ? ticket.paid : ticket.owed) += line.amount;
        ticket.lines.push_back(line);
    }
    return ticket;
}

std::optional<SaleTicket> lastSaleTicket() { return lastTicket(); }
void setLastSaleTicket(const SaleTicket& ticket) { lastTicket() = ticket; }

std::vector<TicketRow> ticketRows(const SaleTicket& t, const QString& shopName, const QString& seat) {
    std::vector<TicketRow> rows{
        {TicketRow::Heading, shopName},
        {TicketRow::Centred, QStringLiteral("销售小票")},
        {TicketRow::Left, QStringLiteral("时间：") + t.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {TicketRow::Left, QStringLiteral("销售商：") + t.dealers.join(QStringLiteral("、"))},
        {TicketRow::Left, QStringLiteral("机台：") + seat},
        {TicketRow::Rule, QString()},
    };
    for (const TicketLine& l : t.lines) {
        rows.push_back({TicketRow::Left, l.name.isEmpty() ? l.code : l.name});
        rows.push_back({TicketRow::Right, QStringLiteral("%1 × %2 = %3")
                                              .arg(numberText(l.quantity), twoDecimalText(l.price),
                                                   twoDecimalText(l.amount))});
    }
    rows.push_back({TicketRow::Rule, QString()});
    rows.push_back({TicketRow::Bold, QStringLiteral("合计：") + twoDecimalText(t.total)});
    rows.push_back({TicketRow::Right, QStringLiteral("已付：") + twoDecimalText(t.paid)});
    rows.push_back({TicketRow::Right, QStringLiteral("应收：") + twoDecimalText(t.owed)});
    rows.push_back({TicketRow::Centred, QStringLiteral("谢谢惠顾")});
    return rows;
}

QString ticketSeat() {
    const QString seat = ticketChoice().seat;
    return seat.isEmpty() ? QSysInfo::machineHostName() : seat;
}

}  // namespace tarvento
