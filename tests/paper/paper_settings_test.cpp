// The shop's paper settings in tarvento.ini: their defaults, a round trip, and values a hand edit
// may have spoilt.

#include "paper/paper_settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "shell/password.h"
#include "shell/settings_file.h"

namespace tarvento {
namespace {

// Each test points the settings folder at its own temporary directory, so every test starts with
// no tarvento.ini and reads the defaults; TearDown clears the setting again before the directory
// goes with the fixture.
class PaperSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { setSettingsFolder(dir.path()); }
    void TearDown() override { setSettingsFolder(QString()); }
    QTemporaryDir dir;
};

TEST_F(PaperSettingsTest, DefaultsThenWhatWasChosen) {
    EXPECT_EQ(labelChoice().size, LabelSizeKind::S40x30);
    EXPECT_EQ(labelChoice().sizeMm(), QSizeF(40, 30));
    EXPECT_EQ(labelChoice().symbol, LabelSymbol::Code128);
    EXPECT_EQ(notePaper(), NotePaper::A4);
    EXPECT_EQ(ticketChoice().rollMm, 58);
    EXPECT_FALSE(ticketChoice().printAfterSale) << "off unless the shop turns it on";

    // The custom kind carries its own size in millimetres; the width has a fraction and the seat a
    // non-ASCII name, and both must come back unchanged through the ini file.
    setLabelChoice({LabelSizeKind::Custom, {70.5, 45}, LabelSymbol::Qr});
    setNotePaper(NotePaper::Form241x140);
    setTicketChoice({80, true, "POS-80", "收银台2"});
    EXPECT_EQ(labelChoice().sizeMm(), QSizeF(70.5, 45));
    EXPECT_EQ(labelChoice().symbol, LabelSymbol::Qr);
    EXPECT_EQ(notePaper(), NotePaper::Form241x140);
    EXPECT_EQ(notePaperName(notePaper()), "241×140 二等分");
    const TicketChoice t = ticketChoice();
    EXPECT_EQ(t.rollMm, 80);
    EXPECT_TRUE(t.printAfterSale);
    EXPECT_EQ(t.printer, "POS-80");
    EXPECT_EQ(t.seat, "收银台2");
}

TEST_F(PaperSettingsTest, SpoiltValuesFallBackToTheDefaults) {
    {
        // The values go under the very keys the getters read; the inner scope ends the QSettings
        // object, which writes them to disk before the getters open the file.
        QSettings s(settingsFilePath(), QSettings::IniFormat);
        s.setValue("biaoqian/chicun", "custom");
        s.setValue("biaoqian/kuan", "abc");
        s.setValue("biaoqian/gao", 5000);
        s.setValue("biaoqian/tiaoma", "pdf417");
        s.setValue("songhuodan/zhizhang", "B5");
        s.setValue("xiaopiao/zhikuan", 72);
    }
    // None of the spoilt values is taken: an unknown size kind with an unreadable width and a
    // large height, an unknown symbol, an unknown paper and an unlisted roll width each give back
    // their default.
    EXPECT_EQ(labelChoice().sizeMm(), QSizeF(40, 30));
    EXPECT_EQ(labelChoice().symbol, LabelSymbol::Code128);
    EXPECT_EQ(notePaper(), NotePaper::A4);
    EXPECT_EQ(ticketChoice().rollMm, 58);
}

// The label screen, the note's preview and the ticket dialog save through the settings file: the note
// at the top of tarvento.ini that tells what each setting does stays, once, with the new values.
TEST_F(PaperSettingsTest, APaperSaveKeepsTheNoteAtTheTopOfTheFile) {
    // Reads the whole file as UTF-8, or gives an empty string when it cannot be opened, so a
    // missing file fails the checks below rather than the lambda.
    const auto fileText = [] {
        QFile file(settingsFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // The defaults are written first so that the note heads the file; the three saves that follow
    // must keep it.
    ASSERT_TRUE(writeSettingDefaults());
    // The kind, not the size field passed with it, is what reaches the file, as the chicun line
    // checked below shows.
    setLabelChoice({LabelSizeKind::S50x30, {40, 30}, LabelSymbol::Qr});
    setNotePaper(NotePaper::Form241x93);
    setTicketChoice({80, false, "POS-80", ""});
    const QString text = fileText();
    EXPECT_TRUE(text.startsWith("; ")) << text.toStdString();
    // Each setting's note must occur exactly once: a save that dropped the notes or wrote them
    // again fails here.
    for (const SettingDefault& d : settingDefaults())
        EXPECT_EQ(text.count(d.note), 1) << d.key.toStdString() << "\n" << text.toStdString();
    for (const char* line : {"chicun=50x30", "tiaoma=qr", "zhizhang=241x93", "zhikuan=80", "dayinji=POS-80"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
}

}  // namespace
}  // namespace tarvento
