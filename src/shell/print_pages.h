#pragma once
// A table on paper: the shop's name and a title on top of every page, a few lines of details, the
// table with its column headers repeated on every page, the totals and any closing lines (the
// delivery note's signatures) after the last row, and the page number at the foot. Pages are laid
// out one at a time, so a book of half a million rows never sits in memory as drawing steps; a test
// reads a page's texts from the same layout the printer paints.

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "export/export_table.h"

class QPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace tarvento {

struct PrintJob {
    QString shopName;
    QString title;             // "销售查询", "送货单"
    QStringList infoLines;     // under the title: the time printed, or the dealer and the date
    ExportTable table;         // its totals go under the last row
    QStringList closingLines;  // after the totals
};

struct PrintItem {
    enum Role { Heading, Title, Info, ColumnHeader, Cell, Total, Closing, PageNumber };
    Role role;
    QRectF rect;
    QString text;
    Qt::Alignment align;
};

class PrintLayout {
public:
    // pageRect: the printable area in the device's units.
    PrintLayout(const PrintJob& job, QPaintDevice* device, const QRectF& pageRect);

    int pageCount() const { return pageCount_; }
    std::vector<PrintItem> page(int index) const;  // 0-based
    void paint(QPainter& painter, int index) const;

    // Whether the columns at their natural widths are wider than the area.
    bool tooWide() const { return naturalWidth_ > area_.width(); }

private:
    QFont font(PrintItem::Role role) const;
    double lineHeight(PrintItem::Role role) const;

    const PrintJob& job_;
    QPaintDevice* device_;
    QRectF area_;
    std::vector<double> columnWidths_;
    std::vector<Qt::Alignment> alignments_;
    double naturalWidth_ = 0;
    double headHeight_ = 0, rowHeight_ = 0, footHeight_ = 0, tailHeight_ = 0;
    int rowsPerPage_ = 1;
    int pageCount_ = 1;
};

// The page texts in drawing order, one entry per item (for tests and for looking at a page).
QStringList pageTexts(const std::vector<PrintItem>& items);

// Paints every page of the job onto a printer (portrait or landscape as the printer is set).
void printJob(const PrintJob& job, QPrinter* printer);

// Qt's print preview of the job, landscape when the columns need it; from there the user prints or
// saves a PDF through the print dialog.
void showPrintPreview(const PrintJob& job, QWidget* parent);

}  // namespace tarvento
