#pragma once
// What a barcode scanner adds around a code. A scanner is a keyboard that types the code and Enter,
// often with a prefix or suffix of its own: control characters (STX, ETX, CR, LF) or a Tab. None of
// them can be typed into a box by its keys, so text arriving any other way loses them too.

#include <QString>

namespace tarvento {

// The text without its control and format characters (Tab, CR, LF, STX, ETX, zero-width marks).
QString withoutScannerNoise(const QString& text);

}  // namespace tarvento
