/*
 * Reads each page's size out of a PDF's raw bytes, measures every laid-out text against its own
 * box and the page, and saves test images to the shots folder. The three helpers share no state
 * and can be called in any order.
 */
#include "support/paper_checks.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>

namespace tarvento::testing {

std::vector<QSizeF> pdfPageSizesMm(const QString& path) {
    QFile file(path);
    std::vector<QSizeF> sizes;
    if (!file.open(QIODevice::ReadOnly)) return sizes;
    // Latin-1 maps every byte to one character, so the regular expression can scan the binary PDF
    // without any decoding; only /MediaBox entries that start at 0 0 match.
    const QString text = QString::fromLatin1(file.readAll());
    static const QRegularExpression box(
        QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])"));
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // PDF points are 1/72 inch, so a width of 226.77 points gives 226.77 × 25.4 / 72 ≈ 80 mm.
        sizes.emplace_back(m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72);
    }
    return sizes;
}

QStringList clippedTexts(const PaperPage& page, const QSizeF& pagePx, const QPaintDevice* device) {
    QStringList clipped;
    const QRectF whole(QPointF(0, 0), pagePx);
    for (const PaperText& t : page.texts) {
        const QFontMetricsF m(t.font, const_cast<QPaintDevice*>(device));
        // The half-pixel slack lets a text that fills its box exactly, up to rounding, count as
        // fitting; the page rectangle is widened by the same amount.
        const bool fits = m.horizontalAdvance(t.text) <= t.rect.width() + 0.5 &&
                          m.height() <= t.rect.height() + 0.5 &&
                          whole.adjusted(-0.5, -0.5, 0.5, 0.5).contains(t.rect);
        if (!fits) clipped << t.text;
    }
    return clipped;
}

void saveImageShot(const QImage& image, const QString& name) {
    const QString folder = qEnvironmentVariable("TARVENTO_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    image.save(folder + u'/' + name + QStringLiteral(".png"));
}

}  // namespace tarvento::testing
