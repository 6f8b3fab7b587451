#pragma once
// The decimal filter of a number box: digits and Backspace pass, "." only while the box has none;
// every other typed key is dropped. Keys that type nothing (arrows, Delete, Tab) are left alone.

#include <QObject>

namespace tarvento {

class DecimalKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tarvento
