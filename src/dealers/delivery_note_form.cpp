/*
 * Lays a delivery note out on continuous forms in millimetres. The constructor splits the lines
 * across pages. page() builds one page as placed texts and rules in device pixels, and
 * printNoteForms sizes the printer's page and paints every page. Each page repeats the title, the
 * info band and the header row. Only the last page carries the totals and signatures, so it holds
 * fewer lines, and firstLines_ keeps the index of the first line on each page.
 */
#include "dealers/delivery_note_form.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "shell/shop_name.h"

namespace tarvento {

namespace {

// The tractor strips take about 12 mm of each side of a 241 mm form; a dot-matrix head reaches
// close to the perforations above and below.
constexpr double kSideMm = 13;
constexpr double kTopMm = 6;
constexpr double kBottomMm = 6;
constexpr double kTitleMm = 7;
constexpr double kInfoMm = 5.5;
constexpr double kRowMm = 4.8;
// These 15 mm match what page() adds below the last table: a 1.5 mm gap, then 8 mm (totals plus
// gap), then the 5.5 mm signature line.
constexpr double kTailMm = 1.5 + 5.5 + 2.5 + 5.5;  // gap, totals, gap, signatures

struct Column {
    const char* header;
    double share;
    Qt::Alignment align;
};
// The shares add up to 1.00, so the columns fill the width exactly and the last column rule falls
// on the right edge.
const Column kColumns[] = {{"编码", 0.22, Qt::AlignLeft | Qt::AlignVCenter},
                           {"名称", 0.38, Qt::AlignLeft | Qt::AlignVCenter},
                           {"单价", 0.13, Qt::AlignRight | Qt::AlignVCenter},
                           {"数量", 0.10, Qt::AlignRight | Qt::AlignVCenter},
                           {"金额", 0.17, Qt::AlignRight | Qt::AlignVCenter}};
constexpr double kCellPadMm = 1.2;

QStringList cellsOf(const DeliveryLine& l) {
    return {l.code, l.name, twoDecimalText(l.price), numberText(l.quantity), twoDecimalText(l.amount)};
}

}  // namespace

NoteFormLayout::NoteFormLayout(const DeliveryNote& note, const QString& shopName, NotePaper paper,
                               const QPaintDevice* device)
    : note_(note), shopName_(shopName), pageMm_(notePaperSizeMm(paper)), device_(device) {
    // The height left for lines after the margins, title, info band and header row; a 140 mm page
    // would leave 140 - 6 - 6 - 7 - 5.5 - 4.8 = 110.7 mm.
    const double body = pageMm_.height() - kTopMm - kBottomMm - kTitleMm - kInfoMm - kRowMm;
    // For 110.7 mm this gives 23 full rows, and floor(95.7 / 4.8) = 19 rows on the last page; the
    // max of 1 guarantees each form takes at least one line, so the loop ends.
    const int fullRows = std::max(1, static_cast<int>(std::floor(body / kRowMm)));
    const int lastRows = std::max(1, static_cast<int>(std::floor((body - kTailMm) / kRowMm)));
    int next = 0;
    int remaining = static_cast<int>(note.lines.size());
    firstLines_.push_back(0);
    // Full forms until the rest fits beside the totals; the last form always keeps a line of its own.
    while (remaining > lastRows) {
        const int take = std::min(fullRows, remaining - 1);
        next += take;
        remaining -= take;
        firstLines_.push_back(next);
    }
}

int NoteFormLayout::linesOnPage(int index) const {
    // The last page runs to the end of the lines because it has no next start.
    const int end = index + 1 < pageCount() ? firstLines_[index + 1] : static_cast<int>(note_.lines.size());
    return end - firstLines_[index];
}

PaperPage NoteFormLayout::page(int index) const {
    const double mm = pxPerMm(device_);
    const double left = kSideMm * mm;
    const double width = (pageMm_.width() - 2 * kSideMm) * mm;
    PaperPage page;
    double y = kTopMm * mm;
    auto text = [&](const QRectF& rect, const QString& s, bool bold, Qt::Alignment align) {
        const QFont font = paperFont(rect.height(), bold);
        page.texts.push_back({rect, fitted(s, font, device_, rect.width()), font, align});
    };

    const bool continued = index > 0;
    text(QRectF(left, y, width, kTitleMm * mm),
         shopName_ + QStringLiteral("  送货单") + (continued ? QStringLiteral("（续页）") : QString()), true,
         Qt::AlignCenter);
    y += kTitleMm * mm;
    // The info band is split in thirds: dealer on the left, date in the centre, page count on the
    // right.
    const double third = width / 3;
    text(QRectF(left, y, third, kInfoMm * mm), QStringLiteral("销售商：") + note_.dealer, false,
         Qt::AlignLeft | Qt::AlignVCenter);
    text(QRectF(left + third, y, third, kInfoMm * mm), QStringLiteral("日期：") + note_.date, false,
         Qt::AlignCenter);
    text(QRectF(left + 2 * third, y, third, kInfoMm * mm),
         QStringLiteral("第 %1 页 / 共 %2 页").arg(index + 1).arg(pageCount()), false,
         Qt::AlignRight | Qt::AlignVCenter);
    y += kInfoMm * mm;

    const double rowHeight = kRowMm * mm;
    const double pad = kCellPadMm * mm;
    const double tableTop = y;
    // Draws one row across all five columns and moves y down, so rules drawn afterwards use y as
    // the bottom of the last line; cells needs at least five entries.
    auto row = [&](const QStringList& cells, bool header) {
        double x = left;
        for (size_t c = 0; c < std::size(kColumns); ++c) {
            const double w = kColumns[c].share * width;
            // The padding insets the text on both sides of each cell, so it never touches the
            // column rules.
            text(QRectF(x + pad, y, w - 2 * pad, rowHeight), cells[static_cast<int>(c)], header,
                 header ? Qt::AlignCenter : kColumns[c].align);
            x += w;
        }
        y += rowHeight;
    };
    QStringList headers;
    for (const Column& c : kColumns) headers << QString::fromUtf8(c.header);
    row(headers, true);
    const int first = firstLines_[index];
    for (int i = first; i < first + linesOnPage(index); ++i) row(cellsOf(note_.lines[i]), false);
    // The table's frame: rules above and below the header and under the last line, and the columns.
    page.rules.emplace_back(left, tableTop, left + width, tableTop);
    page.rules.emplace_back(left, tableTop + rowHeight, left + width, tableTop + rowHeight);
    page.rules.emplace_back(left, y, left + width, y);
    double x = left;
    // The left edge, then one rule after each column; the last one lands on left + width.
    page.rules.emplace_back(x, tableTop, x, y);
    for (const Column& c : kColumns) {
        x += c.share * width;
        page.rules.emplace_back(x, tableTop, x, y);
    }

    // Only the last page gets the totals and signatures, which is the room kTailMm kept free in
    // the constructor.
    if (index == pageCount() - 1) {
        y += 1.5 * mm;
        text(QRectF(left, y, width, 5.5 * mm),
             QStringLiteral("合计：%1      已付：%2      未付：%3")
                 .arg(twoDecimalText(note_.total), twoDecimalText(note_.paid), twoDecimalText(note_.unpaid)),
             true, Qt::AlignLeft | Qt::AlignVCenter);
        y += 8 * mm;
        text(QRectF(left, y, width / 2, 5.5 * mm), QStringLiteral("收货人（签字）：________________"), false,
             Qt::AlignLeft | Qt::AlignVCenter);
        text(QRectF(left + width / 2, y, width / 2, 5.5 * mm),
             QStringLiteral("送货人（签字）：________________"), false, Qt::AlignLeft | Qt::AlignVCenter);
    }
    return page;
}

void printNoteForms(const DeliveryNote& note, NotePaper paper, QPrinter* printer) {
    // The page is sized before the QPainter is made, because constructing the painter begins
    // painting on the printer.
    setExactPage(printer, notePaperSizeMm(paper), notePaperName(paper));
    QPainter painter(printer);
    // The printer is the layout's device, so millimetres and fonts are measured at the printer's
    // resolution.
    const NoteFormLayout layout(note, shopName(), paper, printer);
    for (int i = 0; i < layout.pageCount(); ++i) {
        // A new page comes between forms and not before the first one, so no blank form is fed
        // first.
        if (i > 0) printer->newPage();
        paintPage(painter, layout.page(i));
    }
}

}  // namespace tarvento
