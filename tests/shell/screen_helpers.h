#pragma once
// Finding windows and logging in, for the screen tests.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "shell/program.h"

namespace tarvento::testing {

// The visible top-level window with this objectName, or nullptr.
inline QWidget* window(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// Starts the program over folder and logs in with the given texts; returns the login screen.
inline QWidget* startAndLogin(const QString& folder, const QString& user = "管理员",
                              const QString& password = "580297") {
    QWidget* login = startProgram(folder);
    if (!login) return nullptr;
    login->findChild<QLineEdit*>("T_user")->setText(user);
    login->findChild<QLineEdit*>("T_password")->setText(password);
    QTest::mouseClick(login->findChild<QPushButton*>("C_login"), Qt::LeftButton);
    return login;
}

// Where screenshots go when TARVENTO_SHOTS names a folder.
inline void saveShot(QWidget* w, const QString& name) {
    const QString folder = qEnvironmentVariable("TARVENTO_SHOTS");
    if (folder.isEmpty() || !w) return;
    QDir().mkpath(folder);
    w->grab().save(folder + "/" + name + ".png");
}

}  // namespace tarvento::testing
