/*
 * Prints sale tickets in one of two ways. Usually it paints a page through Qt; for a raw CUPS
 * queue reached through native output, it sends the ESC/POS bytes as a raw CUPS job instead.
 * printOn chooses between the two and returns an error text, or an empty one on success.
 * printTicketOn finds the printer without a dialog, while askAndPrintTicket shows the print dialog
 * and remembers a printer chosen there. Both take the roll width from the stored ticket setting.
 */
#include "tickets/ticket_printing.h"

#include <cups/cups.h>

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "common/seams.h"
#include "paper/paper_settings.h"
#include "shell/shop_name.h"
#include "tickets/escpos.h"
#include "tickets/ticket_page.h"

namespace tarvento {

namespace {

const QString kTitle = QStringLiteral("打印小票");

std::vector<TicketRow> rowsOf(const SaleTicket& ticket) {
    return ticketRows(ticket, shopName(), ticketSeat());
}

// Follows the CUPS order of create, start, write and finish. It returns CUPS's last error text at
// the first step that fails, and empty text on success.
QString sendRaw(const QByteArray& bytes, const QString& printerName) {
    const QByteArray name = printerName.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), "小票", 0, nullptr);
    if (job == 0) return QString::fromUtf8(cupsLastErrorString());
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, "小票", CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), static_cast<size_t>(bytes.size())) !=
            HTTP_STATUS_CONTINUE) {
        // The reason is read before the job is cancelled, so it is the failed step's. The cancel
        // keeps a half-sent job out of the queue.
        const QString why = QString::fromUtf8(cupsLastErrorString());
        cupsCancelJob(name.constData(), job);
        return why;
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) != IPP_STATUS_OK)
        return QString::fromUtf8(cupsLastErrorString());
    return {};
}

QString printOn(const SaleTicket& ticket, QPrinter* printer, int rollMm) {
    // Only native output can reach the queue, so PDF output always takes the painted path.
    if (printer->outputFormat() == QPrinter::NativeFormat && isRawQueue(printer->printerName()))
        return sendRaw(escPosTicket(rowsOf(ticket), rollMm), printer->printerName());
    paintTicket(ticket, rollMm, printer);
    // Painting gives no error text of its own; only the printer's error state is reported.
    return printer->printerState() == QPrinter::Error ? QStringLiteral("打印机报告错误") : QString();
}

}  // namespace

void paintTicket(const SaleTicket& ticket, int rollMm, QPrinter* printer) {
    const std::vector<TicketRow> rows = rowsOf(ticket);
    setExactPage(printer, ticketPageMm(rows, rollMm), QStringLiteral("小票"));
    printer->setDocName(QStringLiteral("小票"));
    QPainter painter(printer);
    paintPage(painter, ticketPage(rows, rollMm, printer));
}

bool isRawQueue(const QString& printerName) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    return !info.isNull() && info.makeAndModel().contains(QStringLiteral("Raw"), Qt::CaseInsensitive);
}

QString printTicketOn(const SaleTicket& ticket, const QString& printerName) {
    // Only an empty name turns into the default; a name that is given but unknown is reported as
    // it was given.
    const QString name = printerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : printerName;
    if (name.isEmpty() || QPrinterInfo::printerInfo(name).isNull())
        return QStringLiteral("找不到打印机“%1”")
            .arg(printerName.isEmpty() ? QStringLiteral("默认打印机") : printerName);
    QPrinter printer(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    return printOn(ticket, &printer, ticketChoice().rollMm);
}

void askAndPrintTicket(const SaleTicket& ticket, QWidget* parent) {
    TicketChoice choice = ticketChoice();
    QPrinter printer(QPrinter::HighResolution);
    // A remembered printer that no longer exists is ignored, and the dialog opens on Qt's default.
    if (!choice.printer.isEmpty() && !QPrinterInfo::printerInfo(choice.printer).isNull())
        printer.setPrinterName(choice.printer);
    // The page is set before the dialog, so the dialog opens with the ticket's page size.
    setExactPage(&printer, ticketPageMm(rowsOf(ticket), choice.rollMm), QStringLiteral("小票"));
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("xiaopiao_dayin_duihua"));
    dialog.setWindowTitle(kTitle);
    if (dialog.exec() != QDialog::Accepted) return;
    // Only a real printer is remembered; choosing PDF output leaves the stored choice untouched.
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        choice.printer = printer.printerName();
        setTicketChoice(choice);
    }
    const QString failure = printOn(ticket, &printer, choice.rollMm);
    if (!failure.isEmpty()) prompts().message(QStringLiteral("小票没有打印：") + failure, kTitle);
}

}  // namespace tarvento
