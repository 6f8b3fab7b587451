#pragma once
// The sales screen's ticket: the button C_xiaopiao "打印小票", and the ticket of each committed sale
// (printed at once when the setting asks for a ticket after every sale).

#include <functional>

class QWidget;

namespace tarvento {

// Puts C_xiaopiao on the sales screen, beside its bottom buttons. It is enabled while there is a
// committed sale to print: the sale just committed, or the last one of this program's run.
void addTicketButton(QWidget* salesScreen);

// Runs the commit (which tells whether the sale went into the books) and keeps the ticket of what
// it wrote; prints it when "print after every sale" is set.
void keepSaleTicket(QWidget* salesScreen, const std::function<bool()>& commit);

}  // namespace tarvento
