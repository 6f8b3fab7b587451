#include "shell/number_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace tarvento {

namespace {

class NumberKeyFilter : public QObject {
public:
    NumberKeyFilter(QLineEdit* box, NumberKeys keys, EditingKeys editing)
        : QObject(box), box_(box), keys_(keys), editing_(editing) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool guarded = editing_ == EditingKeys::Guarded;
        if (guarded && key->matches(QKeySequence::Paste)) return true;
        // Keys that type nothing (arrows, Tab, Home) are not character keys: they pass.
        if (key->key() == Qt::Key_Backspace || key->text().isEmpty() || key->key() == Qt::Key_Tab ||
            key->key() == Qt::Key_Backtab || (guarded && key->key() == Qt::Key_Delete))
            return false;
        const QString typed = key->text();
        if (typed.size() != 1 || (guarded && typed[0] == u'\b')) return true;
        // Ctrl+V, Ctrl+A, Ctrl+Z are commands of the box, not characters (what a paste brings in is
        // judged by the box's validator).
        if (!guarded && (key->modifiers() & Qt::ControlModifier)) return false;
        return !numberKeyPasses(typed[0], box_->text(), keys_);
    }

private:
    QLineEdit* box_;
    NumberKeys keys_;
    EditingKeys editing_;
};

// The box's own check on every change that does not come from a key the filter judged: the line
// edit asks it before it takes a paste, a drop or an input method's text, and drops the change
// when it is Invalid.
class NumberTextValidator : public QValidator {
public:
    NumberTextValidator(QLineEdit* box, NumberKeys keys) : QValidator(box), keys_(keys) {}
    NumberKeys keys() const { return keys_; }

    State validate(QString& text, int&) const override {
        return numberKeysAllow(text, keys_) ? Acceptable : Invalid;
    }

private:
    NumberKeys keys_;
};

}  // namespace

bool numberKeyPasses(QChar typed, const QString& boxText, NumberKeys keys) {
    if (typed >= u'0' && typed <= u'9') return true;
    if (typed == u'\b') return true;
    if (keys == NumberKeys::Digits) return false;
    if (typed == u'.') return !boxText.contains(u'.');
    return keys == NumberKeys::SignedDecimal && typed == u'-';
}

bool numberKeysAllow(const QString& text, NumberKeys keys) {
    QString typedSoFar;
    for (QChar c : text) {
        if (c == u'\b' || !numberKeyPasses(c, typedSoFar, keys)) return false;
        typedSoFar += c;
    }
    return true;
}

void filterNumberKeys(QLineEdit* box, NumberKeys keys, EditingKeys editing) {
    box->installEventFilter(new NumberKeyFilter(box, keys, editing));
    box->setValidator(new NumberTextValidator(box, keys));
}

bool takeBoxText(QLineEdit* box, const QString& text) {
    const auto* check = dynamic_cast<const NumberTextValidator*>(box->validator());
    if (check && !numberKeysAllow(text, check->keys())) {
        box->clear();
        return false;
    }
    box->setText(text);
    return true;
}

}  // namespace tarvento
