/*
 * Builds a sale ticket from the sold-goods lines written after a given row id and keeps the latest
 * ticket in one slot for the whole run. It also turns a ticket into the rows of text that both the
 * painted page and the ESC/POS stream set out.
 */
#include "tickets/sale_ticket.h"

#include <QSysInfo>

#include "common/numbers.h"
#include "paper/paper_settings.h"

namespace tarvento {

namespace {

std::optional<SaleTicket>& lastTicket() {
    // Starts empty, so lastSaleTicket has nothing until the first setLastSaleTicket.
    static std::optional<SaleTicket> ticket;
    return ticket;
}

}  // namespace

SaleTicket ticketOfSoldLines(qint64 after, const QDateTime& when) {
    SaleTicket ticket;
    ticket.when = when;
    // soldLinesAfter fills the dealers through the pointer while it returns the lines and their
    // sums.
    ticket.sale = soldLinesAfter(after, &ticket.dealers);
    return ticket;
}

std::optional<SaleTicket> lastSaleTicket() {
    return lastTicket();
}
void setLastSaleTicket(const SaleTicket& ticket) {
    lastTicket() = ticket;
}

std::vector<TicketRow> ticketRows(const SaleTicket& t, const QString& shopName, const QString& seat) {
    std::vector<TicketRow> rows{
        {TicketRow::Heading, shopName},
        {TicketRow::Centred, QStringLiteral("销售小票")},
        {TicketRow::Left, QStringLiteral("时间：") + t.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {TicketRow::Left, QStringLiteral("销售商：") + t.dealers.join(QStringLiteral("、"))},
        {TicketRow::Left, QStringLiteral("机台：") + seat},
        {TicketRow::Rule, QString()},
    };
    // Each line takes two rows. The first is its name left-aligned, or its code when the name is
    // empty. The second is quantity × price = amount, right-aligned.
    for (const DeliveryLine& l : t.sale.lines) {
        rows.push_back({TicketRow::Left, l.name.isEmpty() ? l.code : l.name});
        rows.push_back({TicketRow::Right,
                        QStringLiteral("%1 × %2 = %3")
                            .arg(numberText(l.quantity), twoDecimalText(l.price), twoDecimalText(l.amount))});
    }
    rows.push_back({TicketRow::Rule, QString()});
    rows.push_back({TicketRow::Bold, QStringLiteral("合计：") + twoDecimalText(t.sale.total)});
    rows.push_back({TicketRow::Right, QStringLiteral("已付：") + twoDecimalText(t.sale.paid)});
    rows.push_back({TicketRow::Right, QStringLiteral("应收：") + twoDecimalText(t.sale.unpaid)});
    rows.push_back({TicketRow::Centred, QStringLiteral("谢谢惠顾")});
    return rows;
}

QString ticketSeat() {
    const QString seat = ticketChoice().seat;
    return seat.isEmpty() ? QSysInfo::machineHostName() : seat;
}

}  // namespace tarvento
