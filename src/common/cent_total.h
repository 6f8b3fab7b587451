#pragma once
// Totals kept as the exact sum of their lines in whole cents. Each line counts as its number text
// shows it (15 significant digits), rounded to the cent half away from zero, as a person rounds the
// decimal written on paper; the lines' cents then add up exactly, so a total always equals the sum of
// the lines it stands under, whatever their number and size.

#include <QString>

namespace tarvento {

using Cents = __int128;  // wider than any book: a sum of lines that each fit 15 digits cannot overflow

// A value in cents: its 15-significant-digit decimal rounded half away from zero at the cent.
// A value that is no finite number counts as 0, as its number text reads.
Cents centsOf(double value);

// Cents as a number: whole yuan with no decimals, else up to two decimals without trailing zeros
// (1250, 310.5, -12.25, 5871279.07), the general form the lists show their numbers in.
QString centsText(Cents cents);

class CentTotal {
public:
    void add(double line) { cents_ += centsOf(line); }
    void addCents(Cents cents) { cents_ += cents; }
    Cents cents() const { return cents_; }
    QString text() const { return centsText(cents_); }

private:
    Cents cents_ = 0;
};

}  // namespace tarvento
