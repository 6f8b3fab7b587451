/*
 * Builds the controls the screens are made of. Each maker creates a widget under its parent, gives
 * it the object name the screens look it up by, and places it in twips through placeTwips. The
 * painters then colour a control either through its palette or through a style sheet. Colours
 * given as unsigned numbers go through bgrColour first, and the make-and-paint helpers chain a
 * maker with its painter.
 */
#include "shell/controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "shell/frame.h"

namespace tarvento {

namespace {

// Shared by every maker, so the name and the twips placement are always set the same way. The
// control comes back with the type it was created as, so callers keep its own API.
template <typename Control>
Control* placed(Control* control, const char* name, int x, int y, int w, int h) {
    control->setObjectName(QString::fromLatin1(name));
    placeTwips(control, x, y, w, h);
    return control;
}

}  // namespace

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int x, int y, int w,
                        int h) {
    return placed(new QPushButton(caption, parent), name, x, y, w, h);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h,
                  Qt::Alignment align) {
    auto* label = placed(new QLabel(text, parent), name, x, y, w, h);
    // The default is left and vertically centred; a label of several lines passes AlignTop, as the
    // help page does.
    label->setAlignment(align);
    return label;
}

QLineEdit* makeBox(QWidget* parent, const char* name, int x, int y, int w, int h) {
    return placed(new QLineEdit(parent), name, x, y, w, h);
}

QRadioButton* makeOption(QWidget* parent, const char* name, const QString& caption, int x, int y, int w,
                         int h) {
    return placed(new QRadioButton(caption, parent), name, x, y, w, h);
}

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption, int x, int y, int w, int h) {
    return placed(new QGroupBox(caption, parent), name, x, y, w, h);
}

QLabel* makePicture(QWidget* parent, const char* name, int x, int y, int w, int h) {
    return placed(new QLabel(parent), name, x, y, w, h);
}

void setButtonFace(QPushButton* button, const QColor& colour) {
    QPalette p = button->palette();
    p.setColor(QPalette::Button, colour);
    button->setPalette(p);
}

// Only the WindowText role changes, which is the one labels and option buttons draw their caption
// with; the other roles keep what the control inherited.
void setTextColour(QWidget* control, unsigned bgr) {
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, bgrColour(bgr));
    control->setPalette(p);
}

void fillBackground(QWidget* control, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = control->palette();
    p.setColor(role, colour);
    control->setPalette(p);
    // Without autoFillBackground the palette colour is set but the control stays transparent over
    // its parent, so both steps are needed.
    control->setAutoFillBackground(true);
}

// Builds one style sheet from the colour and the edges, and setting it replaces any sheet the
// button had before. Painting the same button again with new colours therefore drops the old rules
// rather than adding to them.
void paintFlatButton(QPushButton* button, unsigned bgr, const FlatEdges& edges) {
    QString css = QStringLiteral(
                      "QPushButton { background-color: %1; border: %2; }"
                      "QPushButton:pressed { border: %3; }")
                      .arg(bgrColour(bgr).name(), QLatin1String(edges.border), QLatin1String(edges.pressed));
    // A null disabledText adds no rule, so a disabled button keeps the style's own greyed caption.
    if (edges.disabledText)
        css += QStringLiteral("QPushButton:disabled { color: %1; }").arg(QLatin1String(edges.disabledText));
    button->setStyleSheet(css);
}

QPushButton* makeFlatButton(QWidget* parent, const char* name, const QString& caption, int x, int y, int w,
                            int h, unsigned bgr, const FlatEdges& edges) {
    QPushButton* button = makeButton(parent, name, caption, x, y, w, h);
    paintFlatButton(button, bgr, edges);
    return button;
}

// Replaces the box's whole style sheet. Both colours go through bgrColour and are written by name,
// in #rrggbb form.
void paintBox(QLineEdit* box, unsigned backBgr, unsigned textBgr) {
    box->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; color: %2; }")
                           .arg(bgrColour(backBgr).name(), bgrColour(textBgr).name()));
}

QLineEdit* makeColouredBox(QWidget* parent, const char* name, int x, int y, int w, int h, unsigned backBgr,
                           unsigned textBgr) {
    QLineEdit* box = makeBox(parent, name, x, y, w, h);
    paintBox(box, backBgr, textBgr);
    return box;
}

}  // namespace tarvento
