#include "shell/qt_prompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "common/seams.h"

namespace tarvento {

namespace {

QWidget* boxParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

class QtPrompts : public Prompts {
public:
    void message(const QString& text, const QString& title) override {
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, boxParent());
        box.exec();
    }

    bool question(const QString& text, const QString& title) override {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, boxParent());
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }

    QString input(const QString& prompt, bool masked) override {
        QInputDialog dialog(boxParent());
        dialog.setWindowTitle(QString());
        dialog.setLabelText(prompt);
        dialog.setTextValue(QString());
        dialog.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
        if (dialog.exec() != QDialog::Accepted) return QString();
        return dialog.textValue();
    }
};

}  // namespace

void installQtPrompts() {
    static QtPrompts qtPrompts;
    setDefaultPrompts(&qtPrompts);
}

}  // namespace tarvento
