#pragma once
// The frame every screen sits in: geometry in twips, the busy lock, the close rule, the password
// gates, dialog centring, the screen switch, the wait label and pressing a button by code.

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QTimer;

namespace tarvento {

// 15 twips make one logical pixel.
int twips(int value);
QRect twipsRect(int x, int y, int w, int h);
void placeTwips(QWidget* w, int x, int y, int width, int height);
// A colour written as a Windows &H00BBGGRR& value.
QColor bgrColour(unsigned value);

// Busy lock (module 搜索按钮): jinyong_anniu sets mang_biaozhi to 1 and disables every button, menu
// action and option button of the form itself (not those of a dialog open over it); qiyong_anniu
// sets it to 0 and enables again exactly what the lock disabled, so each control is given back the
// state it had before.
void jinyong_anniu(QWidget* form);
void qiyong_anniu(QWidget* form);

// The close rule: a close request is refused while the busy flag is set.
bool closeRefusedWhileBusy();

// Password gates: ask with a masked input box and compare with the shared password setting.
// On a mismatch "密码错误！" is shown and false returned.
bool reportPasswordGate();      // "请输入密码，然后才有权限查看报表！"
bool backOfficePasswordGate();  // "请输入密码，然后才有权进入后台！"

// Dialog centring: store the opener's centre, then apply it to the dialog at its load.
void centringStore(QWidget* opener);
void centringApply(QWidget* dialog);
// Centre a dialog over the screen below it (the window that opens it).
void centreOver(QWidget* dialog, QWidget* below);

// Runs a button's click handler whatever its enabled state (the busy lock may have disabled it).
void pressByCode(QAbstractButton* button);

// The four main screens.
enum class MainScreenId { Main, GoodsIntake, Suppliers, Reports };

// Screen factories, registered by each screen's own file so the frame needs no screen headers.
using MainScreenFactory = std::function<QWidget*()>;
using DialogFactory = std::function<QDialog*(QWidget* opener)>;
void registerMainScreen(MainScreenId id, MainScreenFactory factory);
void registerDialog(const QString& formName, DialogFactory factory);
// Makes a dialog by form name and runs it modal over the opener; returns when it closes.
void runDialog(const QString& formName, QWidget* opener);

// The screen switch from the current main screen to another (report gate first for Reports).
void switchScreen(QWidget* current, MainScreenId target);
// Starts the open main screen's one-shot refresh (Timer_luru), if a main screen is open.
void requestMainScreenRefresh();

// A note in the first cell of the status bar (Trev) of every main screen, now and of those opened
// later, such as "a backup is running"; an empty note gives the cell back its usual text.
void setStatusNote(const QString& note);
QString currentStatusNote();

// Shows the first main screen after the login.
QWidget* showMainScreen(MainScreenId id);

// Base of the four main screens: fixed client size 15375 x 8430 twips below the menu bar,
// background &H00E0E0E0&, status bar (Trev, Tfenye, Tuser, Ttime), clock Timer_time, the menu bar
// of the screen, its open flag, its placement rule and the close rule.
class MainScreenFrame : public QMainWindow {
    Q_OBJECT
public:
    MainScreenFrame(MainScreenId id, const QString& formName, const QString& caption,
                    const QString& pageName, bool emptyClockAtLoad);
    QWidget* client() const { return client_; }
    MainScreenId screenId() const { return id_; }
    QAction* menuAction(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    MainScreenId id_;
    QWidget* client_ = nullptr;
};

// Base of the modal dialogs: fixed client size in twips, caption, and the close rule when the
// screen has a close handler.
class DialogFrame : public QDialog {
    Q_OBJECT
public:
    DialogFrame(QWidget* opener, const QString& formName, const QString& caption, int widthTwips,
                int heightTwips, bool closeRule);

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;  // Escape follows the close rule too

private:
    bool closeRule_;
};

// The wait label under a list view: shows through while the list is hidden for a refill.
QLabel* makeWaitLabel(QWidget* parent, const QRect& underList, const QString& text, unsigned bgrTextColour,
                      int pointSize);

// Hides the list while fn refills it, so the wait label shows through; shows it again after.
void refillHidden(QWidget* list, const std::function<void()>& fn);

}  // namespace tarvento
