#pragma once
// The shop's own settings, as the settings screen Fshezhi shows them. The rows are declared once
// here: a new setting is one more row (its key, caption, control and checks), and the screen and the
// save take it up without further code.

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "shell/settings_file.h"

namespace tarvento {

enum class SettingKind {
    Text,         // a line of text, trimmed, not empty, at most `most` characters
    Switch,       // on or off
    WholeNumber,  // a whole number from `least` to `most`
    Choice,       // one of `choices`, by its stored value
};

struct SettingRow {
    QString key;      // in tarvento.ini
    QString caption;  // the label before the control
    QString control;  // the control's objectName
    SettingKind kind;
    std::function<QVariant()> current;  // the value in force (its default while the file has none)
    int least = 0;
    int most = 0;
    QString refusal;                          // told when a typed value breaks the checks
    QString logName;                          // how the operations log names the setting
    std::vector<SettingChoice> choices = {};  // a choice's values, in the order shown
};

const std::vector<SettingRow>& shopSettingRows();

// The value the row's control shows: a text, a bool for a switch, the stored value for a choice.
QVariant shownSettingValue(const SettingRow& row);

struct SettingsSaved {
    bool saved = false;
    QString message;  // told to the user either way
    QString title;
};

// Checks every value (by the rows' controls, as shownSettingValue gives them); the first bad
// one is refused and nothing is written. Otherwise writes the changed ones and logs the change in
// the operations log; when the log cannot take it the file is put back as it was.
SettingsSaved saveShopSettings(const std::vector<QVariant>& values);

}  // namespace tarvento
