/*
 * Puts the ticket button on the sales screen. It also wraps each sale commit so that the ticket of
 * what the commit wrote becomes the last ticket, the button is refreshed, and the ticket is
 * printed at once when the setting asks. The button prints whatever lastSaleTicket holds at the
 * moment of the click.
 */
#include "tickets/ticket_button.h"

#include <QPointer>
#include <QPushButton>

#include "common/seams.h"
#include "paper/paper_settings.h"
#include "shell/controls.h"
#include "store/store_error.h"
#include "tickets/ticket_printing.h"

namespace tarvento {

namespace {

const QString kButtonName = QStringLiteral("C_xiaopiao");
constexpr FlatEdges kButtonEdges{"1px solid #606060", "2px inset #404040", "#808080"};

void showTicketState(QPushButton* button) {
    const std::optional<SaleTicket> ticket = lastSaleTicket();
    // With no kept ticket the button is disabled and its tooltip says how to get one; otherwise
    // the tooltip shows the sale's time.
    button->setEnabled(ticket.has_value());
    button->setToolTip(
        ticket ? QStringLiteral("打印 %1 这笔销售的小票").arg(ticket->when.toString(QStringLiteral("HH:mm")))
               : QStringLiteral("确认售出货品后可打印这笔销售的小票"));
}

}  // namespace

void addTicketButton(QWidget* salesScreen) {
    QPushButton* button = makeFlatButton(salesScreen, "C_xiaopiao", QStringLiteral("打印小票"), 6960, 4500,
                                         1080, 495, 0x00FFFF00, kButtonEdges);
    showTicketState(button);
    QObject::connect(button, &QPushButton::clicked, salesScreen, [salesScreen] {
        if (const std::optional<SaleTicket> ticket = lastSaleTicket())
            askAndPrintTicket(*ticket, salesScreen);
    });
}

void keepSaleTicket(QWidget* salesScreen, const std::function<bool()>& commit) {
    // If the screen is destroyed during the commit, the QPointer becomes null and the button
    // refresh below is skipped.
    QPointer<QWidget> screen(salesScreen);
    std::optional<qint64> end;
    try {
        // Read before the commit, so the lines after this row id are the ones the commit writes.
        // When it cannot be read, no ticket is made, but the commit still runs.
        end = soldGoodsEnd();
    } catch (const StoreError&) {
        // The commit meets the same store and tells the user; there is just no ticket.
    }
    if (!commit() || !end) return;
    SaleTicket ticket;
    try {
        ticket = ticketOfSoldLines(*end, now());
    } catch (const StoreError&) {
        return;
    }
    // A commit that wrote no lines leaves the previous ticket in place.
    if (ticket.sale.lines.empty()) return;
    setLastSaleTicket(ticket);
    if (screen)
        if (auto* button = screen->findChild<QPushButton*>(kButtonName)) showTicketState(button);
    if (ticketChoice().printAfterSale) {
        const QString failure = printTicketOn(ticket, ticketChoice().printer);
        if (!failure.isEmpty())
            prompts().message(QStringLiteral("小票没有打印：") + failure, QStringLiteral("打印小票"));
    }
}

}  // namespace tarvento
