#include "common/numbers.h"

#include <QLocale>
#include <cfenv>
#include <cmath>
#include <limits>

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

long double roundHalfEven(long double value) {
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    long double r = std::nearbyintl(value);
    std::fesetround(old);
    return r;
}

void WholeTotal::add(double amount) { total_ = roundHalfEven(total_ + static_cast<long double>(amount)); }

qint64 WholeTotal::value() const {
    constexpr long double kMax = 9223372036854775807.0L;
    if (total_ >= kMax) return std::numeric_limits<qint64>::max();
    if (total_ <= -kMax) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(total_);
}

QString WholeTotal::text() const {
    if (std::fabs(total_) < 9.2e18L) return QString::number(value());
    return numberText(static_cast<double>(total_));
}

QDate dateFromText(const QString& text) {
    QDate d = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) d = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-M-d"));
    return d;
}

QString dateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

std::optional<qint64> daysBetween(const QString& from, const QString& to) {
    QDate a = dateFromText(from), b = dateFromText(to);
    if (!a.isValid() || !b.isValid()) return std::nullopt;
    return a.daysTo(b);
}

QString todayText() { return dateText(today()); }

}  // namespace tarvento
