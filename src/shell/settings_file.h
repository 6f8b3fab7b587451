#pragma once
// tarvento.ini in the program folder: every setting the program reads with its default, written out
// where the file lacks one, and a note at the top of the file that tells what each setting does.
// QSettings keeps no comments, so every write through saveSettings puts the note back; it also
// writes non-ASCII keys as %U escapes, which the note's pass turns back into plain text (店名), as
// QSettings reads either. Logic (no widgets).

#include <QSettings>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

namespace tarvento {

struct SettingDefault {
    QString key;  // as QSettings names it ("backup/keep"); a key without a group lies under [General]
    QVariant value;
    QString note;  // what the setting does, for the note at the top of the file
};

// One value a setting may take: as tarvento.ini holds it, and as a screen's choice shows it.
struct SettingChoice {
    QVariant stored;
    QString caption;
};

// Every setting with its default, in the order the note tells them. A new setting adds its line here.
const std::vector<SettingDefault>& settingDefaults();

// Applies `change` to the settings file and writes it out at once. QSettings writes through a save
// file, so a failed write leaves the old file whole. False with the reason in *error (Chinese, the
// file named) when the file cannot be written.
bool saveSettings(const std::function<void(QSettings&)>& change, QString* error = nullptr);

// Writes every setting the file lacks with its default; a setting that is there is never changed.
bool writeSettingDefaults(QString* error = nullptr);

// The stored value of one setting by its key ("店名", "backup/keep"), or `fallback` when the file
// has none.
QVariant readSetting(const QString& key, const QVariant& fallback = {});

// Writes the values together through saveSettings; an invalid QVariant takes the key out of the
// file. False when the file cannot be written (a read-only folder, a full disk); the file then keeps
// what it held.
bool writeSettings(const std::vector<std::pair<QString, QVariant>>& values);

}  // namespace tarvento
