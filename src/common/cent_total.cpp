#include "common/cent_total.h"

#include <charconv>
#include <cmath>

namespace tarvento {

Cents centsOf(double value) {
    if (value == 0 || !std::isfinite(value)) return 0;
    // "d.dddddddddddddde±x": the 15 significant digits the number text shows, and their exponent.
    char text[40];
    const auto written =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 14);
    const char* p = text;
    Cents digits = 0;
    for (; p != written.ptr && *p != 'e'; ++p)
        if (*p != '.') digits = digits * 10 + (*p - '0');
    int exponent = 0;
    if (p != written.ptr) {
        ++p;
        if (*p == '+') ++p;
        std::from_chars(p, written.ptr, exponent);
    }
    // The value is digits x 10^(exponent - 14); in cents, digits x 10^(exponent - 12).
    const int shift = exponent - 12;
    Cents cents = 0;
    if (shift >= 0) {
        if (shift > 22) return 0;  // beyond any number a book holds in 15 digits; counts as nothing
        cents = digits;
        for (int i = 0; i < shift; ++i) cents *= 10;
    } else if (shift > -17) {
        Cents unit = 1;
        for (int i = 0; i < -shift; ++i) unit *= 10;
        cents = digits / unit;
        if ((digits % unit) * 2 >= unit) ++cents;  // half away from zero
    }                                              // else below half a cent: 0
    return value < 0 ? -cents : cents;
}

QString centsText(Cents cents) {
    const bool negative = cents < 0;
    if (negative) cents = -cents;
    char digits[48];
    int n = 0;
    Cents whole = cents / 100;
    do {
        digits[n++] = char('0' + int(whole % 10));
        whole /= 10;
    } while (whole > 0);
    QString text;
    text.reserve(n + 4);
    if (negative) text += u'-';
    while (n > 0) text += QLatin1Char(digits[--n]);
    const int hundredths = int(cents % 100);
    if (hundredths != 0) {
        text += u'.';
        text += QLatin1Char(char('0' + hundredths / 10));
        if (hundredths % 10 != 0) text += QLatin1Char(char('0' + hundredths % 10));
    }
    return text;
}

}  // namespace tarvento
