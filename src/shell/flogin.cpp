#include "shell/flogin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include "common/frame_state.h"
#include "common/seams.h"
#include "oplog/operation_entries.h"
#include "shell/controls.h"
#include "shell/frame.h"
#include "shell/full_figures.h"
#include "shell/password.h"
#include "shell/program.h"
#include "store/store.h"

namespace tarvento {

namespace {

QLineEdit* flagBox(QWidget* parent, const char* name, int y) {
    // Below the client area's bottom edge: there for inspection, never seen by the user.
    QLineEdit* box = makeBox(parent, name, 60, y, 1215, 375);
    box->setText(QStringLiteral("Text1"));
    return box;
}

}  // namespace

Flogin::Flogin() : QWidget(nullptr) {
    setObjectName(QStringLiteral("Flogin"));
    setWindowTitle(QStringLiteral("TarventoV1.3-登录界面"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7140), twips(3885));
    fillBackground(this, QPalette::Window, bgrColour(0x00E0E0E0));

    makeLabel(this, "Label1", QStringLiteral("用户名"), 4500, 1200, 735, 375);
    makeLabel(this, "Label2", QStringLiteral("密码"), 4500, 1860, 735, 375);

    T_user = makeBox(this, "T_user", 2040, 1080, 2355, 435);
    T_password = makeBox(this, "T_password", 2040, 1800, 2355, 435);
    // The password is never shown as typed.
    T_password->setEchoMode(QLineEdit::Password);
    T_password->installEventFilter(this);

    C_login = makeButton(this, "C_login", QStringLiteral("登录系统"), 2040, 2460, 1155, 495);
    QPushButton* command1 = makeButton(this, "Command1", QStringLiteral("清空输入"), 3240, 2460, 1155, 495);
    for (QPushButton* b : {C_login, command1}) fillBackground(b, QPalette::Button, bgrColour(0x00E0E0E0));
    connect(C_login, &QPushButton::clicked, this, &Flogin::login);
    connect(command1, &QPushButton::clicked, this, [this] {
        T_user->clear();
        T_password->clear();
    });

    auto* lv = new QTreeView(this);
    lv->setObjectName(QStringLiteral("lv"));
    placeTwips(lv, 750, 2700, 525, 375);
    showWholeTexts(lv);

    T1 = flagBox(this, "T1", 4980);
    T2 = flagBox(this, "T2", 5400);
    T3 = flagBox(this, "T3", 5820);
    T4 = flagBox(this, "T4", 6240);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Flogin::watchdogTick);
    // The closing of a main screen is seen at once, so the program ends with its last window instead
    // of up to three watchdog ticks later.
    qApp->installEventFilter(this);

    auto* timer3 = new QTimer(this);
    timer3->setObjectName(QStringLiteral("Timer3"));
    timer3->setInterval(200);
    timer3->setSingleShot(true);
    connect(timer3, &QTimer::timeout, this, [this] { T_password->setFocus(); });

    // The load, up to the store.
    lv->hide();
    frameState().tuichu_jishu = 0;
    frameState().jiankong_biaozhi = QStringLiteral("ng");
    T_user->setText(administratorName());
    T_password->clear();
    Timer1->start();
    timer3->start();
}

void Flogin::openStore(const QString& programFolder) {
    setStore(Store::open(programFolder));
}

void Flogin::login() {
    const bool userRight = T_user->text().trimmed() == administratorName();
    const QString password = T_password->text().trimmed();
    if (userRight && !password.isEmpty() && passwordMatches(password)) {
        logLogin(administratorName());
        hide();
        showMainScreen(MainScreenId::Main);
        return;
    }
    logLoginRefused();
    prompts().message(QStringLiteral("用户名或密码错误，请重新输入！"), QString());
}

bool Flogin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && watched != this && qobject_cast<MainScreenFrame*>(watched))
        // Looked at once the close has gone ahead (or been refused) and the screen's flag says so.
        QTimer::singleShot(0, this, &Flogin::endWhenNoMainScreenOpen);
    if (watched == T_password && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            T_password->setFocus();
            pressByCode(C_login);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

bool anyMainScreenOpen() {
    const FrameState& s = frameState();
    const auto open = [](const QString& flag) { return flag == QLatin1String("ok"); };
    return open(s.huopin_kaiqi) || open(s.zhujiemian_kaiqi) || open(s.danwei_kaiqi) || open(s.baobiao_kaiqi);
}

}  // namespace

void Flogin::endWhenNoMainScreenOpen() {
    if (frameState().jiankong_biaozhi != QLatin1String("ok") || anyMainScreenOpen() || !Timer1->isActive())
        return;
    Timer1->stop();  // the program ends once
    endProgram(0);
}

void Flogin::watchdogTick() {
    FrameState& s = frameState();
    if (s.jiankong_biaozhi != QLatin1String("ok")) return;
    if (!anyMainScreenOpen())
        ++s.tuichu_jishu;
    else
        s.tuichu_jishu = 0;
    T1->setText(s.huopin_kaiqi + QStringLiteral("-货品管理"));
    T2->setText(s.zhujiemian_kaiqi + QStringLiteral("-主界面"));
    T3->setText(s.danwei_kaiqi + QStringLiteral("-单位"));
    T4->setText(s.baobiao_kaiqi + QStringLiteral("-报表"));
    if (s.tuichu_jishu > 2) {
        Timer1->stop();  // only reached again when a test keeps the process alive
        endProgram(0);
    }
}

void Flogin::closeEvent(QCloseEvent* e) {
    if (closeRefusedWhileBusy()) {
        e->ignore();
        return;
    }
    e->accept();
    // Closed before a login, the login screen is the only screen: the program ends with it.
    endProgram(0);
}

}  // namespace tarvento
