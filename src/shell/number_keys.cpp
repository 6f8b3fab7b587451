#include "shell/number_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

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
        return !numberKeyPasses(typed[0], box_->text(), keys_);
    }

private:
    QLineEdit* box_;
    NumberKeys keys_;
    EditingKeys editing_;
};

}  // namespace

bool numberKeyPasses(QChar typed, const QString& boxText, NumberKeys keys) {
    if (typed >= u'0' && typed <= u'9') return true;
    if (typed == u'\b') return true;
    if (keys == NumberKeys::Digits) return false;
    if (typed == u'.') return !boxText.contains(u'.');
    return keys == NumberKeys::SignedDecimal && typed == u'-';
}

void filterNumberKeys(QLineEdit* box, NumberKeys keys, EditingKeys editing) {
    box->installEventFilter(new NumberKeyFilter(box, keys, editing));
}

}  // namespace tarvento
