/*
 * Drives the program's widgets from GoogleTest: it finds windows by objectName, logs in, waits for
 * the main screen to settle, and runs test steps inside modal dialogs. Dialog steps run from a
 * polling timer that is started before the dialog opens, because the call that opens a modal
 * dialog does not return until the dialog is closed. inDialog wraps that timer with a failure
 * check and deletes it once the opening call returns. Screenshots and tooltips are read through
 * the same QApplication state.
 */
#include "support/screens.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <memory>

#include "common/frame_state.h"
#include "shell/list_model.h"
#include "shell/program.h"

namespace tarvento::testing {

QWidget* window(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

QWidget* startAndLogin(const QString& folder, const QString& user, const QString& password) {
    QWidget* login = startProgram(folder);
    if (!login) return nullptr;
    // The login screen must have the children T_user, T_password and C_login.
    login->findChild<QLineEdit*>("T_user")->setText(user);
    login->findChild<QLineEdit*>("T_password")->setText(password);
    QTest::mouseClick(login->findChild<QPushButton*>("C_login"), Qt::LeftButton);
    return login;
}

QWidget* settledMainScreen() {
    QWidget* main = window(QStringLiteral("Fzhujiemian"));
    if (!main) return nullptr;
    auto* refresh = main->findChild<QTimer*>(QStringLiteral("Timer_luru"));
    // Waits up to qWaitFor's default five seconds; settled means the refresh timer has stopped and
    // mang_biaozhi is back to 0.
    const bool settled =
        QTest::qWaitFor([&] { return !refresh->isActive() && frameState().mang_biaozhi == 0; });
    return settled ? main : nullptr;
}

void closeProgram() {
    // A start over a folder with no program in it fails at once, and in doing so drops the windows
    // and store of the previous start.
    startProgram(QStringLiteral("/nonexistent-tarvento"));
}

void saveShot(QWidget* w, const QString& name) {
    const QString folder = qEnvironmentVariable("TARVENTO_SHOTS");
    if (folder.isEmpty() || !w) return;
    QDir().mkpath(folder);
    w->grab().save(folder + "/" + name + ".png");
}

QPointer<QTimer> inNextModal(std::function<void(QWidget*)> steps, const QString& name) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, steps, name, tries] {
        QWidget* dlg = QApplication::activeModalWidget();
        // When a name is given, a modal with any other objectName counts as no dialog, and polling
        // goes on.
        if (dlg && !name.isEmpty() && dlg->objectName() != name) dlg = nullptr;
        // 500 tries at 10 ms each give up after about five seconds; steps then get nullptr.
        if (!dlg && ++*tries < 500) return;
        poll->stop();
        // Uses deleteLater rather than delete because the timer is still inside its own timeout
        // signal.
        poll->deleteLater();
        steps(dlg);
    });
    poll->start();
    return poll;
}

void inDialog(const QString& name, const std::function<void()>& open,
              const std::function<void(QDialog*)>& steps) {
    bool ran = false;
    // The steps capture ran and name by reference, which is why the timer must be gone before this
    // function returns.
    QPointer<QTimer> poll = inNextModal(
        [&](QWidget* dlg) {
            if (!dlg) {
                ADD_FAILURE() << "no dialog " << name.toStdString();
                if (QWidget* other = QApplication::activeModalWidget()) other->close();
                return;
            }
            steps(static_cast<QDialog*>(dlg));
            ran = true;
            dlg->close();
        },
        name);
    open();
    delete poll.data();  // the dialog never came while open() ran: its steps must not run later
    EXPECT_TRUE(ran) << name.toStdString();
}

QStringList columnTexts(const ListModel* model, int column) {
    QStringList cells;
    for (int r = 0; r < model->rowCount(); ++r) cells << model->cell(r, column);
    return cells;
}

void pressCell(QAbstractItemView* view, int row, int column) {
    // Presses the centre of the cell's visual rect in viewport coordinates, where a user's click
    // would land.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, column)).center());
}

void press(QWidget* dlg, const char* button) {
    QPushButton* b = dlg->findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

QString tooltipAt(QWidget* widget, const QPoint& pos) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel")) w->hide();  // QToolTip::hideText() fades it out only later
    QHelpEvent help(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &help);
    // sendEvent delivers the help event synchronously, so the tooltip is already shown or not by
    // the time it returns.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace tarvento::testing
