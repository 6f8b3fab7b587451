#pragma once
// The shop's paper: label size and symbol, the delivery note's paper, the ticket roll and printer.
// Kept in tarvento.ini beside the other settings; read and written only here, so a settings screen
// can show and change them through these functions. Logic (no widgets).

#include <QSizeF>
#include <QString>
#include <QStringList>

namespace tarvento {

// Label sizes: the three usual die-cut labels and the shop's own size.
enum class LabelSizeKind { S40x30, S50x30, S60x40, Custom };
// Code 128 (or EAN-13 for a code that is a valid EAN-13), or a QR code.
enum class LabelSymbol { Code128, Qr };

struct LabelChoice {
    LabelSizeKind size = LabelSizeKind::S40x30;
    QSizeF customMm{40, 30};  // width × height of the custom size
    LabelSymbol symbol = LabelSymbol::Code128;
    QSizeF sizeMm() const;
};

// The smallest and largest label the layout serves (a label printer's usual range).
inline constexpr double kLabelMinMm = 20;
inline constexpr double kLabelMaxMm = 150;

LabelChoice labelChoice();
void setLabelChoice(const LabelChoice& choice);

// The delivery note's paper: A4, or the pin-feed forms of a dot-matrix printer, 241 mm (9.5") wide
// and 11" long, or a half or a third of that.
enum class NotePaper { A4, Form241x140, Form241x93, Form241x280 };
inline constexpr NotePaper kNotePapers[] = {NotePaper::A4, NotePaper::Form241x140, NotePaper::Form241x93,
                                            NotePaper::Form241x280};
QString notePaperName(NotePaper paper);  // "A4", "241×140 二等分", "241×93 三等分", "241×280 整张"
QSizeF notePaperSizeMm(NotePaper paper);
NotePaper notePaper();
void setNotePaper(NotePaper paper);

// Sale tickets: the roll's width, whether every committed sale prints one, the printer last picked
// (empty: the system's default), and the seat's name on the ticket (empty: the PC's name).
struct TicketChoice {
    int rollMm = 58;  // 58 or 80
    bool printAfterSale = false;
    QString printer;
    QString seat;
};
TicketChoice ticketChoice();
void setTicketChoice(const TicketChoice& choice);

}  // namespace tarvento
