#pragma once
// How the program reads, writes and totals numbers and dates. Every screen and report goes through
// these so a value reads the same everywhere.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace tarvento {

// The number at the start of a text: leading blanks skipped, the longest leading decimal number
// (sign, digits, one point, an exponent) taken, 0 when there is none. "12.50abc" -> 12.5, "abc" -> 0.
double leadingNumber(const QString& text);
// The same for a stored value: a number as it is, a text by its leading number, empty -> 0.
double leadingNumber(const QVariant& value);

// Whether a quantity, price or amount text can go into the books. Its leading number (as above) must
// be finite and must be written out in full with no more than the 15 significant digits the program
// shows (from the first non-zero digit to the units or the last non-zero decimal, so 1e20 needs 21);
// a negative value passes only where the box it comes from can hold a minus sign.
enum class MinusSign { Refused, Allowed };
bool bookableNumber(const QString& text, MinusSign minus = MinusSign::Refused);
// The same for a value read from the books (a stored text that was not finite reads as infinite).
bool bookableNumber(double value, MinusSign minus = MinusSign::Refused);
// A bookable number that is whole and above 0: a quantity from a digits-only box.
bool wholeAboveZero(const QString& text);

// General form: up to 15 significant digits, no grouping, no trailing zeros, "." as the point.
QString numberText(double value);

// Exactly two decimals, rounded half away from zero on the decimal a person would write down
// (1.005 -> "1.01", 2.675 -> "2.68", -0.125 -> "-0.13").
QString twoDecimalText(double value);

// Whole days from the first date to the second (negative when the second comes first); an
// unreadable date gives std::nullopt.
std::optional<qint64> daysBetween(const QString& from, const QString& to);

// A "yyyy-mm-dd" text as a date (invalid when it is not one).
QDate dateFromText(const QString& text);
QString dateText(const QDate& date);

// Today, from the Clock seam, as "yyyy-mm-dd".
QString todayText();

}  // namespace tarvento
