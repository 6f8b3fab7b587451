#pragma once
// Controls as the dealer and returns screens draw them: buttons in a colour of their own, plain
// labels, and text boxes with their background and text colours. Places in pixels (twipsRect).

#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QWidget;

namespace tarvento {

QPushButton* colouredButton(QWidget* form, const char* name, const QString& caption, unsigned bgr,
                            QRect place);
QLabel* plainLabel(QWidget* form, const char* name, const QString& caption, QRect place);
QLineEdit* colouredTextBox(QWidget* form, const char* name, unsigned backBgr, unsigned textBgr, QRect place);
void setFormBackground(QWidget* form, unsigned bgr);

}  // namespace tarvento
