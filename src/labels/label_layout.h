#pragma once
// What goes where on a shelf label, in millimetres: the shop's name (small), the part's name, its
// fitment, the barcode and the code in plain characters under it; and whether a code's barcode fits
// the label at a size a scanner reads. Logic.

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

#include "labels/barcode.h"

namespace tarvento {

struct LabelArticle {
    QString code;
    QString name;
    QString fitment;  // 车型
    int copies = 1;
};

struct LabelGeometry {
    QRectF shop, name, fitment, barcode, code;  // millimetres from the label's top left
};
LabelGeometry labelGeometry(const QSizeF& labelMm);

// The narrowest bar a label printer of 203 dpi draws evenly (two dots) and a scanner reads.
inline constexpr double kMinModuleMm = 0.25;

struct PlacedSymbol {
    BarcodeSymbol symbol;
    Symbology symbology = Symbology::Code128;
    double moduleMm = 0;  // the width of one module on the label
    QString error;        // why this code gets no label; empty when it fits
};

// The code's symbol on this label: refused when the symbol cannot hold the code or its narrowest
// bar would come out under kMinModuleMm.
PlacedSymbol placeSymbol(const QString& code, LabelSymbol choice, const QSizeF& labelMm);

// Whether a label of this size has room for its lines and a barcode ("" when it has).
QString labelSizeRefusal(const QSizeF& labelMm);

}  // namespace tarvento
