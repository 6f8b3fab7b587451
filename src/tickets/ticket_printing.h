#pragma once
// Printing a sale ticket. Through Qt and the printer's CUPS driver, on a page of the roll's width
// and the ticket's length; a raw queue (no driver: CUPS names its model "Local Raw Printer") gets
// the ticket as ESC/POS text in GB18030 instead, since it would print a painted page as garbage.

#include <QString>

#include "tickets/sale_ticket.h"

class QPrinter;
class QWidget;

namespace tarvento {

// Paints the ticket onto a printer (or a PDF), setting its page to the roll and the ticket's length.
void paintTicket(const SaleTicket& ticket, int rollMm, QPrinter* printer);

// Whether the named CUPS queue takes raw bytes.
bool isRawQueue(const QString& printerName);

// Prints the ticket on the named printer (empty: the system's default) without a dialog, as the
// setting "print after every sale" does. Returns the reason when it could not.
QString printTicketOn(const SaleTicket& ticket, const QString& printerName);

// "打印小票": the print dialog, then the ticket on the printer the user picked, which is remembered.
void askAndPrintTicket(const SaleTicket& ticket, QWidget* parent);

}  // namespace tarvento
