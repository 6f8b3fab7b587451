/*
 * Wraps makeFlatButton with one fixed set of three style strings for every button of these
 * screens, and clears autoDefault on each button it returns.
 */
#include "dealers/form_controls.h"

#include <QPushButton>

#include "shell/controls.h"

namespace tarvento {

QPushButton* formButton(QWidget* form, const char* name, const QString& caption, int x, int y, int w, int h,
                        unsigned bgr) {
    QPushButton* b = makeFlatButton(form, name, caption, x, y, w, h, bgr,
                                    {"1px solid #404040", "2px inset #404040", "#808080"});
    b->setAutoDefault(false);
    return b;
}

}  // namespace tarvento
