/*
 * Builds tables over held rows and decides each column's kind from its cell texts. isPlainNumber
 * and plainDate test one text each, and columnKinds applies them down every column; the CSV and
 * xlsx writers take their kinds from columnKinds. suggestedFileName makes a file name from a title
 * and a day.
 */
#include "export/export_table.h"

#include <memory>

namespace tarvento {

ExportTable ExportTable::fromRows(const QString& title, const QStringList& headers,
                                  std::vector<QStringList> rows) {
    // The rows sit in a shared pointer captured by the cell function, so copies of the table share
    // them and keep them alive.
    auto held = std::make_shared<std::vector<QStringList>>(std::move(rows));
    ExportTable t;
    t.title = title;
    t.headers = headers;
    t.rowCount = static_cast<int>(held->size());
    // QStringList::value gives an empty text for a column past the end of a short row.
    t.cell = [held](int row, int column) { return (*held)[row].value(column); };
    return t;
}

bool isPlainNumber(const QString& text, int* decimals) {
    const int n = static_cast<int>(text.size());
    int i = 0;
    if (i < n && text[i] == u'-') ++i;
    const int intStart = i;
    while (i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9') ++i;
    const int intDigits = i - intStart;
    if (intDigits == 0) return false;
    // 007 is a code, not the number 7; more than 15 digits is an identifier (a phone, a card).
    if (intDigits > 1 && text[intStart] == u'0') return false;
    int frac = 0;
    if (i < n && text[i] == u'.') {
        ++i;
        const int fracStart = i;
        while (i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9') ++i;
        frac = i - fracStart;
        if (frac == 0) return false;
    }
    // The 15-digit limit counts both sides of the point: "-0.50" passes with 2 decimals, while
    // "1.", ".5" and "+1" fail.
    if (i != n || intDigits + frac > 15) return false;
    if (decimals) *decimals = frac;
    return true;
}

QDate plainDate(const QString& text) {
    // Read by hand: Qt's date parser costs seconds over a list of half a million dates.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-') return QDate();
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            const char16_t ch = text[i].unicode();
            if (ch < u'0' || ch > u'9') return QDate();
            parts[p] = parts[p] * 10 + (ch - u'0');
        }
    }
    // Each part must be exactly four, two and two digits; QDate::isValid then rejects a month of
    // 13 or a day past the month's end.
    return QDate::isValid(parts[0], parts[1], parts[2]) ? QDate(parts[0], parts[1], parts[2]) : QDate();
}

std::vector<ExportKind> columnKinds(const ExportTable& table) {
    const int cols = table.columnCount();
    std::vector<bool> maybeNumber(cols, true), maybeDate(cols, true), filled(cols, false);
    for (int r = 0; r < table.rowCount; ++r) {
        bool open = false;
        for (int c = 0; c < cols; ++c) {
            // A column is skipped once both kinds are ruled out, and the row loop stops when no
            // column is left open.
            if (!maybeNumber[c] && !maybeDate[c]) continue;
            open = true;
            const QString text = table.cell(r, c);
            if (text.isEmpty()) continue;
            filled[c] = true;
            if (maybeNumber[c] && !isPlainNumber(text)) maybeNumber[c] = false;
            if (maybeDate[c] && !plainDate(text).isValid()) maybeDate[c] = false;
        }
        if (!open) break;  // every column is text already
    }
    std::vector<ExportKind> kinds(cols, ExportKind::Text);
    for (int c = 0; c < cols; ++c) {
        // A column with no filled cell stays Text. Number is checked first, though a date text
        // holds dashes after its digits and so never passes as a plain number.
        if (!filled[c]) continue;
        if (maybeNumber[c])
            kinds[c] = ExportKind::Number;
        else if (maybeDate[c])
            kinds[c] = ExportKind::Date;
    }
    return kinds;
}

QString suggestedFileName(const QString& title, const QDate& day, const QString& extension) {
    QString name = title.trimmed();
    for (QChar& ch : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(ch) || ch.unicode() < 32) ch = u'_';
    // Each forbidden or control character becomes an underscore, so the title "a/b" gives "a_b-"
    // followed by the day; an empty title falls back to a fixed name.
    if (name.isEmpty()) name = QStringLiteral("Tarvento");
    return name + u'-' + day.toString(QStringLiteral("yyyy-MM-dd")) + u'.' + extension;
}

}  // namespace tarvento
