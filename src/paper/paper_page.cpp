/*
 * Paints a PaperPage on any paint device and supplies the helpers that layouts size a page with:
 * millimetres to device pixels, fonts chosen by line height, and texts cut to a width as measured
 * on that device. paintPage draws filled boxes first, then rules, then texts.
 */
#include "paper/paper_page.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPrinter>

namespace tarvento {

double pxPerMm(const QPaintDevice* device) {
    // Uses the horizontal DPI for both directions, so at 203 dpi one millimetre is about 7.99 px.
    return device->logicalDpiX() / 25.4;
}

QFont paperFont(double lineHeightPx, bool bold) {
    QFont f;
    // The font's own height (ascent and descent) is about 1.3 of its pixel size in the CJK fonts.
    f.setPixelSize(std::max(1, static_cast<int>(lineHeightPx / 1.3)));
    f.setBold(bold);
    return f;
}

QString fitted(const QString& text, const QFont& font, const QPaintDevice* device, double widthPx) {
    // The cast only suits the QFontMetricsF constructor; measuring on the device keeps the cut
    // matching what paintPage draws there.
    return QFontMetricsF(font, const_cast<QPaintDevice*>(device)).elidedText(text, Qt::ElideRight, widthPx);
}

void paintPage(QPainter& painter, const PaperPage& page) {
    painter.save();
    // Without antialiasing, bars and rules keep hard edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QRectF& box : page.filled) painter.fillRect(box, Qt::black);
    // A width of 0 is Qt's cosmetic pen: one device pixel wide whatever the transform.
    painter.setPen(QPen(Qt::black, 0));
    for (const QLineF& rule : page.rules) painter.drawLine(rule);
    for (const PaperText& t : page.texts) {
        painter.setFont(t.font);
        painter.drawText(t.rect, static_cast<int>(t.align), t.text);
    }
    painter.restore();
}

void setExactPage(QPrinter* printer, const QSizeF& mm, const QString& name) {
    printer->setFullPage(true);
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setPageSize(QPageSize(mm, QPageSize::Millimeter, name, QPageSize::ExactMatch));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QStringList pageTexts(const PaperPage& page) {
    QStringList texts;
    for (const PaperText& t : page.texts) texts << t.text;
    return texts;
}

}  // namespace tarvento
