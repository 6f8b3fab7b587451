/*
 * PrintLayout works out everything once in its constructor: column widths and alignments, the
 * heights of the fixed page parts, rows per page and page count. page(index) then builds the items
 * of one page from those figures, and paint draws them, so a page exists only while it is asked
 * for. printJob makes a layout for the printer's page rectangle and paints each page in turn.
 * showPrintPreview first builds a portrait layout only to choose the orientation, then the preview
 * dialog calls printJob. The layout keeps a reference to the job, which must outlive it.
 */
#include "shell/print_pages.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace tarvento {

namespace {

// Column widths are measured over the first rows only: a long book would cost seconds to measure,
// and its first pages show what its columns hold.
constexpr int kMeasuredRows = 2000;
// Padding on each side, as a fraction of the cell font's line height rather than a true em.
constexpr double kCellPaddingEm = 0.6;

}  // namespace

// Sizes are in points, so the device's resolution scales them; every role not listed, Cell and
// PageNumber among them, gets 9 points.
QFont PrintLayout::font(PrintItem::Role role) const {
    QFont f;
    switch (role) {
        case PrintItem::Heading:
            f.setPointSizeF(16);
            f.setBold(true);
            break;
        case PrintItem::Title:
            f.setPointSizeF(13);
            f.setBold(true);
            break;
        case PrintItem::ColumnHeader:
        case PrintItem::Total:
            f.setPointSizeF(9);
            f.setBold(true);
            break;
        case PrintItem::Closing:
        case PrintItem::Info:
            f.setPointSizeF(10);
            break;
        default:
            f.setPointSizeF(9);
    }
    return f;
}

double PrintLayout::lineHeight(PrintItem::Role role) const {
    // Every line is 1.5 times its font's height.
    return QFontMetricsF(font(role), device_).height() * 1.5;
}

PrintLayout::PrintLayout(const PrintJob& job, QPaintDevice* device, const QRectF& pageRect)
    : job_(job), device_(device), area_(pageRect) {
    const ExportTable& t = job.table;
    const QFontMetricsF cellMetrics(font(PrintItem::Cell), device);
    const QFontMetricsF headerMetrics(font(PrintItem::ColumnHeader), device);
    // Padding for both sides of a cell.
    const double padding = cellMetrics.height() * kCellPaddingEm * 2;
    const std::vector<ExportKind> kinds = columnKinds(t);
    for (int c = 0; c < t.columnCount(); ++c) {
        // Each width starts at the header's width, so at natural size no column is narrower than
        // its header.
        double w = headerMetrics.horizontalAdvance(t.headers[c]);
        for (int r = 0; r < std::min(t.rowCount, kMeasuredRows); ++r)
            w = std::max(w, cellMetrics.horizontalAdvance(t.cell(r, c)));
        columnWidths_.push_back(w + padding);
        // Number columns align right, all others align left.
        alignments_.push_back(kinds[c] == ExportKind::Number ? Qt::AlignRight | Qt::AlignVCenter
                                                             : Qt::AlignLeft | Qt::AlignVCenter);
    }
    // naturalWidth_ is summed before scaling and keeps that value, which tooWide compares with the
    // area.
    for (double w : columnWidths_) naturalWidth_ += w;
    // The table takes the page's width: narrow columns share out what is left, wide ones shrink.
    if (naturalWidth_ > 0)
        for (double& w : columnWidths_) w *= area_.width() / naturalWidth_;

    // Must equal what page() stacks above the table: heading, title, the info lines and a gap of
    // 0.3 info line.
    headHeight_ = lineHeight(PrintItem::Heading) + lineHeight(PrintItem::Title) +
                  lineHeight(PrintItem::Info) * job.infoLines.size() + lineHeight(PrintItem::Info) * 0.3;
    rowHeight_ = lineHeight(PrintItem::Cell);
    footHeight_ = lineHeight(PrintItem::PageNumber);
    // The totals take half a line of gap plus one line each; each closing line takes a blank line
    // plus its own, hence the factor 2, as page() draws them.
    tailHeight_ =
        (t.totals.empty() ? 0 : lineHeight(PrintItem::Total) * (0.5 + t.totals.size())) +
        (job.closingLines.isEmpty() ? 0 : lineHeight(PrintItem::Closing) * 2 * job.closingLines.size());

    // Room left for data rows once the head, the page number and the column-header row are taken
    // out.
    const double body = area_.height() - headHeight_ - footHeight_ - rowHeight_;  // less the column headers
    // At least one row per page, even when the area is too short for one.
    rowsPerPage_ = std::max(1, static_cast<int>(std::floor(body / rowHeight_)));
    // Ceiling division: 95 rows at 40 per page give 3 pages, and lastRows = 95 − 80 = 15. With no
    // rows, one page and lastRows 0.
    const int rowPages = std::max(1, (t.rowCount + rowsPerPage_ - 1) / rowsPerPage_);
    const int lastRows = t.rowCount - (rowPages - 1) * rowsPerPage_;
    const bool tailFits = body - lastRows * rowHeight_ >= tailHeight_;
    // When the tail does not fit under the last rows, an extra page holds only the head, the tail
    // and the page number.
    pageCount_ = rowPages + (tailFits ? 0 : 1);
}

std::vector<PrintItem> PrintLayout::page(int index) const {
    std::vector<PrintItem> items;
    const ExportTable& t = job_.table;
    // y runs down the page; each line spans the full width of the area.
    double y = area_.top();
    auto line = [&](PrintItem::Role role, const QString& text, Qt::Alignment align) {
        const double h = lineHeight(role);
        items.push_back({role, QRectF(area_.left(), y, area_.width(), h), text, align});
        y += h;
    };
    line(PrintItem::Heading, job_.shopName, Qt::AlignCenter);
    line(PrintItem::Title, job_.title, Qt::AlignCenter);
    for (const QString& info : job_.infoLines) line(PrintItem::Info, info, Qt::AlignLeft | Qt::AlignVCenter);
    // The same 0.3-line gap that headHeight_ counts.
    y += lineHeight(PrintItem::Info) * 0.3;

    const int first = index * rowsPerPage_;
    const int last = std::min(t.rowCount, first + rowsPerPage_);
    // On the extra tail page, first is already past the last row, so no table is drawn there. An
    // empty table still gets its header row on page 0.
    if (first < t.rowCount || (index == 0 && t.rowCount == 0)) {
        const QFontMetricsF cellMetrics(font(PrintItem::Cell), device_);
        const double pad = cellMetrics.height() * kCellPaddingEm;
        auto row = [&](PrintItem::Role role, const std::function<QString(int)>& text) {
            double x = area_.left();
            for (int c = 0; c < t.columnCount(); ++c) {
                const double w = columnWidths_[c];
                // The text rectangle is inset by pad on each side; paint widens it back to draw
                // the cell's box.
                const QRectF cellRect(x + pad, y, std::max(0.0, w - 2 * pad), rowHeight_);
                const QString shown = QFontMetricsF(font(role), device_)
                                          .elidedText(text(c), Qt::ElideRight, cellRect.width() + 0.5);
                items.push_back({role, cellRect, shown,
                                 role == PrintItem::ColumnHeader ? Qt::AlignCenter : alignments_[c]});
                x += w;
            }
            y += rowHeight_;
        };
        row(PrintItem::ColumnHeader, [&](int c) { return t.headers[c]; });
        for (int r = first; r < last; ++r) row(PrintItem::Cell, [&](int c) { return t.cell(r, c); });
    }

    // The totals and closing lines go only on the last page, which may be the extra tail page.
    if (index == pageCount_ - 1) {
        if (!t.totals.empty()) {
            y += lineHeight(PrintItem::Total) * 0.5;
            for (const ExportTotal& total : t.totals)
                line(PrintItem::Total, total.caption + total.value, Qt::AlignLeft | Qt::AlignVCenter);
        }
        for (const QString& closing : job_.closingLines) {
            y += lineHeight(PrintItem::Closing);
            line(PrintItem::Closing, closing, Qt::AlignLeft | Qt::AlignVCenter);
        }
    }

    // The page number is pinned to the bottom of the area, wherever y has reached.
    items.push_back({PrintItem::PageNumber,
                     QRectF(area_.left(), area_.bottom() - footHeight_, area_.width(), footHeight_),
                     QStringLiteral("第 %1 页 / 共 %2 页").arg(index + 1).arg(pageCount_), Qt::AlignCenter});
    return items;
}

void PrintLayout::paint(QPainter& painter, int index) const {
    const std::vector<PrintItem> items = page(index);
    // Width 0 makes a cosmetic pen, one device pixel wide at any resolution.
    const QPen grid(QColor(0x80, 0x80, 0x80), 0);
    // The grid of the table: one box per cell, the header row shaded.
    for (const PrintItem& item : items) {
        if (item.role != PrintItem::ColumnHeader && item.role != PrintItem::Cell) continue;
        const QFontMetricsF m(font(PrintItem::Cell), device_);
        // The same pad that page() took from the cell font, used for every role, so each box
        // matches its cell's full width.
        const double pad = m.height() * kCellPaddingEm;
        const QRectF box(item.rect.left() - pad, item.rect.top(), item.rect.width() + 2 * pad,
                         item.rect.height());
        if (item.role == PrintItem::ColumnHeader) painter.fillRect(box, QColor(0xE8, 0xE8, 0xE8));
        painter.setPen(grid);
        painter.drawRect(box);
    }
    for (const PrintItem& item : items) {
        painter.setFont(font(item.role));
        painter.setPen(Qt::black);
        painter.drawText(item.rect, static_cast<int>(item.align), item.text);
    }
}

QStringList pageTexts(const std::vector<PrintItem>& items) {
    QStringList texts;
    for (const PrintItem& item : items) texts << item.text;
    return texts;
}

void printJob(const PrintJob& job, QPrinter* printer) {
    QPainter painter(printer);
    // The device-pixel page rectangle is moved so its top-left is at the origin, where the
    // painter's coordinates start.
    const PrintLayout layout(job, printer,
                             QRectF(printer->pageRect(QPrinter::DevicePixel))
                                 .translated(-printer->pageRect(QPrinter::DevicePixel).topLeft()));
    for (int i = 0; i < layout.pageCount(); ++i) {
        // A new page goes between pages only; the painter already starts on the first one.
        if (i > 0) printer->newPage();
        layout.paint(painter, i);
    }
}

void showPrintPreview(const PrintJob& job, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    // A4 portrait is tried first; landscape is chosen only when the columns' natural width is too
    // wide.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(job.title);
    {
        // This layout only measures; its block ends it before the dialog, and only the area's
        // width matters to tooWide, so the rectangle is not moved to the origin.
        const PrintLayout portrait(job, &printer, printer.pageRect(QPrinter::DevicePixel));
        if (portrait.tooWide()) printer.setPageOrientation(QPageLayout::Landscape);
    }
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dayin_yulan"));
    dialog.setWindowTitle(QStringLiteral("打印预览 - ") + job.title);
    // The job is captured by reference, which holds because exec() returns before this function
    // does; the layout is rebuilt each time the preview asks for pages.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&job](QPrinter* p) { printJob(job, p); });
    dialog.exec();
}

}  // namespace tarvento
