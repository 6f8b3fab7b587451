/*
 * Lays out ticket rows on a roll page. ticketPageMm adds up the rows' fixed heights plus the top
 * and bottom margins. ticketPage stacks the same rows downward from the top margin in device
 * pixels. Both use rowHeightMm and kTopMm, so the last row ends exactly the bottom margin above
 * the page's end.
 */
#include "tickets/ticket_page.h"

namespace tarvento {

namespace {

// The print head of a 58 mm printer covers 48 mm, of an 80 mm printer 72 mm; the rest is margin.
double sideMarginMm(int rollMm) {
    // 58 mm less 5 mm on each side leaves 48 mm; 80 mm less 4 mm on each side leaves 72 mm.
    return rollMm >= 80 ? 4 : 5;
}
constexpr double kTopMm = 3;
constexpr double kBottomMm = 6;  // room to tear off below the last row

double rowHeightMm(TicketRow::Kind kind) {
    switch (kind) {
        case TicketRow::Heading:
            return 6.5;
        case TicketRow::Rule:
            return 2.5;
        default:
            return 4.2;
    }
}

Qt::Alignment alignmentOf(TicketRow::Kind kind) {
    switch (kind) {
        case TicketRow::Heading:
        case TicketRow::Centred:
            return Qt::AlignCenter;
        case TicketRow::Right:
        case TicketRow::Bold:
            return Qt::AlignRight | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

QSizeF ticketPageMm(const std::vector<TicketRow>& rows, int rollMm) {
    double height = kTopMm + kBottomMm;
    // Example: a heading and a rule give 3 + 6 + 6.5 + 2.5 = 18 mm.
    for (const TicketRow& row : rows) height += rowHeightMm(row.kind);
    return {double(rollMm), height};
}

PaperPage ticketPage(const std::vector<TicketRow>& rows, int rollMm, const QPaintDevice* device) {
    const double scale = pxPerMm(device);
    const double left = sideMarginMm(rollMm) * scale;
    const double width = (rollMm - 2 * sideMarginMm(rollMm)) * scale;
    PaperPage page;
    double y = kTopMm * scale;
    for (const TicketRow& row : rows) {
        const double h = rowHeightMm(row.kind) * scale;
        if (row.kind == TicketRow::Rule) {
            // A rule is a line across the printable width, through the middle of its band.
            page.rules.emplace_back(left, y + h / 2, left + width, y + h / 2);
        } else {
            const QRectF rect(left, y, width, h);
            // A heading's font is 85% of its row height; heading and bold rows are set in bold.
            const QFont font = paperFont(row.kind == TicketRow::Heading ? h * 0.85 : h,
                                         row.kind == TicketRow::Heading || row.kind == TicketRow::Bold);
            page.texts.push_back({rect, fitted(row.text, font, device, width), font, alignmentOf(row.kind)});
        }
        y += h;
    }
    return page;
}

}  // namespace tarvento
