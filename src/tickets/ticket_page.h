#pragma once
// A sale ticket on a receipt roll: the page is the roll's width and exactly as long as its rows.

#include <vector>

#include "paper/paper_page.h"
#include "tickets/sale_ticket.h"

namespace tarvento {

// The page of these rows on a roll of that width (58 or 80 mm), in millimetres.
QSizeF ticketPageMm(const std::vector<TicketRow>& rows, int rollMm);

// The rows laid out on the device, whose page is ticketPageMm.
PaperPage ticketPage(const std::vector<TicketRow>& rows, int rollMm, const QPaintDevice* device);

}  // namespace tarvento
