#include "dealers/form_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "shell/frame.h"

namespace tarvento {

QPushButton* colouredButton(QWidget* form, const char* name, const QString& caption, unsigned bgr,
                            QRect place) {
    auto* b = new QPushButton(caption, form);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    // Enter in a text box must not press whichever button a dialog would make its default.
    b->setAutoDefault(false);
    // A style sheet, since a native button style ignores the palette's button colour.
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #404040; }"
                                    "QPushButton:pressed { border: 2px inset #404040; }"
                                    "QPushButton:disabled { color: #808080; }")
                         .arg(bgrColour(bgr).name()));
    return b;
}

QLabel* plainLabel(QWidget* form, const char* name, const QString& caption, QRect place) {
    auto* l = new QLabel(caption, form);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    return l;
}

QLineEdit* colouredTextBox(QWidget* form, const char* name, unsigned backBgr, unsigned textBgr, QRect place) {
    auto* t = new QLineEdit(form);
    t->setObjectName(QString::fromLatin1(name));
    t->setGeometry(place);
    t->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; color: %2; }")
                         .arg(bgrColour(backBgr).name(), bgrColour(textBgr).name()));
    return t;
}

void setFormBackground(QWidget* form, unsigned bgr) {
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, bgrColour(bgr));
    form->setPalette(pal);
    form->setAutoFillBackground(true);
}


}  // namespace tarvento
