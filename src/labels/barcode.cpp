/*
 * Turns a code text into a barcode through libzint. symbologyFor upgrades a Code 128 choice to
 * EAN-13 when the code is a valid EAN-13. encodeBarcode checks the text, sets zint's symbology,
 * quiet margins and input mode, then encodes and renders to vector form. It converts zint's
 * rectangles into boxes measured in modules, shifted so the symbol starts at (0, 0). Failures come
 * back as text in BarcodeSymbol::error and no state is kept between calls.
 */
#include "labels/barcode.h"

#include <zint.h>

#include <QByteArray>
#include <algorithm>
#include <memory>

namespace tarvento {

namespace {

// zint's vector output measures two units to a module.
constexpr double kUnitsPerModule = 2.0;

// Only the characters from space through '~' (codes 32 to 126) pass; an empty code passes
// vacuously, so callers check emptiness first.
bool printableAscii(const QString& code) {
    return std::all_of(code.begin(), code.end(),
                       [](QChar c) { return c.unicode() >= 32 && c.unicode() < 127; });
}

}  // namespace

// Code128 falls through to the default.
QString symbologyName(Symbology s) {
    switch (s) {
        case Symbology::Ean13:
            return QStringLiteral("EAN-13");
        case Symbology::Qr:
            return QStringLiteral("QR");
        default:
            return QStringLiteral("Code 128");
    }
}

bool isEan13(const QString& code) {
    if (code.size() != 13) return false;
    int sum = 0;
    for (int i = 0; i < 13; ++i) {
        // isDigit alone would also accept digits of other scripts, whose code points lie above
        // '9', so only ASCII 0 to 9 are let through.
        if (!code[i].isDigit() || code[i].unicode() > '9') return false;
        // The first twelve digits are weighted 1, 3, 1, 3 and so on. For "1234567890128" the sum
        // is 92.
        if (i < 12) sum += code[i].digitValue() * (i % 2 ? 3 : 1);
    }
    // The outer % 10 turns a result of 10 into 0 when the sum is a multiple of 10. For a sum of 92
    // the check digit is (10 - 2) % 10 = 8, matching the final 8.
    return (10 - sum % 10) % 10 == code[12].digitValue();
}

Symbology symbologyFor(const QString& code, LabelSymbol choice) {
    if (choice == LabelSymbol::Qr) return Symbology::Qr;
    return isEan13(code) ? Symbology::Ean13 : Symbology::Code128;
}

BarcodeSymbol encodeBarcode(const QString& code, Symbology symbology) {
    BarcodeSymbol out;
    // An empty code is refused before zint is touched.
    if (code.isEmpty()) {
        out.error = QStringLiteral("编码是空的");
        return out;
    }
    // QR is exempt here because it can carry any text through the UTF-8 ECI set below.
    if (symbology != Symbology::Qr && !printableAscii(code)) {
        out.error = QStringLiteral("含有 %1 条码不能表示的字符（只能用字母、数字和常用符号）")
                        .arg(symbologyName(symbology));
        return out;
    }
    // ZBarcode_Delete releases the symbol on every return path, including the error returns.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    switch (symbology) {
        case Symbology::Code128:
            symbol->symbology = BARCODE_CODE128;
            out.quietLeft = out.quietRight = 10;
            break;
        case Symbology::Ean13:
            symbol->symbology = BARCODE_EANX;
            out.quietLeft = 11;
            out.quietRight = 7;
            break;
        case Symbology::Qr:
            symbol->symbology = BARCODE_QRCODE;
            out.quietLeft = out.quietRight = 4;
            out.twoDimensional = true;
            if (!printableAscii(code)) symbol->eci = 26;  // UTF-8, so the reader gets the text back
            break;
    }
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;  // the label prints the code itself, in its own font
    const QByteArray bytes = code.toUtf8();
    int status = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                 static_cast<int>(bytes.size()));
    // Rendering only runs when encoding produced no error; zint warnings, which are below
    // ZINT_ERROR, still go on to render.
    if (status < ZINT_ERROR) status = ZBarcode_Buffer_Vector(symbol.get(), 0);
    // A too-long code gets its own message; any other error quotes zint's errtxt.
    if (status >= ZINT_ERROR) {
        const QString why = QString::fromUtf8(symbol->errtxt);
        out.error = status == ZINT_ERROR_TOO_LONG
                        ? QStringLiteral("太长，%1 条码容纳不下").arg(symbologyName(symbology))
                        : QStringLiteral("不能印成 %1 条码（%2）").arg(symbologyName(symbology), why);
        return out;
    }
    // zint places an EAN-13 after room for its leading digit; the symbol starts at its first bar.
    double left = 1e9, top = 1e9;
    for (zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
        left = std::min<double>(left, r->x);
        top = std::min<double>(top, r->y);
    }
    for (zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        out.bars.emplace_back((r->x - left) / kUnitsPerModule, (r->y - top) / kUnitsPerModule,
                              r->width / kUnitsPerModule, r->height / kUnitsPerModule);
    // widthModules is the symbol's width in modules as zint reports it.
    out.widthModules = symbol->width;
    // A 1D symbol is one module tall, so each bar is flattened to y 0 and height 1, and the label
    // stretches it to the height it gives.
    out.heightModules = out.twoDimensional ? symbol->rows : 1;
    if (!out.twoDimensional)
        for (QRectF& bar : out.bars) bar = QRectF(bar.x(), 0, bar.width(), 1);
    return out;
}

}  // namespace tarvento
