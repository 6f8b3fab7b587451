#include "main_screen_seat.h"

#include <unistd.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTimer>
#include <QTreeView>
#include <cstdio>

#include "common/frame_state.h"
#include "shell/flogin.h"
#include "shell/password.h"
#include "shell/program.h"
#include "shell/single_instance.h"
#include "store/store.h"
#include "timing.h"

namespace tarvento::bench {

namespace {

// The password of a program folder whose settings hold none.
const QString kShopDefaultPassword = QStringLiteral("580297");
constexpr int kSettleTimeoutMs = 300000;

void say(const QByteArray& kind, const QString& rest) {
    const QByteArray line = kind + ' ' + rest.toUtf8().replace('\n', ' ') + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fflush(stdout);
}

QWidget* shownWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// Watches the figure: a paint of it showing a text not told yet is told, with the time of the paint.
// The paint runs in the same call right after the filter, so the time is that of the drawing.
class FigureWatch : public QObject {
public:
    FigureWatch(QLabel* figure, QAbstractItemModel* bestSellers)
        : QObject(figure), figure_(figure), told_(figure->text()) {
        figure->installEventFilter(this);
        // Every refresh refills the best-seller list once.
        connect(bestSellers, &QAbstractItemModel::modelReset, this, [] { say("refreshed", {}); });
        say("ready", told_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == figure_ && event->type() == QEvent::Paint && figure_->text() != told_) {
            const qint64 ns = monotonicNanoseconds();
            told_ = figure_->text();
            say("drawn", QString::number(ns) + u' ' + told_);
        }
        return false;
    }

private:
    QLabel* figure_;
    QString told_;
};

// Polls until the main screen is shown and its first refresh has run, then starts the watch.
void watchOnceSettled() {
    auto* poll = new QTimer(qApp);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(poll, &QTimer::timeout, [poll, waited] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            QStringList texts;
            for (QLabel* l : modal->findChildren<QLabel*>()) texts << l->text();
            say("failed", QStringLiteral("a dialog came up: ") + texts.join(u' '));
            poll->stop();
            QApplication::exit(1);
            return;
        }
        QWidget* main = shownWindow(QStringLiteral("Fzhujiemian"));
        auto* refresh = main ? main->findChild<QTimer*>(QStringLiteral("Timer_luru")) : nullptr;
        const bool settled = refresh && !refresh->isActive() && frameState().mang_biaozhi == 0;
        if (!settled) {
            if (waited.elapsed() > kSettleTimeoutMs) {
                say("failed", QStringLiteral("the main screen did not settle"));
                poll->stop();
                QApplication::exit(1);
            }
            return;
        }
        poll->stop();
        auto* figure = main->findChild<QLabel*>(QStringLiteral("L_zhujiemian_xs_1"));
        auto* bestSellers = main->findChild<QTreeView*>(QStringLiteral("Lv_good"));
        new FigureWatch(figure, bestSellers->model());
    });
    poll->start(20);
}

}  // namespace

int runMainScreenSeat(const QString& programFolder) {
    QWidget* started = startProgram(programFolder);
    auto* login = qobject_cast<Flogin*>(started);
    if (!login) {
        say("failed", QStringLiteral("the program did not start over ") + programFolder);
        return 1;
    }
    login->findChild<QLineEdit*>(QStringLiteral("T_user"))->setText(administratorName());
    login->findChild<QLineEdit*>(QStringLiteral("T_password"))->setText(kShopDefaultPassword);
    // The benchmark closes stdin when it is done with this seat.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char buffer[256];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QApplication::exit(0);
        }
    });
    QTimer::singleShot(0, login, [login] {
        watchOnceSettled();  // first: it also tells of a box the login may bring up
        login->login();
    });
    const int code = QApplication::exec();
    setStore(nullptr);
    releaseProgramFolderLock();
    return code;
}

std::optional<SeatLine> readSeatLine(const QByteArray& raw) {
    const QString line = QString::fromUtf8(raw.trimmed());
    const auto split = [](const QString& text) {
        const qsizetype space = text.indexOf(u' ');
        return std::pair{text.left(space), space < 0 ? QString() : text.mid(space + 1)};
    };
    SeatLine seat;
    auto [kind, rest] = split(line);
    seat.kind = kind.toUtf8();
    bool ok = true;
    if (seat.kind == "drawn") {
        const auto [ns, figure] = split(rest);
        seat.drawnNs = ns.toLongLong(&ok);
        rest = figure;
    }
    seat.text = rest;
    const bool known =
        seat.kind == "ready" || seat.kind == "refreshed" || seat.kind == "drawn" || seat.kind == "failed";
    if (!ok || !known) return std::nullopt;
    return seat;
}

}  // namespace tarvento::bench
