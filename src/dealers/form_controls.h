#pragma once
// The dealer and returns screens' buttons: flat, in a colour of their own, and never a dialog's
// default (Enter in a text box must not press one).

#include <QString>

class QPushButton;
class QWidget;

namespace tarvento {

QPushButton* formButton(QWidget* form, const char* name, const QString& caption, int x, int y, int w, int h,
                        unsigned bgr);

}  // namespace tarvento
