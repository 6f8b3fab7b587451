/*
 * Provides the shared frame for the main screens and modal dialogs: twip-to-pixel geometry, a busy
 * lock that disables a form's buttons and actions, password prompts, dialog placement, and factory
 * registries keyed by screen id or form name. runDialog and showMainScreen look up a registered
 * factory. When there is none, or it returns null, they build a plain DialogFrame or
 * MainScreenFrame from the static design tables. State passes between calls through frameState():
 * mang_biaozhi for the busy lock and the close rule, and zhongxin_top/left, which centringStore
 * writes and centringApply reads. It also holds chuangkou_top/left, which switchScreen writes
 * before showMainScreen places the next screen, and each screen's open flag.
 */
#include "shell/frame.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <map>

#include "common/frame_state.h"
#include "common/seams.h"
#include "shell/password.h"

namespace tarvento {

namespace {

// Every twip conversion divides or multiplies by this, so the 15375-twip client width becomes 1025
// pixels.
constexpr int kTwipsPerPixel = 15;

// Whole twips from a fractional value, halves to the even neighbour.
qint64 wholeTwips(double value) {
    // std::nearbyint follows the current floating-point rounding mode, and the default mode gives
    // 7.5 → 8 and 6.5 → 6, where std::lround would give 7.
    return static_cast<qint64>(std::nearbyint(value));
}

// A function-local static is built on first use, so the map exists whenever registerMainScreen is
// first called, whatever the order of static initialisation.
std::map<MainScreenId, MainScreenFactory>& mainScreenFactories() {
    static std::map<MainScreenId, MainScreenFactory> factories;
    return factories;
}

std::map<QString, DialogFactory>& dialogFactories() {
    static std::map<QString, DialogFactory> factories;
    return factories;
}

// Returns a reference into frameState, so callers assign "ok" or "ng" straight into that screen's
// shared flag.
QString& openFlag(MainScreenId id) {
    FrameState& s = frameState();
    switch (id) {
        case MainScreenId::Main:
            return s.zhujiemian_kaiqi;
        case MainScreenId::GoodsIntake:
            return s.huopin_kaiqi;
        case MainScreenId::Suppliers:
            return s.danwei_kaiqi;
        case MainScreenId::Reports:
            return s.baobiao_kaiqi;
    }
    // Reached only for a value outside the four enumerators, which then shares the main screen's
    // flag.
    return s.zhujiemian_kaiqi;
}

// How each dialog is placed when it opens.
enum class Placement { OnOpenerCentre, OverScreenBelow };

// Caption, fixed size in twips, whether the close rule applies, and how the dialog is placed when
// opened by form name.
struct DialogDesign {
    QString caption;
    int width;
    int height;
    bool closeRule;
    Placement placement;
};

// runDialog reads the caption, size and close rule only when it builds a plain DialogFrame itself.
// It reads the placement for every listed name, including dialogs made by a registered factory.
const std::map<QString, DialogDesign>& dialogDesigns() {
    static const std::map<QString, DialogDesign> designs = {
        {"Fmaichu", {"销售货品界面", 10215, 5280, false, Placement::OnOpenerCentre}},
        {"Fxssguanli", {"销售商资料管理界面", 9225, 6405, false, Placement::OnOpenerCentre}},
        {"Fxuanzhe", {"选择销售商", 6615, 3765, true, Placement::OnOpenerCentre}},
        {"Fmohuchaxun", {"数据库查询-模糊查询", 11595, 5175, true, Placement::OverScreenBelow}},
        {"Fshouhou", {"售后管理界面", 9780, 5445, false, Placement::OverScreenBelow}},
        {"Fkaizhi", {"日常开支登记", 9630, 5070, true, Placement::OverScreenBelow}},
        {"Fbeiwang", {"", 10215, 6060, true, Placement::OverScreenBelow}},
        {"Fadmin", {"后台管理数据", 10215, 7140, true, Placement::OverScreenBelow}},
        {"Fbeifen", {"数据库备份/恢复", 6555, 3675, true, Placement::OverScreenBelow}},
        {"Fhelp", {"帮助页面", 10215, 6060, false, Placement::OverScreenBelow}},
        {"Fqushi", {"销售趋势", 12000, 7200, false, Placement::OverScreenBelow}},
    };
    return designs;
}

struct MainScreenDesign {
    QString formName;
    QString caption;
    QString pageName;
    bool emptyClockAtLoad;
};

// Used only when no factory is registered for the id or the factory returns null. emptyClockAtLoad
// leaves Ttime blank until the clock's first tick, and only Reports shows the time at once.
MainScreenDesign mainScreenDesign(MainScreenId id) {
    switch (id) {
        case MainScreenId::Main:
            return {"Fzhujiemian", "TarventoV1.3---主界面", "汽配进销存 · 让账目清清楚楚", true};
        case MainScreenId::GoodsIntake:
            return {"fzmain", "TarventoV1.3---货品入库管理", "货品入库管理", true};
        case MainScreenId::Suppliers:
            return {"Fdanwei", "TarventoV1.3---单位管理", "单位管理", true};
        case MainScreenId::Reports:
            return {"Fbaobiao", "TarventoV1.3---报表管理", "报表管理", false};
    }
    return {};
}

// A window's outer rectangle (title bar included) as the program measures Top, Left, Width, Height.
QRect outerRect(const QWidget* w) {
    // A top-level window's frameGeometry includes its title bar and borders; a child widget gives
    // its geometry relative to its parent.
    return w->isWindow() ? w->frameGeometry() : w->geometry();
}

QRect desktopRect() {
    // primaryScreen() can return null, and centring then uses a fixed 1400 by 900 rectangle at the
    // origin.
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1400, 900);
}

// Centres the outer rectangle, so the title bar counts in the centring and not just the client
// area.
void centreOnDesktop(QWidget* w) {
    QRect r = outerRect(w);
    r.moveCenter(desktopRect().center());
    w->move(r.topLeft());
}

QString clockText() {
    return now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

// Rounds to the nearest pixel, halves away from zero: 8100 twips gives 540, 7 twips gives 0 (0.47)
// and 8 twips gives 1 (0.53).
int twips(int value) {
    return static_cast<int>(std::lround(value / double(kTwipsPerPixel)));
}

// Each value is rounded on its own, so an edge can differ by a pixel from rounding the sum: x 7
// and w 7 give 0 + 0, while 14 twips alone gives 1.
QRect twipsRect(int x, int y, int w, int h) {
    return QRect(twips(x), twips(y), twips(w), twips(h));
}

void placeTwips(QWidget* w, int x, int y, int width, int height) {
    w->setGeometry(twipsRect(x, y, width, height));
}

// Takes the low byte as red, the next as green and the third as blue, and ignores the top byte:
// 0x00C0C000 gives red 0x00, green 0xC0, blue 0xC0.
QColor bgrColour(unsigned value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Command buttons, option buttons and menu items of the form itself: what the busy lock switches.
// Check boxes, text boxes and lists stay live. A window open over the form (a dialog it owns) has
// its own controls and its own lock, so the walk does not go into it.
static void collectLockables(QObject* parent, const QWidget* form, QList<QObject*>& found) {
    for (QObject* child : parent->children()) {
        if (auto* w = qobject_cast<QWidget*>(child)) {
            // The continue also skips the recursion below, so nothing inside another top-level
            // window is collected.
            if (w->isWindow() && w != form) continue;
            // A QCheckBox is a QAbstractButton but neither of these two classes, which is how
            // check boxes stay out of the lock.
            if (qobject_cast<QPushButton*>(w) || qobject_cast<QRadioButton*>(w)) found.append(w);
        } else if (auto* a = qobject_cast<QAction*>(child)) {
            // Actions whose object name starts with qt_ or _q_ are left out; every other action
            // under the form, named or unnamed, is locked.
            if (!a->objectName().startsWith(QLatin1String("qt_")) &&
                !a->objectName().startsWith(QLatin1String("_q_")))
                found.append(a);
        }
        collectLockables(child, form, found);
    }
}

// Marks the controls the lock itself disabled, so the release gives back exactly those: a control
// that was disabled before the lock stays disabled after it. A second lock while one is held marks
// nothing more, and its release frees what the first one took.
static const char* const kDisabledByLock = "tarvento_disabledByBusyLock";

// For a widget, WA_ForceDisabled is set only by its own setEnabled(false), so a button greyed only
// because its parent is disabled still counts as enabled here.
static bool ownEnabled(QObject* o) {
    if (auto* w = qobject_cast<QWidget*>(o)) return !w->testAttribute(Qt::WA_ForceDisabled);
    // The static_cast holds because collectLockables appends only widgets and actions.
    return static_cast<QAction*>(o)->isEnabled();
}

static void setOwnEnabled(QObject* o, bool enabled) {
    if (auto* w = qobject_cast<QWidget*>(o))
        w->setEnabled(enabled);
    else
        static_cast<QAction*>(o)->setEnabled(enabled);
}

static QList<QObject*> lockables(QWidget* form) {
    QList<QObject*> found;
    if (form) collectLockables(form, form, found);
    return found;
}

// The flag is set even for a null form, so the close rule takes hold even when there are no
// controls to switch.
void jinyong_anniu(QWidget* form) {
    frameState().mang_biaozhi = 1;
    for (QObject* o : lockables(form)) {
        if (!ownEnabled(o)) continue;
        o->setProperty(kDisabledByLock, true);
        setOwnEnabled(o, false);
    }
}

// With a null form only the flag changes. Setting an invalid QVariant removes the dynamic marker
// property, so the next lock starts clean.
void qiyong_anniu(QWidget* form) {
    frameState().mang_biaozhi = 0;
    for (QObject* o : lockables(form)) {
        if (!o->property(kDisabledByLock).toBool()) continue;
        o->setProperty(kDisabledByLock, QVariant());
        setOwnEnabled(o, true);
    }
}

// Only the value 1 refuses; any other value of mang_biaozhi lets the close go ahead.
bool closeRefusedWhileBusy() {
    return frameState().mang_biaozhi == 1;
}

// The error box appears for a wrong and an empty answer alike; either way the caller only gets
// false.
static bool passwordGate(const QString& prompt) {
    // An empty answer (a cancelled box) never matches: the password setting is never empty.
    const QString typed = prompts().input(prompt, true);
    if (!typed.isEmpty() && passwordMatches(typed)) return true;
    prompts().message(QStringLiteral("密码错误！"), QString());
    return false;
}

bool reportPasswordGate() {
    return passwordGate(QStringLiteral("请输入密码，然后才有权限查看报表！"));
}

bool backOfficePasswordGate() {
    return passwordGate(QStringLiteral("请输入密码，然后才有权进入后台！"));
}

// Stores the opener window's centre in twips: left 100 and width 600 pixels give 100*15 + 600*15/2
// = 6000. Using window() means any widget inside the form yields the form's centre. A null opener
// leaves the earlier values in place.
void centringStore(QWidget* opener) {
    if (!opener) return;
    const QRect r = outerRect(opener->window());
    FrameState& s = frameState();
    s.zhongxin_top = wholeTwips(r.top() * double(kTwipsPerPixel) + r.height() * double(kTwipsPerPixel) / 2.0);
    s.zhongxin_left =
        wholeTwips(r.left() * double(kTwipsPerPixel) + r.width() * double(kTwipsPerPixel) / 2.0);
}

// Puts the dialog's centre on the stored point: zhongxin_left 6000 and a 300-pixel-wide dialog
// give (6000 - 2250)/15 = 250. Without an earlier centringStore it uses whatever frameState
// already holds.
void centringApply(QWidget* dialog) {
    if (!dialog) return;
    const QRect r = outerRect(dialog);
    const FrameState& s = frameState();
    const double top = (s.zhongxin_top - r.height() * double(kTwipsPerPixel) / 2.0) / kTwipsPerPixel;
    const double left = (s.zhongxin_left - r.width() * double(kTwipsPerPixel) / 2.0) / kTwipsPerPixel;
    dialog->move(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)));
}

// A null below centres the dialog on the desktop's available area; otherwise it is centred on
// below's top-level window.
void centreOver(QWidget* dialog, QWidget* below) {
    if (!dialog) return;
    QRect r = outerRect(dialog);
    r.moveCenter(below ? outerRect(below->window()).center() : desktopRect().center());
    dialog->move(r.topLeft());
}

// The button's current checked state is passed as the signal argument. The button is not toggled,
// and no pressed or released signal is sent.
void pressByCode(QAbstractButton* button) {
    if (!button) return;
    // Emitting the signal itself runs the handler even while the busy lock has the button disabled.
    QMetaObject::invokeMethod(button, "clicked", Qt::DirectConnection, Q_ARG(bool, button->isChecked()));
}

void registerMainScreen(MainScreenId id, MainScreenFactory factory) {
    // Assigning replaces any factory already registered for this id.
    mainScreenFactories()[id] = std::move(factory);
}

void registerDialog(const QString& formName, DialogFactory factory) {
    // A second registration under the same form name replaces the first.
    dialogFactories()[formName] = std::move(factory);
}

// Placement always follows the design table when the name is listed, even for factory-made
// dialogs. OnOpenerCentre uses the point centringStore saved last, because runDialog never stores
// one itself.
void runDialog(const QString& formName, QWidget* opener) {
    const auto design = dialogDesigns().find(formName);
    QDialog* dialog = nullptr;
    const auto factory = dialogFactories().find(formName);
    // A registered factory that returns null falls through to the plain frame below.
    if (factory != dialogFactories().end() && factory->second) dialog = factory->second(opener);
    if (!dialog) {
        // A screen that is not built into this program still opens, so every way through the menus works.
        const DialogDesign d = design != dialogDesigns().end()
                                   ? design->second
                                   : DialogDesign{formName, 6000, 4000, true, Placement::OverScreenBelow};
        dialog = new DialogFrame(opener, formName, d.caption, d.width, d.height, d.closeRule);
    }
    if (design != dialogDesigns().end()) {
        if (design->second.placement == Placement::OnOpenerCentre)
            centringApply(dialog);
        else
            centreOver(dialog, opener);
    } else {
        centreOver(dialog, opener);
    }
    // The guard turns null if the dialog deletes itself during exec, so the delete after it never
    // runs on a freed object.
    QPointer<QDialog> guard(dialog);
    // ApplicationModal blocks input to every other window of the program, not only the opener.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->exec();
    if (guard) delete guard.data();
}

namespace {
QString& statusNote() {
    static QString note;
    return note;
}
// An empty note shows the program name "Tarvento".
QString statusNoteOrName() {
    return statusNote().isEmpty() ? QStringLiteral("Tarvento") : statusNote();
}
}  // namespace

QString currentStatusNote() {
    return statusNote();
}

// Only MainScreenFrame top-level windows are updated. Screens opened later pick the note up in
// their constructor.
void setStatusNote(const QString& note) {
    statusNote() = note;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<MainScreenFrame*>(w))
            if (auto* box = w->findChild<QLineEdit*>(QStringLiteral("Trev")))
                box->setText(statusNoteOrName());
}

QWidget* showMainScreen(MainScreenId id) {
    QWidget* screen = nullptr;
    const auto factory = mainScreenFactories().find(id);
    if (factory != mainScreenFactories().end() && factory->second) screen = factory->second();
    if (!screen) {
        const MainScreenDesign d = mainScreenDesign(id);
        screen = new MainScreenFrame(id, d.formName, d.caption, d.pageName, d.emptyClockAtLoad);
    }
    // A closed screen is freed, but only once closeEvent has accepted the close.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    // The placement rule: the main screen keeps its centred start unless both stored values are set;
    // the other three always take the stored Top and Left.
    const FrameState& s = frameState();
    // Example: Main with chuangkou_top 0 is centred; with top 1500 and left 3000 twips it moves to
    // (200, 100) pixels.
    const bool takeStored = id != MainScreenId::Main || (s.chuangkou_top != 0 && s.chuangkou_left != 0);
    if (takeStored)
        screen->move(static_cast<int>(std::lround(s.chuangkou_left / double(kTwipsPerPixel))),
                     static_cast<int>(std::lround(s.chuangkou_top / double(kTwipsPerPixel))));
    screen->show();
    if (!takeStored) centreOnDesktop(screen);  // once shown, when its outer size is final
    return screen;
}

// A refused report password leaves the current screen open and the stored position unchanged. The
// outer top-left is saved in twips (pixels × 15), so the next screen opens in the same place. It
// is shown before the old one closes, so a visible window remains. By default Qt quits when the
// last window closes.
void switchScreen(QWidget* current, MainScreenId target) {
    if (target == MainScreenId::Reports && !reportPasswordGate()) return;
    if (current) {
        const QRect r = outerRect(current->window());
        frameState().chuangkou_top = qint64(r.top()) * kTwipsPerPixel;
        frameState().chuangkou_left = qint64(r.left()) * kTwipsPerPixel;
    }
    showMainScreen(target);
    if (current) current->window()->close();
}

// Matches by object name and a child timer named Timer_luru; without such a window or timer
// nothing happens. start() restarts a timer that is already running.
void requestMainScreenRefresh() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String("Fzhujiemian")) continue;
        if (QTimer* t = w->findChild<QTimer*>(QStringLiteral("Timer_luru"))) t->start();
    }
}

// ---- MainScreenFrame ----

MainScreenFrame::MainScreenFrame(MainScreenId id, const QString& formName, const QString& caption,
                                 const QString& pageName, bool emptyClockAtLoad)
    : QMainWindow(nullptr), id_(id) {
    // First step of the load: the screen counts as open for the exit watchdog.
    openFlag(id) = QStringLiteral("ok");
    // Only the main screen sets jiankong_biaozhi; the other three set just their own open flag.
    if (id == MainScreenId::Main) frameState().jiankong_biaozhi = QStringLiteral("ok");

    setObjectName(formName);
    setWindowTitle(caption);
    // There is no maximise button, and with the fixed size set at the end of the constructor the
    // window cannot be resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    // Without autofill the palette's Window colour would not be painted behind the client area.
    client_->setAutoFillBackground(true);
    QPalette pal = client_->palette();
    pal.setColor(QPalette::Window, bgrColour(0x00E0E0E0));
    client_->setPalette(pal);
    // 15375 by 8430 twips gives 1025 by 562 pixels.
    client_->setFixedSize(twips(15375), twips(8430));
    setCentralWidget(client_);

    struct Item {
        const char* name;
        const char* text;
    };
    static const Item kItems[] = {{"main", "主界面"},
                                  {"huopinguanli", "货品管理"},
                                  {"danweiguanli", "供应商管理"},
                                  {"baobiaoguanli", "报表管理"},
                                  {"beiwanglu", "备忘录管理"},
                                  {"admin", "后台管理"},
                                  {"qushi", "销售趋势"},
                                  {"help", "帮助"}};
    for (const Item& item : kItems) {
        const QString name = QString::fromLatin1(item.name);
        const bool own = (name == "huopinguanli" && id == MainScreenId::GoodsIntake) ||
                         (name == "danweiguanli" && id == MainScreenId::Suppliers) ||
                         (name == "baobiaoguanli" && id == MainScreenId::Reports);
        const bool mainOnly = name == "beiwanglu" || name == "admin";
        const bool withFigures = name != "qushi" || id == MainScreenId::Main || id == MainScreenId::Reports;
        // A screen leaves out its own item; beiwanglu and admin appear only on Main; qushi only on
        // Main and Reports. GoodsIntake thus shows main, danweiguanli, baobiaoguanli and help.
        if (own || (mainOnly && id != MainScreenId::Main) || !withFigures) continue;
        QAction* action = menuBar()->addAction(QString::fromUtf8(item.text));
        action->setObjectName(name);
        // The name is captured by value, and the branch is picked by comparing strings when the
        // action fires.
        connect(action, &QAction::triggered, this, [this, name] {
            if (name == "main") {
                // On the main screen its own "main" item is listed but does nothing.
                if (id_ != MainScreenId::Main) switchScreen(this, MainScreenId::Main);
            } else if (name == "huopinguanli") {
                switchScreen(this, MainScreenId::GoodsIntake);
            } else if (name == "danweiguanli") {
                switchScreen(this, MainScreenId::Suppliers);
            } else if (name == "baobiaoguanli") {
                switchScreen(this, MainScreenId::Reports);
            } else if (name == "beiwanglu") {
                runDialog(QStringLiteral("Fbeiwang"), this);
            } else if (name == "admin") {
                // The back-office dialog opens only after the password matches; a mismatch has
                // already shown the error box.
                if (backOfficePasswordGate()) runDialog(QStringLiteral("Fadmin"), this);
            } else if (name == "qushi") {
                runDialog(QStringLiteral("Fqushi"), this);
            } else if (name == "help") {
                runDialog(QStringLiteral("Fhelp"), this);
            }
        });
    }

    struct Cell {
        const char* name;
        int x;
        int width;
    };
    // Each cell sits at y 8100, 315 twips high (540 and 21 pixels); the last ends at 15315 twips,
    // inside the 15375-twip client.
    static const Cell kCells[] = {
        {"Trev", 60, 3795}, {"Tfenye", 3840, 3795}, {"Tuser", 7620, 3795}, {"Ttime", 11400, 3915}};
    for (const Cell& c : kCells) {
        auto* box = new QLineEdit(client_);
        box->setObjectName(QString::fromLatin1(c.name));
        placeTwips(box, c.x, 8100, c.width, 315);
        box->setAlignment(Qt::AlignCenter);
        box->setReadOnly(true);
        // Read-only and unfocusable, so the cells only display text.
        box->setFocusPolicy(Qt::NoFocus);
        QPalette p = box->palette();
        p.setColor(QPalette::Base, bgrColour(0x00C0C000));
        box->setPalette(p);
    }
    // These lookups find the four boxes the loop above just named, so none returns null.
    client_->findChild<QLineEdit*>(QStringLiteral("Trev"))->setText(statusNoteOrName());
    client_->findChild<QLineEdit*>(QStringLiteral("Tfenye"))->setText(pageName);
    client_->findChild<QLineEdit*>(QStringLiteral("Tuser"))->setText(administratorName());
    auto* clockBox = client_->findChild<QLineEdit*>(QStringLiteral("Ttime"));
    clockBox->setText(emptyClockAtLoad ? QString() : clockText());

    // Parented to the frame, so it goes with the screen. A blank clock at load fills in after the
    // first one-second tick.
    auto* clock = new QTimer(this);
    clock->setObjectName(QStringLiteral("Timer_time"));
    clock->setInterval(1000);
    connect(clock, &QTimer::timeout, this, [clockBox] { clockBox->setText(clockText()); });
    clock->start();

    // The menu items are already added, so the bar's size hint includes them when the window
    // height is fixed.
    setFixedSize(client_->width(), client_->height() + menuBar()->sizeHint().height());
}

// Finds the action by the object name set when the menu was built; an item left off this screen
// returns null.
QAction* MainScreenFrame::menuAction(const QString& name) const {
    return findChild<QAction*>(name);
}

// Main screens always follow the close rule; only dialogs choose it through closeRule_.
void MainScreenFrame::closeEvent(QCloseEvent* e) {
    if (closeRefusedWhileBusy()) {
        e->ignore();
        return;
    }
    // Marking the screen "ng" only after the busy check means a refused close keeps it counted as
    // open.
    openFlag(id_) = QStringLiteral("ng");
    e->accept();
}

// ---- DialogFrame ----

DialogFrame::DialogFrame(QWidget* opener, const QString& formName, const QString& caption, int widthTwips,
                         int heightTwips, bool closeRule)
    : QDialog(opener), closeRule_(closeRule) {
    setObjectName(formName);
    setWindowTitle(caption);
    // Only a close button; no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(widthTwips), twips(heightTwips));
    setModal(true);
}

void DialogFrame::closeEvent(QCloseEvent* e) {
    // With closeRule_ false, the busy flag does not stop the close.
    if (closeRule_ && closeRefusedWhileBusy()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void DialogFrame::reject() {
    if (closeRule_ && closeRefusedWhileBusy()) return;
    QDialog::reject();
}

// ---- wait label ----

QLabel* makeWaitLabel(QWidget* parent, const QRect& underList, const QString& text, unsigned bgrTextColour,
                      int pointSize) {
    // Named Lxinxi and given the list's own rectangle, so the list covers it completely while
    // shown.
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("Lxinxi"));
    label->setGeometry(underList);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, bgrColour(bgrTextColour));
    label->setPalette(p);
    // A pointSize of 0 or less keeps the font inherited from the parent.
    if (pointSize > 0) {
        QFont f = label->font();
        f.setPointSize(pointSize);
        label->setFont(f);
    }
    label->lower();  // the list lies over it and covers it
    return label;
}

// The destructor of showAgain shows the list again even if fn throws, and the QPointer skips the
// show if fn deleted the list. A null list still runs fn.
void refillHidden(QWidget* list, const std::function<void()>& fn) {
    struct ShowAgain {
        QPointer<QWidget> list;
        ~ShowAgain() {
            if (list) list->show();
        }
    } showAgain{list};
    if (list) list->hide();
    fn();
}

}  // namespace tarvento
