#include "common/numbers.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "common/seams.h"

namespace tarvento {

double leadingNumber(const QString& text) {
    const int n = text.size();
    int i = 0;
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    const int start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    int digits = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i, ++digits;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0;
    int end = i;
    // An exponent counts only when digits follow it ("1e5", not "1e").
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        int j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) ++j;
        int expDigits = 0;
        while (j < n && text[j].unicode() >= '0' && text[j].unicode() <= '9') ++j, ++expDigits;
        if (expDigits > 0) end = j;
    }
    bool ok = false;
    double v = text.mid(start, end - start).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return 0;
    return v;
}

double leadingNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Float:
        case QMetaType::ULongLong:
        case QMetaType::UInt:
            return value.toDouble();
        default:
            return value.isNull() ? 0 : leadingNumber(value.toString());
    }
}

namespace {

// The parts of a text's leading decimal number, before it becomes a double.
struct DecimalParts {
    bool negative = false;
    bool notFinite = false;  // "inf", "nan": what a double conversion would make infinite or unknown
    QString digits;          // integer and fraction digits together
    qint64 pointAt = 0;      // digits before the decimal point, the exponent taken in
    double value = 0;
};

DecimalParts leadingDecimal(const QString& text) {
    DecimalParts parts;
    const int n = text.size();
    int i = 0;
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) parts.negative = text[i++] == u'-';
    const QString rest = text.mid(i, 3).toLower();
    if (rest == QLatin1String("inf") || rest == QLatin1String("nan")) {
        parts.notFinite = true;
        return parts;
    }
    auto isDigit = [&](int k) { return k < n && text[k].unicode() >= '0' && text[k].unicode() <= '9'; };
    while (isDigit(i)) parts.digits += text[i++];
    parts.pointAt = parts.digits.size();
    if (i < n && text[i] == u'.') {
        ++i;
        while (isDigit(i)) parts.digits += text[i++];
    }
    if (parts.digits.isEmpty()) return parts;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        int j = i + 1;
        bool minusExponent = false;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) minusExponent = text[j++] == u'-';
        qint64 exponent = 0;
        bool any = false;
        while (isDigit(j)) {
            exponent = std::min<qint64>(exponent * 10 + (text[j++].unicode() - '0'), 1000000);
            any = true;
        }
        if (any) parts.pointAt += minusExponent ? -exponent : exponent;
    }
    // The value as the books read it; a text too large for a double reads as infinite here.
    const QString written =
        QStringLiteral("0.") + parts.digits + QStringLiteral("e") + QString::number(parts.pointAt);
    parts.value = written.toDouble();
    if (!std::isfinite(parts.value)) parts.notFinite = true;
    return parts;
}

// Digits needed to write the number out in full: from its first non-zero digit down to the units,
// or to its last non-zero decimal when that lies further down.
qint64 significantDigits(const DecimalParts& parts) {
    qsizetype first = 0;
    while (first < parts.digits.size() && parts.digits[first] == u'0') ++first;
    if (first == parts.digits.size()) return 0;
    qsizetype last = parts.digits.size() - 1;
    while (parts.digits[last] == u'0') --last;
    const qint64 highestPlace = parts.pointAt - 1 - first;
    const qint64 lowestPlace = std::min<qint64>(parts.pointAt - 1 - last, 0);
    return highestPlace - lowestPlace + 1;
}

}  // namespace

bool bookableNumber(const QString& text, MinusSign minus) {
    const DecimalParts parts = leadingDecimal(text);
    if (parts.notFinite) return false;
    const qint64 digits = significantDigits(parts);
    if (digits > 15) return false;
    if (digits > 0 && parts.value == 0) return false;  // too small for a double: it would read as 0
    return minus == MinusSign::Allowed || !parts.negative || digits == 0;
}

bool bookableNumber(double value, MinusSign minus) {
    return std::isfinite(value) && bookableNumber(numberText(value), minus);
}

bool wholeAboveZero(const QString& text) {
    if (!bookableNumber(text)) return false;
    const double value = leadingNumber(text);
    return value > 0 && value == std::floor(value);
}

QString numberText(double value) {
    if (value == 0 || !std::isfinite(value)) return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

QString twoDecimalText(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0.00");
    // The shortest text that reads back as this value is what a person would have written:
    // 1.005 stays "1.005" here, where its binary value is a hair below it.
    QString written = QString::number(value, 'f', QLocale::FloatingPointShortest);
    bool negative = written.startsWith(u'-');
    if (negative) written.remove(0, 1);
    int point = written.indexOf(u'.');
    QString whole = point < 0 ? written : written.left(point);
    QString frac = point < 0 ? QString() : written.mid(point + 1);
    bool roundUp = frac.size() > 2 && frac[2] >= u'5';
    frac = (frac + QStringLiteral("00")).left(2);
    QString digits = whole + frac;  // value in hundredths, as decimal digits
    if (roundUp) {
        int k = digits.size() - 1;
        while (k >= 0 && digits[k] == u'9') digits[k--] = u'0';
        if (k >= 0)
            digits[k] = QChar(digits[k].unicode() + 1);
        else
            digits.prepend(u'1');
    }
    QString intPart = digits.left(digits.size() - 2);
    while (intPart.size() > 1 && intPart.startsWith(u'0')) intPart.remove(0, 1);
    if (intPart.isEmpty()) intPart = QStringLiteral("0");
    QString result = intPart + u'.' + digits.right(2);
    if (negative && result != QStringLiteral("0.00")) result.prepend(u'-');
    return result;
}

QDate dateFromText(const QString& text) {
    QDate d = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) d = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-M-d"));
    return d;
}

QString dateText(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<qint64> daysBetween(const QString& from, const QString& to) {
    QDate a = dateFromText(from), b = dateFromText(to);
    if (!a.isValid() || !b.isValid()) return std::nullopt;
    return a.daysTo(b);
}

QString todayText() {
    return dateText(today());
}

}  // namespace tarvento
