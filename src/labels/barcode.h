#pragma once
// Barcodes drawn to the standard by libzint: Code 128, EAN-13 and QR. A symbol comes back as the
// dark modules' boxes in module units, so a label can size it to whole printer dots. Logic.

#include <QRectF>
#include <QString>
#include <vector>

#include "paper/paper_settings.h"

namespace tarvento {

enum class Symbology { Code128, Ean13, Qr };

QString symbologyName(Symbology s);  // "Code 128", "EAN-13", "QR"

// Thirteen digits whose last is the EAN-13 check digit of the first twelve.
bool isEan13(const QString& code);

// What the label's choice prints for this code: EAN-13 for a valid EAN-13 under the Code 128
// choice (every retail scanner reads it), else the chosen symbol.
Symbology symbologyFor(const QString& code, LabelSymbol choice);

struct BarcodeSymbol {
    QString error;  // why the code cannot be drawn in this symbol; empty when it can
    double widthModules = 0;
    double heightModules = 0;              // rows for QR; 1D symbols take the height they are given
    std::vector<QRectF> bars;              // dark boxes, in modules, from (0, 0)
    double quietLeft = 0, quietRight = 0;  // the light margins the symbol needs, in modules
    bool twoDimensional = false;
};

// The code in that symbol. Code 128 takes printable ASCII only: a scanner types what it reads, and
// other characters do not come through a keyboard the same on every PC.
BarcodeSymbol encodeBarcode(const QString& code, Symbology symbology);

}  // namespace tarvento
