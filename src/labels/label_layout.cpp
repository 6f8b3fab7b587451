/*
 * Computes label layout in millimetres. labelGeometry stacks the shop, name and fitment bands from
 * the top, pins the code line to the bottom and gives the barcode the height in between.
 * labelSizeRefusal and placeSymbol both work from that geometry, so a size or a code is refused
 * before anything is printed.
 */
#include "labels/label_layout.h"

#include <algorithm>

namespace tarvento {

namespace {

// A band's height is a fixed share of the label's height, held between a floor and a ceiling in
// millimetres.
double share(double height, double part, double low, double high) {
    return std::clamp(height * part, low, high);
}

constexpr double kMinBarcodeMm = 6;

}  // namespace

LabelGeometry labelGeometry(const QSizeF& mm) {
    // The margin is 4% of the shorter side, but at least 1.5mm: a 50×30 label gets max(1.5, 1.2) =
    // 1.5.
    const double margin = std::max(1.5, 0.04 * std::min(mm.width(), mm.height()));
    const double width = mm.width() - 2 * margin;
    const double shop = share(mm.height(), 0.09, 2.2, 3.5);
    const double name = share(mm.height(), 0.13, 3.0, 5.5);
    const double fitment = share(mm.height(), 0.10, 2.4, 4.0);
    const double code = share(mm.height(), 0.10, 2.4, 4.0);
    LabelGeometry g;
    double y = margin;
    g.shop = QRectF(margin, y, width, shop);
    y += shop;
    g.name = QRectF(margin, y, width, name);
    y += name;
    g.fitment = QRectF(margin, y, width, fitment);
    y += fitment;
    // For 50×30, the bands of 2.7, 3.9 and 3.0 bring y to 11.1, and the code line takes 3.0. That
    // leaves 30 − 1.5 − 3 − 11.1 = 14.4, or 14.0mm of bars after the 0.4 gap, clamped at zero for
    // very short labels.
    const double barcodeHeight = mm.height() - margin - code - y;
    g.barcode = QRectF(margin, y + 0.4, width, std::max(0.0, barcodeHeight - 0.4));
    g.code = QRectF(margin, mm.height() - margin - code, width, code);
    return g;
}

QString labelSizeRefusal(const QSizeF& mm) {
    if (mm.width() < kLabelMinMm || mm.height() < kLabelMinMm || mm.width() > kLabelMaxMm ||
        mm.height() > kLabelMaxMm)
        return QStringLiteral("标签的宽和高要在 %1 到 %2 毫米之间。").arg(kLabelMinMm).arg(kLabelMaxMm);
    // A size inside the allowed range can still be refused, because the barcode band must keep at
    // least 6mm.
    if (labelGeometry(mm).barcode.height() < kMinBarcodeMm)
        return QStringLiteral("标签太矮，放不下文字和条码。");
    return {};
}

PlacedSymbol placeSymbol(const QString& code, LabelSymbol choice, const QSizeF& labelMm) {
    PlacedSymbol placed;
    placed.symbology = symbologyFor(code, choice);
    placed.symbol = encodeBarcode(code, placed.symbology);
    if (!placed.symbol.error.isEmpty()) {
        placed.error = placed.symbol.error;
        return placed;
    }
    const QRectF area = labelGeometry(labelMm).barcode;
    const BarcodeSymbol& s = placed.symbol;
    // The quiet zones count in the width, so the bars and both margins fill the band. A
    // two-dimensional symbol is also limited by the band's height, with the left and right quiet
    // zones added to its height in modules.
    const double acrossModules = s.widthModules + s.quietLeft + s.quietRight;
    placed.moduleMm = area.width() / acrossModules;
    if (s.twoDimensional)
        placed.moduleMm =
            std::min(placed.moduleMm, area.height() / (s.heightModules + s.quietLeft + s.quietRight));
    // The error text is what labelRun lists as the reason for refusing this code.
    if (placed.moduleMm < kMinModuleMm)
        placed.error = QStringLiteral("太长，%1 条码在 %2×%3 毫米的标签上印出来扫不出")
                           .arg(symbologyName(placed.symbology))
                           .arg(labelMm.width())
                           .arg(labelMm.height());
    return placed;
}

}  // namespace tarvento
