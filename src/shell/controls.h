#pragma once
// The controls every screen is built from, placed in twips and named as the screens' code knows
// them. Colours come as the designs give them (&H00BBGGRR&, see bgrColour).

#include <QColor>
#include <QPalette>
#include <QString>
#include <Qt>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tarvento {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int x, int y, int w,
                        int h);
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
QLineEdit* makeBox(QWidget* parent, const char* name, int x, int y, int w, int h);
QRadioButton* makeOption(QWidget* parent, const char* name, const QString& caption, int x, int y, int w,
                         int h);
QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption, int x, int y, int w, int h);
// A picture box: a label the screen draws its picture into.
QLabel* makePicture(QWidget* parent, const char* name, int x, int y, int w, int h);

// A button face in the palette (the style draws it where it honours the palette).
void setButtonFace(QPushButton* button, const QColor& colour);
// A caption's colour (labels, option buttons).
void setTextColour(QWidget* control, unsigned bgr);
// A palette colour that also fills the control's background.
void fillBackground(QWidget* control, QPalette::ColorRole role, const QColor& colour);

// A flat button in its own colour: a style sheet, since a native button style ignores the
// palette's button colour. The edges differ from screen to screen as each was designed.
struct FlatEdges {
    const char* border;        // e.g. "1px solid #606060"
    const char* pressed;       // the border while pressed
    const char* disabledText;  // caption colour while disabled; nullptr keeps the style's own
};
void paintFlatButton(QPushButton* button, unsigned bgr, const FlatEdges& edges);
QPushButton* makeFlatButton(QWidget* parent, const char* name, const QString& caption, int x, int y, int w,
                            int h, unsigned bgr, const FlatEdges& edges);

// A text box with its own background and text colours, as a style sheet.
void paintBox(QLineEdit* box, unsigned backBgr, unsigned textBgr);
QLineEdit* makeColouredBox(QWidget* parent, const char* name, int x, int y, int w, int h, unsigned backBgr,
                           unsigned textBgr);

}  // namespace tarvento
