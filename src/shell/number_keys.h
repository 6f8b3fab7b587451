#pragma once
// Key filters of the number boxes: a refused key is dropped before the box sees it.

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

}  // namespace tarvento
