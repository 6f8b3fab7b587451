#include "shell/qt_prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QSortFilterProxyModel>

#include "common/seams.h"

namespace tarvento {

namespace {

// A box the program gives no title carries the program's name, not the executable's, which a narrow
// box cuts to "t…".
QString boxTitle(const QString& title) {
    return title.isEmpty() ? QStringLiteral("汽配进销存") : title;
}

// The file dialog's dates in the program's Chinese form: Qt writes them in the system's locale, which
// on a PC set to English or to C reads "13 Dec".
class ChineseDates : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole && index.column() == 3)
            return QLocale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
        return QSortFilterProxyModel::data(index, role);
    }
};

QWidget* boxParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

class QtPrompts : public Prompts {
public:
    void message(const QString& text, const QString& title) override {
        QMessageBox box(QMessageBox::NoIcon, boxTitle(title), text, QMessageBox::Ok, boxParent());
        box.exec();
    }

    bool question(const QString& text, const QString& title) override {
        QMessageBox box(QMessageBox::Question, boxTitle(title), text, QMessageBox::Yes | QMessageBox::No,
                        boxParent());
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }

    QString input(const QString& prompt, bool masked) override {
        QInputDialog dialog(boxParent());
        dialog.setWindowTitle(boxTitle(QString()));
        dialog.setLabelText(prompt);
        dialog.setTextValue(QString());
        dialog.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
        if (dialog.exec() != QDialog::Accepted) return QString();
        return dialog.textValue();
    }

    QString saveFileName(const QString& title, const QString& suggestedName, const QString& filter) override {
        const QString start = QDir(QDir::homePath()).filePath(suggestedName);
        return fileDialog(title, start, filter, QFileDialog::AcceptSave);
    }

    QString openFileName(const QString& title, const QString& filter) override {
        return fileDialog(title, QDir::homePath(), filter, QFileDialog::AcceptOpen);
    }

private:
    // Qt's own file dialog rather than the desktop's, which speaks the system's language.
    static QString fileDialog(const QString& title, const QString& start, const QString& filter,
                              QFileDialog::AcceptMode mode) {
        QFileDialog dialog(boxParent(), title, start, filter);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setProxyModel(new ChineseDates(&dialog));
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                           : QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted) return {};
        return dialog.selectedFiles().value(0);
    }
};

}  // namespace

void installQtPrompts() {
    static QtPrompts qtPrompts;
    setDefaultPrompts(&qtPrompts);
}

}  // namespace tarvento
