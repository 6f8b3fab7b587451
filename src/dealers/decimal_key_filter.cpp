/*
 * Filters key presses on a QLineEdit it watches: returning true drops the key, false lets it
 * through. Events that are not key presses, and objects that are not line edits, pass untouched.
 * Paste shortcuts are dropped before any check of the typed text.
 */
#include "dealers/decimal_key_filter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace tarvento {

bool DecimalKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste)) return true;  // pasting would bring in what the filter keeps out
    if (key->key() == Qt::Key_Backspace) return false;
    const QString typed = key->text();
    if (typed.isEmpty() || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Tab ||
        key->key() == Qt::Key_Backtab)
        return false;
    // The ASCII check drops digits from other scripts, which isDigit would accept.
    if (typed.size() == 1 && typed[0].isDigit() && typed[0].unicode() < 128) return false;
    // Compared against the box's whole current text, so a second "." is refused wherever the
    // cursor is.
    if (typed == QStringLiteral(".") && !box->text().contains(u'.')) return false;
    return true;
}

}  // namespace tarvento
