#include "shell/qt_prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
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

    QString saveFileName(const QString& title, const QString& suggestedName, const QString& filter) override {
        const QString start = QDir(QDir::homePath()).filePath(suggestedName);
        return QFileDialog::getSaveFileName(boxParent(), title, start, filter);
    }

    QString openFileName(const QString& title, const QString& filter) override {
        return QFileDialog::getOpenFileName(boxParent(), title, QDir::homePath(), filter);
    }
};

}  // namespace

void installQtPrompts() {
    static QtPrompts qtPrompts;
    setDefaultPrompts(&qtPrompts);
}

}  // namespace tarvento
