/*
 * Maps the paper choices kept in the settings (label size and symbol, delivery-note paper, ticket
 * roll) to and from their stored keys, captions and sizes in millimetres. Two tables pair each
 * enum value with its key, caption and size; a lookup by enum falls back to the table's first row,
 * and a reader falls back to a default when the stored key matches nothing. Each reader builds its
 * choice from readSetting, and each setter writes all of its keys in one saveSettings call.
 */
#include "paper/paper_settings.h"

namespace tarvento {

namespace {

struct SizeName {
    LabelSizeKind kind;
    const char* key;
    const char* caption;
    QSizeF mm;
};
// Keys are what the settings store, and captions are what the choice lists show; labelSizeChoices
// lists them in this order.
const SizeName kLabelSizes[] = {{LabelSizeKind::S40x30, "40x30", "40×30mm", {40, 30}},
                                {LabelSizeKind::S50x30, "50x30", "50×30mm", {50, 30}},
                                {LabelSizeKind::S60x40, "60x40", "60×40mm", {60, 40}},
                                {LabelSizeKind::Custom, "custom", "自定义", {40, 30}}};

const SizeName& sizeEntry(LabelSizeKind kind) {
    for (const SizeName& s : kLabelSizes)
        if (s.kind == kind) return s;
    // A kind missing from the table reads as the first row, 40x30.
    return kLabelSizes[0];
}

struct PaperName {
    NotePaper paper;
    const char* key;
    const char* name;
    QSizeF mm;
};
// Continuous forms are cut in inches: 9.5" wide, 11" long whole, halved and in thirds. Their
// millimetre names are rounded; a page of 93 mm on a 93.13 mm form would creep 0.13 mm a form and
// stand a line off after a box of them, so the pages take the forms' true lengths.
constexpr double kMmPerInch = 25.4;
// 9.5 × 25.4 = 241.3 mm; the lengths come to 139.7 mm halved and 279.4 mm whole.
constexpr double kFormWidthMm = 9.5 * kMmPerInch;
const PaperName kPapers[] = {
    {NotePaper::A4, "A4", "A4", {210, 297}},
    {NotePaper::Form241x140, "241x140", "241×140 二等分", {kFormWidthMm, 5.5 * kMmPerInch}},
    {NotePaper::Form241x93, "241x93", "241×93 三等分", {kFormWidthMm, 11.0 / 3 * kMmPerInch}},
    {NotePaper::Form241x280, "241x280", "241×280 整张", {kFormWidthMm, 11 * kMmPerInch}}};

const PaperName& paperEntry(NotePaper paper) {
    for (const PaperName& p : kPapers)
        if (p.paper == paper) return p;
    return kPapers[0];
}

double clampedMm(const QVariant& v, double fallback) {
    bool ok = false;
    const double mm = v.toDouble(&ok);
    // A non-number, or a value outside kLabelMinMm to kLabelMaxMm, keeps the fallback, which is
    // the choice's default width or height.
    return ok && mm >= kLabelMinMm && mm <= kLabelMaxMm ? mm : fallback;
}

}  // namespace

QSizeF LabelChoice::sizeMm() const {
    return size == LabelSizeKind::Custom ? customMm : sizeEntry(size).mm;
}

QString storedLabelSize(LabelSizeKind size) {
    return QString::fromLatin1(sizeEntry(size).key);
}
QString storedLabelSymbol(LabelSymbol symbol) {
    return symbol == LabelSymbol::Qr ? QStringLiteral("qr") : QStringLiteral("code128");
}

std::vector<SettingChoice> labelSizeChoices() {
    std::vector<SettingChoice> choices;
    for (const SizeName& s : kLabelSizes)
        choices.push_back({QString::fromLatin1(s.key), QString::fromUtf8(s.caption)});
    return choices;
}
std::vector<SettingChoice> labelSymbolChoices() {
    return {{storedLabelSymbol(LabelSymbol::Code128), QStringLiteral("Code 128")},
            {storedLabelSymbol(LabelSymbol::Qr), QStringLiteral("QR 二维码")}};
}

LabelChoice labelChoice() {
    LabelChoice c;
    const QString size = readSetting(kLabelSizeKey).toString();
    // With no match, the default size stays; the keys are distinct, so at most one row matches.
    for (const SizeName& n : kLabelSizes)
        if (size == QLatin1String(n.key)) c.size = n.kind;
    // The custom sizes are read even when a fixed size is chosen, and setLabelChoice always saves
    // them, so going back to custom finds the old values.
    c.customMm = {clampedMm(readSetting(kLabelWidthKey), c.customMm.width()),
                  clampedMm(readSetting(kLabelHeightKey), c.customMm.height())};
    // Any stored symbol other than "qr", including none, reads as Code 128.
    if (readSetting(kLabelSymbolKey).toString() == storedLabelSymbol(LabelSymbol::Qr))
        c.symbol = LabelSymbol::Qr;
    return c;
}

void setLabelChoice(const LabelChoice& c) {
    saveSettings([&](QSettings& s) {
        s.setValue(kLabelSizeKey, storedLabelSize(c.size));
        s.setValue(kLabelWidthKey, c.customMm.width());
        s.setValue(kLabelHeightKey, c.customMm.height());
        s.setValue(kLabelSymbolKey, storedLabelSymbol(c.symbol));
    });
}

QString notePaperName(NotePaper paper) {
    return QString::fromUtf8(paperEntry(paper).name);
}
QString storedNotePaper(NotePaper paper) {
    return QString::fromLatin1(paperEntry(paper).key);
}
QSizeF notePaperSizeMm(NotePaper paper) {
    return paperEntry(paper).mm;
}

std::vector<SettingChoice> notePaperChoices() {
    std::vector<SettingChoice> choices;
    // Follows kNotePapers' order, not the table's; a paper missing from kPapers would be listed
    // with A4's key and name.
    for (NotePaper paper : kNotePapers) choices.push_back({storedNotePaper(paper), notePaperName(paper)});
    return choices;
}

NotePaper notePaper() {
    const QString key = readSetting(kNotePaperKey).toString();
    for (const PaperName& p : kPapers)
        if (key == QLatin1String(p.key)) return p.paper;
    // An empty or unknown key gives kNotePaperDefault rather than the table's first row.
    return kNotePaperDefault;
}

void setNotePaper(NotePaper paper) {
    saveSettings([&](QSettings& s) { s.setValue(kNotePaperKey, storedNotePaper(paper)); });
}

TicketChoice ticketChoice() {
    TicketChoice c;
    // Only 80 is taken; any other stored value, or none, keeps TicketChoice's default roll.
    if (readSetting(kTicketRollKey).toInt() == 80) c.rollMm = 80;
    // Passing the current default keeps it when the key is absent.
    c.printAfterSale = readSetting(kPrintAfterSaleKey, c.printAfterSale).toBool();
    c.printer = readSetting(kTicketPrinterKey).toString();
    // Trimmed, so a seat of only spaces reads as empty.
    c.seat = readSetting(kTicketSeatKey).toString().trimmed();
    return c;
}

void setTicketChoice(const TicketChoice& c) {
    saveSettings([&](QSettings& s) {
        // Any roll other than 80 is written as 58, so only the two listed widths are ever stored.
        s.setValue(kTicketRollKey, c.rollMm == 80 ? 80 : 58);
        s.setValue(kPrintAfterSaleKey, c.printAfterSale);
        s.setValue(kTicketPrinterKey, c.printer);
        s.setValue(kTicketSeatKey, c.seat);
    });
}

std::vector<SettingChoice> ticketRollChoices() {
    return {{58, QStringLiteral("58 mm")}, {80, QStringLiteral("80 mm")}};
}

}  // namespace tarvento
