#pragma once
// A page of shop paper (a label, a delivery-note form, a ticket) laid out in the device's own pixels:
// texts in boxes that hold them, ruled lines and filled boxes (a barcode's bars). The layouts build
// these; the printer, the print preview, a PDF and a test image all paint the same page.

#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

class QPaintDevice;
class QPainter;
class QPrinter;

namespace tarvento {

struct PaperText {
    QRectF rect;
    QString text;
    QFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

struct PaperPage {
    std::vector<PaperText> texts;
    std::vector<QLineF> rules;
    std::vector<QRectF> filled;  // solid black boxes
};

// Millimetres in the device's pixels.
double pxPerMm(const QPaintDevice* device);

// A font whose lines are `heightPx` high on the device (its pixel size a share of that line).
QFont paperFont(double lineHeightPx, bool bold = false);

// The text cut to the width with "…" where it does not fit in this font on this device.
QString fitted(const QString& text, const QFont& font, const QPaintDevice* device, double widthPx);

void paintPage(QPainter& painter, const PaperPage& page);

// Sets the printer to exactly this page, in millimetres, with no margins: what a label printer, a
// dot-matrix printer on pin-feed forms and a receipt printer expect. A page of another size makes
// the driver feed to the next form or label before the next page. Qt gives page sizes to the
// printer and the PDF in whole points (1/72"), so a size in millimetres comes out within 0.18 mm.
void setExactPage(QPrinter* printer, const QSizeF& mm, const QString& name);

// The page's texts in drawing order (for tests and for looking at a page).
QStringList pageTexts(const PaperPage& page);

}  // namespace tarvento
