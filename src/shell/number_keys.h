#pragma once
// Key filters of the number boxes. A refused key is dropped before the box sees it, and whatever
// other way text arrives (a paste from the menu, Ctrl+V or Shift+Insert, a drop, an input method)
// the box takes it only when the text it would then hold is one its keys could have typed: else
// nothing changes. Text the program takes from elsewhere goes in through takeBoxText.

#include <QObject>

class QLineEdit;

namespace tarvento {

enum class NumberKeys {
    Digits,        // 0-9 and Backspace
    Decimal,       // also one "." while the box holds none
    SignedDecimal  // also "-", anywhere and any number of times (the freight box)
};

// What the filter makes of keys other than the characters it judges.
enum class EditingKeys {
    ByText,  // a key is judged by the character it types; one that types nothing passes
    Guarded  // Delete always passes, Paste never does (it would bring in what the filter keeps out),
             // and only the Backspace key itself erases
};

// Installs the filter on the box; it lives as long as the box.
void filterNumberKeys(QLineEdit* box, NumberKeys keys, EditingKeys editing = EditingKeys::ByText);

// Whether a typed character passes the filter, given the box's text.
bool numberKeyPasses(QChar typed, const QString& boxText, NumberKeys keys);

// Whether a whole text is one the keys could have typed into an empty box.
bool numberKeysAllow(const QString& text, NumberKeys keys);

// Puts a text the program takes from elsewhere (a pick from a list, a search's choice) into a box.
// A box with a number filter takes it only when its keys allow it, and is emptied otherwise, so no
// earlier value stands in for the refused one. Other boxes take it as it is. False when refused.
bool takeBoxText(QLineEdit* box, const QString& text);

}  // namespace tarvento
