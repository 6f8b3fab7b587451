#pragma once
// The shop's paper: label size and symbol, the delivery note's paper, the ticket roll and printer.
// Kept in tarvento.ini beside the other settings, written through saveSettings; the shop settings
// screen shows and changes them by the keys and choices below. Logic (no widgets).

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

#include "shell/settings_file.h"

namespace tarvento {

// Their keys in tarvento.ini. Stored files rely on these names and on the values they hold.
inline const QString kLabelSizeKey = QStringLiteral("biaoqian/chicun");
inline const QString kLabelWidthKey = QStringLiteral("biaoqian/kuan");
inline const QString kLabelHeightKey = QStringLiteral("biaoqian/gao");
inline const QString kLabelSymbolKey = QStringLiteral("biaoqian/tiaoma");
inline const QString kNotePaperKey = QStringLiteral("songhuodan/zhizhang");
inline const QString kTicketRollKey = QStringLiteral("xiaopiao/zhikuan");
inline const QString kPrintAfterSaleKey = QStringLiteral("xiaopiao/meibi_dayin");
inline const QString kTicketPrinterKey = QStringLiteral("xiaopiao/dayinji");
inline const QString kTicketSeatKey = QStringLiteral("xiaopiao/zhanwei");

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
// As tarvento.ini holds them: "40x30", "50x30", "60x40", "custom"; "code128", "qr".
QString storedLabelSize(LabelSizeKind size);
QString storedLabelSymbol(LabelSymbol symbol);
std::vector<SettingChoice> labelSizeChoices();    // captions "40×30mm" ... "自定义"
std::vector<SettingChoice> labelSymbolChoices();  // "Code 128", "QR 二维码"

// The delivery note's paper: A4, or the pin-feed forms of a dot-matrix printer, 241 mm (9.5") wide
// and 11" long, or a half or a third of that.
enum class NotePaper { A4, Form241x140, Form241x93, Form241x280 };
inline constexpr NotePaper kNotePapers[] = {NotePaper::A4, NotePaper::Form241x140, NotePaper::Form241x93,
                                            NotePaper::Form241x280};
inline constexpr NotePaper kNotePaperDefault = NotePaper::A4;
QString notePaperName(NotePaper paper);  // "A4", "241×140 二等分", "241×93 三等分", "241×280 整张"
QString storedNotePaper(NotePaper paper);  // "A4", "241x140", "241x93", "241x280"
QSizeF notePaperSizeMm(NotePaper paper);
std::vector<SettingChoice> notePaperChoices();  // captioned by notePaperName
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
std::vector<SettingChoice> ticketRollChoices();  // 58 "58 mm", 80 "80 mm"

}  // namespace tarvento
