#include "paper/paper_settings.h"

#include <QSettings>

#include "shell/password.h"

namespace tarvento {

namespace {

struct SizeName {
    LabelSizeKind kind;
    const char* key;
    QSizeF mm;
};
const SizeName kLabelSizes[] = {{LabelSizeKind::S40x30, "40x30", {40, 30}},
                                {LabelSizeKind::S50x30, "50x30", {50, 30}},
                                {LabelSizeKind::S60x40, "60x40", {60, 40}},
                                {LabelSizeKind::Custom, "custom", {40, 30}}};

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
    return ok && mm >= kLabelMinMm && mm <= kLabelMaxMm ? mm : fallback;
}

}  // namespace

QSizeF LabelChoice::sizeMm() const {
    if (size == LabelSizeKind::Custom) return customMm;
    for (const SizeName& s : kLabelSizes)
        if (s.kind == size) return s.mm;
    return kLabelSizes[0].mm;
}

LabelChoice labelChoice() {
    QSettings s(settingsFilePath(), QSettings::IniFormat);
    LabelChoice c;
    const QString size = s.value(QStringLiteral("biaoqian/chicun")).toString();
    for (const SizeName& n : kLabelSizes)
        if (size == QLatin1String(n.key)) c.size = n.kind;
    c.customMm = {clampedMm(s.value(QStringLiteral("biaoqian/kuan")), 40),
                  clampedMm(s.value(QStringLiteral("biaoqian/gao")), 30)};
    c.symbol = s.value(QStringLiteral("biaoqian/tiaoma")).toString() == QLatin1String("qr")
                   ? LabelSymbol::Qr
                   : LabelSymbol::Code128;
    return c;
}

void setLabelChoice(const LabelChoice& c) {
    QSettings s(settingsFilePath(), QSettings::IniFormat);
    for (const SizeName& n : kLabelSizes)
        if (n.kind == c.size) s.setValue(QStringLiteral("biaoqian/chicun"), QString::fromLatin1(n.key));
    s.setValue(QStringLiteral("biaoqian/kuan"), c.customMm.width());
    s.setValue(QStringLiteral("biaoqian/gao"), c.customMm.height());
    s.setValue(QStringLiteral("biaoqian/tiaoma"),
               c.symbol == LabelSymbol::Qr ? QStringLiteral("qr") : QStringLiteral("code128"));
    s.sync();
}

QString notePaperName(NotePaper paper) {
    return QString::fromUtf8(paperEntry(paper).name);
}
QSizeF notePaperSizeMm(NotePaper paper) {
    return paperEntry(paper).mm;
}

NotePaper notePaper() {
    QSettings s(settingsFilePath(), QSettings::IniFormat);
    const QString key = s.value(QStringLiteral("songhuodan/zhizhang")).toString();
    for (const PaperName& p : kPapers)
        if (key == QLatin1String(p.key)) return p.paper;
    return NotePaper::A4;
}

void setNotePaper(NotePaper paper) {
    QSettings s(settingsFilePath(), QSettings::IniFormat);
    s.setValue(QStringLiteral("songhuodan/zhizhang"), QString::fromLatin1(paperEntry(paper).key));
    s.sync();
}

TicketChoice ticketChoice() {
    QSettings s(settingsFilePath(), QSettings::IniFormat);
    TicketChoice c;
    c.rollMm = s.value(QStringLiteral("xiaopiao/zhikuan")).toInt() == 80 ? 80 : 58;
    c.printAfterSale = s.value(QStringLiteral("xiaopiao/meibi_dayin"), false).toBool();
    c.printer = s.value(QStringLiteral("xiaopiao/dayinji")).toString();
    c.seat = s.value(QStringLiteral("xiaopiao/zhanwei")).toString().trimmed();
    return c;
}

void setTicketChoice(const TicketChoice& c) {
    QSettings s(settingsFilePath(), QSettings::IniFormat);
    s.setValue(QStringLiteral("xiaopiao/zhikuan"), c.rollMm == 80 ? 80 : 58);
    s.setValue(QStringLiteral("xiaopiao/meibi_dayin"), c.printAfterSale);
    s.setValue(QStringLiteral("xiaopiao/dayinji"), c.printer);
    s.setValue(QStringLiteral("xiaopiao/zhanwei"), c.seat);
    s.sync();
}

}  // namespace tarvento
