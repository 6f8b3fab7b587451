#pragma once
// A ticket as ESC/POS text, for a receipt printer on a raw queue (one that takes the bytes as they
// come, with no driver): the rows set out in the printer's own font by character columns, Chinese in
// GB18030 (which the Chinese character mode of these printers reads), then a feed and a cut. Logic.

#include <QByteArray>
#include <QString>
#include <vector>

#include "tickets/sale_ticket.h"

namespace tarvento {

// Characters of the printer's standard font (12 × 24 dots) across the roll: 32 on 58 mm, 48 on 80 mm.
int escPosColumns(int rollMm);

// Columns a text takes in that font: two for a Chinese (full-width) character, one for the others.
int displayColumns(const QString& text);

// The text in GB18030; a character GB18030 cannot write becomes "?".
QByteArray gb18030(const QString& text);

QByteArray escPosTicket(const std::vector<TicketRow>& rows, int rollMm);

}  // namespace tarvento
