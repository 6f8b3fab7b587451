#pragma once
// The value a number takes once written as number text and read back (15 significant digits), as
// the report totals carry it from row to row. The same as leadingNumber(numberText(v)), without
// making a text: over half a million sold lines the texts cost more than the rest of the pass.

#include <charconv>
#include <cmath>

namespace tarvento::reports {

inline double shownValue(double value) {
    if (value == 0 || !std::isfinite(value)) return 0;  // numberText writes "0" for these
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    double shown = 0;
    std::from_chars(digits, written.ptr, shown);
    return shown;
}

}  // namespace tarvento::reports
