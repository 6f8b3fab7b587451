/*
 * Turns a label run into printed pages. labelRun keeps the articles that have copies and whose
 * symbol fits, storing each with its PlacedSymbol at the same index. pageCount and articleOfPage
 * map a page number to that pair. labelPage converts the millimetre geometry to device pixels and
 * builds a PaperPage of text lines and filled bars. printLabels sets the page size first, then
 * paints every page in order with one painter.
 */
#include "labels/label_page.h"

#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace tarvento {

namespace {

QRectF inPx(const QRectF& mm, double scale) {
    return QRectF(mm.x() * scale, mm.y() * scale, mm.width() * scale, mm.height() * scale);
}

void addLine(PaperPage& page, const QRectF& rect, const QString& text, bool bold, Qt::Alignment align,
             const QPaintDevice* device) {
    // The font size follows the band's height, and the text goes through fitted with the band's
    // width on this device.
    const QFont font = paperFont(rect.height(), bold);
    page.texts.push_back({rect, fitted(text, font, device, rect.width()), font, align});
}

}  // namespace

int LabelRun::pageCount() const {
    int pages = 0;
    // Each copy is one page, so the count is the sum of copies over the kept articles.
    for (const LabelArticle& a : articles) pages += a.copies;
    return pages;
}

// The loop subtracts copies until the page falls inside an article. With copies 2 and 3, page 3
// gives 3 − 2 = 1 < 3, which is the second article at index 1. A page past the end falls back to
// the last article.
const LabelArticle& LabelRun::articleOfPage(int page, int* symbolIndex) const {
    for (size_t i = 0; i < articles.size(); ++i) {
        if (page < articles[i].copies) {
            *symbolIndex = static_cast<int>(i);
            return articles[i];
        }
        page -= articles[i].copies;
    }
    *symbolIndex = static_cast<int>(articles.size()) - 1;
    return articles.back();
}

LabelRun labelRun(const std::vector<LabelArticle>& articles, const QSizeF& sizeMm, LabelSymbol symbol,
                  const QString& shopName, QStringList* refusals) {
    LabelRun run{sizeMm, symbol, shopName, {}, {}};
    for (const LabelArticle& a : articles) {
        // An article with zero copies would give no pages, so it is dropped without a refusal.
        if (a.copies <= 0) continue;
        PlacedSymbol placed = placeSymbol(a.code, symbol, sizeMm);
        if (!placed.error.isEmpty()) {
            // Refusals are optional; with a null list the reason is simply not recorded.
            if (refusals) *refusals << QStringLiteral("编码 %1：%2").arg(a.code, placed.error);
            continue;
        }
        run.articles.push_back(a);
        run.symbols.push_back(std::move(placed));
    }
    return run;
}

PaperPage labelPage(const LabelArticle& article, const PlacedSymbol& placed, const QSizeF& sizeMm,
                    const QString& shopName, const QPaintDevice* device) {
    const double scale = pxPerMm(device);
    const LabelGeometry g = labelGeometry(sizeMm);
    PaperPage page;
    addLine(page, inPx(g.shop, scale), shopName, false, Qt::AlignCenter, device);
    addLine(page, inPx(g.name, scale), article.name, true, Qt::AlignCenter, device);
    addLine(page, inPx(g.fitment, scale), article.fitment, false, Qt::AlignCenter, device);
    addLine(page, inPx(g.code, scale), article.code, false, Qt::AlignCenter, device);

    // Modules of whole device dots where the device is coarse enough for it to matter: a bar of
    // 2.4 dots prints as 2 or 3, and uneven bars are what scanners trip over.
    const BarcodeSymbol& s = placed.symbol;
    double module = placed.moduleMm * scale;
    // On a 203 dpi printer the scale is about 8 px/mm, so a 0.3mm module of 2.4 dots becomes 2.
    // Modules under one dot, and devices of 24 px/mm or more, keep the fractional width.
    if (module >= 1 && scale < 24) module = std::floor(module);
    const QRectF area = inPx(g.barcode, scale);
    const double symbolWidth = s.widthModules * module;
    // One-dimensional bars take the whole band's height. A two-dimensional symbol takes
    // heightModules modules and is centred vertically like the width.
    const double symbolHeight = s.twoDimensional ? s.heightModules * module : area.height();
    // Rounding puts the symbol's origin on a whole pixel, so whole-dot modules are drawn from a
    // whole-dot start.
    const double left = std::round(area.left() + (area.width() - symbolWidth) / 2);
    const double top = std::round(area.top() + (area.height() - symbolHeight) / 2);
    for (const QRectF& bar : s.bars) {
        // Bars are given in module units, so each one is scaled by module and moved to the
        // symbol's origin.
        if (s.twoDimensional)
            page.filled.emplace_back(left + bar.x() * module, top + bar.y() * module, bar.width() * module,
                                     bar.height() * module);
        else
            page.filled.emplace_back(left + bar.x() * module, top, bar.width() * module, symbolHeight);
    }
    return page;
}

void setLabelPage(QPrinter* printer, const LabelRun& run) {
    setExactPage(printer, run.sizeMm,
                 QStringLiteral("标签 %1×%2mm").arg(run.sizeMm.width()).arg(run.sizeMm.height()));
}

void printLabels(const LabelRun& run, QPrinter* printer) {
    setLabelPage(printer, run);
    QPainter painter(printer);
    // articleOfPage also returns the index, which picks the matching entry in symbols for this
    // article.
    for (int p = 0; p < run.pageCount(); ++p) {
        // A new page is started before every label except the first, so there is one label per
        // sheet and no blank sheet at the end.
        if (p > 0) printer->newPage();
        int index = 0;
        const LabelArticle& a = run.articleOfPage(p, &index);
        paintPage(painter, labelPage(a, run.symbols[index], run.sizeMm, run.shopName, printer));
    }
}

}  // namespace tarvento
