#pragma once
// A sale ticket (小票) of a committed sale: the lines the commit wrote into the sold-goods book, read
// back from it, and the ticket's rows of text, which the printed ticket and the ESC/POS text of a raw
// receipt printer both set out. Logic.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "dealers/delivery_note.h"

namespace tarvento {

struct SaleTicket {
    QDateTime when;
    QStringList dealers;  // in the order of the lines, each once
    DeliveryNote sale;    // its lines, total, paid and owed (unpaid)
};

// The lines written after that row id of the sold-goods book (see soldGoodsEnd), as one ticket.
// Throws StoreError.
SaleTicket ticketOfSoldLines(qint64 after, const QDateTime& when);

// The ticket of the last sale committed on this PC since the program started.
std::optional<SaleTicket> lastSaleTicket();
void setLastSaleTicket(const SaleTicket& ticket);

struct TicketRow {
    enum Kind { Heading, Centred, Left, Right, Rule, Bold };
    Kind kind;
    QString text;
};

// The rows of the ticket: the shop, date and time, dealer, seat, each line (name, then quantity ×
// price = amount), the total, paid and owed.
std::vector<TicketRow> ticketRows(const SaleTicket& ticket, const QString& shopName, const QString& seat);

// The seat's name on the ticket: the setting, else the PC's name.
QString ticketSeat();

}  // namespace tarvento
