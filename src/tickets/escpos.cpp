/*
 * Turns ticket rows into the byte stream of an ESC/POS receipt printer. It sends a reset and the
 * Chinese mode first. Each row then gets an alignment and a bold command, followed by its text cut
 * to the roll's columns and converted to GB18030. The stream ends by resetting both styles,
 * feeding and cutting. Counting and cutting both use wide(), so a row never needs more columns
 * than escPosColumns gives for the roll.
 */
#include "tickets/escpos.h"

#include <unicode/ucnv.h>

#include <memory>

namespace tarvento {

namespace {

const char kInit[] = {0x1B, '@'};
const char kChineseMode[] = {0x1C, '&'};
// The value sent after ESC a: 1 centres heading and centred rows, 2 right-aligns right and bold
// rows, 0 left-aligns the rest, the same as alignmentOf on the painted page.
char alignment(TicketRow::Kind kind) {
    switch (kind) {
        case TicketRow::Heading:
        case TicketRow::Centred:
            return 1;
        case TicketRow::Right:
        case TicketRow::Bold:
            return 2;
        default:
            return 0;
    }
}

// Characters in these ranges, and surrogates, take two columns; all others take one.
bool wide(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3) ||
           (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60) ||
           (u >= 0xFFE0 && u <= 0xFFE6) || c.isSurrogate();
}

// The text cut to the columns, so a long name takes one line and never wraps into the next row.
QString cutToColumns(const QString& text, int columns) {
    // Example: 32 columns and 20 Chinese characters. The 17th would bring the count to 34, so only
    // the first 16 are kept.
    int used = 0;
    for (int i = 0; i < text.size(); ++i) {
        const int w = wide(text[i]) ? 2 : 1;
        if (used + w > columns) return text.left(i);
        used += w;
    }
    return text;
}

}  // namespace

int escPosColumns(int rollMm) {
    return rollMm >= 80 ? 48 : 32;
}

int displayColumns(const QString& text) {
    int columns = 0;
    for (QChar c : text) columns += wide(c) ? 2 : 1;
    return columns;
}

QByteArray gb18030(const QString& text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, void (*)(UConverter*)> converter(ucnv_open("GB18030", &status), ucnv_close);
    if (U_FAILURE(status)) return text.toLatin1();
    // GB18030 writes a character in at most four bytes, so four per UTF-16 unit is room enough;
    // the buffer is cut to the converted length below. An ICU failure at either step falls back to
    // Latin-1.
    QByteArray out(text.size() * 4 + 4, Qt::Uninitialized);
    const int32_t length = ucnv_fromUChars(converter.get(), out.data(), static_cast<int32_t>(out.size()),
                                           reinterpret_cast<const UChar*>(text.utf16()),
                                           static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return text.toLatin1();
    out.truncate(length);
    return out;
}

QByteArray escPosTicket(const std::vector<TicketRow>& rows, int rollMm) {
    const int columns = escPosColumns(rollMm);
    QByteArray out(kInit, sizeof kInit);
    out.append(kChineseMode, sizeof kChineseMode);
    // Alignment and bold are set again on every row, so one row's style never carries into the
    // next.
    for (const TicketRow& row : rows) {
        out.append(
               "\x1B"
               "a")
            .append(alignment(row.kind));
        const bool bold = row.kind == TicketRow::Heading || row.kind == TicketRow::Bold;
        out.append(
               "\x1B"
               "E")
            .append(char(bold ? 1 : 0));
        // A rule is a full line of dashes, 48 of them on an 80 mm roll.
        const QString text =
            row.kind == TicketRow::Rule ? QString(columns, u'-') : cutToColumns(row.text, columns);
        out.append(gb18030(text)).append('\n');
    }
    // Both styles are reset after the last row, so what follows prints left-aligned and plain.
    out.append(
           "\x1B"
           "E")
        .append(char(0));
    out.append(
           "\x1B"
           "a")
        .append(char(0));
    out.append(
           "\x1B"
           "d")
        .append(char(4));  // feed past the cutter
    out.append(
           "\x1D"
           "V")
        .append(char(66))
        .append(char(0));  // partial cut
    return out;
}

}  // namespace tarvento
