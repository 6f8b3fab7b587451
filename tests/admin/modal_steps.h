#pragma once
// Running test steps inside a modal dialog: the steps are queued, then the dialog is opened; they
// run once the dialog named is the active modal window, and the dialog is closed after them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace tarvento::testing {

inline void inDialog(const QString& name, const std::function<void()>& open,
                     const std::function<void(QDialog*)>& steps) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        QWidget* dlg = nullptr;
        for (int i = 0; i < 500 && !dlg; ++i) {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == name)
                dlg = modal;
            else
                QTest::qWait(10);
        }
        if (!dlg) {
            ADD_FAILURE() << "no dialog " << name.toStdString();
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
            return;
        }
        steps(static_cast<QDialog*>(dlg));
        ran = true;
        dlg->close();
    });
    open();
    EXPECT_TRUE(ran) << name.toStdString();
}

inline void press(QWidget* dlg, const char* button) {
    QPushButton* b = dlg->findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

}  // namespace tarvento::testing
