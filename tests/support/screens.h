#pragma once
// Driving screens from tests: finding a window, logging in, and running steps inside a modal dialog.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "support/gtest_waits.h"

namespace tarvento {
class ListModel;
}

namespace tarvento::testing {

// The visible top-level window with this objectName, or nullptr.
QWidget* window(const QString& name);

// Starts the program over folder and logs in with the given texts; returns the login screen.
QWidget* startAndLogin(const QString& folder, const QString& user = "管理员",
                       const QString& password = "580297");

// The main screen once its first refresh has run and released the busy lock; nullptr when it is not
// shown or has not settled within five seconds.
QWidget* settledMainScreen();

// Drops every window and the store of the program startAndLogin began (a start over a folder with no
// program in it, which fails at once).
void closeProgram();

// Where screenshots go when TARVENTO_SHOTS names a folder.
void saveShot(QWidget* w, const QString& name);

// Runs steps inside the next modal dialog (with that objectName, when name is given) once it is up;
// steps get nullptr when none came within five seconds. Queue it, then open the dialog. It polls from
// a timer instead of waiting in a loop of its own: a load that hands control to the event loop runs
// queued timers before its dialog is shown, and must not be held up. The timer is returned so a
// caller whose dialog never opened can stop it.
QPointer<QTimer> inNextModal(std::function<void(QWidget*)> steps, const QString& name = {});

// Runs steps inside the dialog called name that open() brings up, then closes it. A test failure when
// the dialog never came (another modal that came instead is closed).
void inDialog(const QString& name, const std::function<void()>& open,
              const std::function<void(QDialog*)>& steps);

// The control inside parent with this objectName; a test failure when there is none.
template <typename T>
T* control(QWidget* parent, const char* name) {
    T* w = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The texts of one column of a list, top to bottom.
QStringList columnTexts(const ListModel* model, int column);

// A mouse press on a cell of a list, as a user picks a row.
void pressCell(QAbstractItemView* view, int row, int column);

// Clicks the dialog's button with this objectName (a test failure when there is none).
void press(QWidget* dlg, const char* button);

// The tooltip shown when the mouse rests at pos over widget, or "" when none is shown.
QString tooltipAt(QWidget* widget, const QPoint& pos);

}  // namespace tarvento::testing
