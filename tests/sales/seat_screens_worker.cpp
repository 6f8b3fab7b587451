// One seat of a run of several seats at once, working the real program as a clerk would: it starts the
// program over its own program folder (whose tarvento.ini names the shared books' server and this
// seat), logs in, and then, until it is killed, does random work by clicking and typing in the
// screens by their controls' names: receipts entered, modified and deleted on the goods-intake
// screen, sales of one or more lines on the sales screen, repayments on the dealer screen, returns
// and corrections on the after-sales screen. Every screen is closed back to the main screen, and the
// event loop turns there between operations, so the seat takes in the other seats' work as in use.
//
//     tarvento-seat-screens PROGRAM_FOLDER SEED MARK
//
// MARK (1..9) is the cents of every price this seat types, so afterwards each basket line shows which
// seat wrote it. Each operation done prints "done KIND" on stdout, each one the clerk answered No to
// "declined KIND", each one the program refused "refused KIND" (with the message on stderr): a
// refusal (stock too low, a row another seat changed) is normal at a busy counter, and the seat goes
// on. A write that went to another line than the one the clerk picked prints "wrong-line KIND".

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <functional>
#include <utility>

#include "common/seams.h"
#include "dealers/fxssguanli.h"
#include "inventory/fzmain.h"
#include "returns/fshouhou.h"
#include "seat_run_support.h"
#include "shell/list_model.h"
#include "support/screens.h"

using namespace tarvento;
using tarvento::testing::inNextModal;
using tarvento::testing::settledMainScreen;
using tarvento::testing::window;

namespace {

const QStringList& kCodes = tarvento::testing::kScreensRunCodes;
const QStringList& kDealers = tarvento::testing::kScreensRunDealers;

void report(const char* outcome, const QString& kind) {
    std::printf("%s %s\n", outcome, kind.toUtf8().constData());
    std::fflush(stdout);
}

// Answers every box as a clerk in a hurry: mostly Yes, now and then No; messages are kept for the
// operation to judge its outcome by.
class AnsweringPrompts : public Prompts {
public:
    explicit AnsweringPrompts(QRandomGenerator& random) : random_(random) { setPrompts(this); }
    ~AnsweringPrompts() override { setPrompts(nullptr); }
    void message(const QString& text, const QString&) override { messages_ << text; }
    bool question(const QString&, const QString&) override {
        const bool yes = random_.bounded(5) != 0;
        if (!yes) ++noes_;
        return yes;
    }
    QString input(const QString&, bool) override { return {}; }

    QStringList takeMessages() { return std::exchange(messages_, {}); }
    int takeNoes() { return std::exchange(noes_, 0); }

private:
    QRandomGenerator& random_;
    QStringList messages_;
    int noes_ = 0;
};

template <typename T>
T* find(QWidget* parent, const char* name) {
    return parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

void click(QWidget* parent, const char* name) {
    if (auto* button = find<QAbstractButton>(parent, name)) QTest::mouseClick(button, Qt::LeftButton);
}

// Types into a box: its old text selected and erased, then the keys. Chinese comes as an input
// method hands it over, a whole word at once.
void type(QWidget* parent, const char* name, const QString& text) {
    auto* box = find<QLineEdit>(parent, name);
    if (!box) return;
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    // Runs of keys the keyboard has (typed one by one) and runs of Chinese (committed whole).
    qsizetype start = 0;
    while (start < text.size()) {
        const bool keys = text[start].unicode() < 0x80;
        qsizetype end = start;
        while (end < text.size() && (text[end].unicode() < 0x80) == keys) ++end;
        const QString piece = text.mid(start, end - start);
        if (keys) {
            QTest::keyClicks(box, piece);
        } else {
            QInputMethodEvent word;
            word.setCommitString(piece);
            QApplication::sendEvent(box, &word);
        }
        start = end;
    }
}

// A press on a row of a list, scrolled into sight first as a clerk would.
void pressRow(QWidget* parent, const char* list, int row, int column) {
    auto* view = find<QTreeView>(parent, list);
    if (!view || row >= view->model()->rowCount()) return;
    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

class Seat {
public:
    Seat(quint32 seed, int mark) : random_(seed), prompts_(random_), mark_(mark) {}

    void start(const QString& folder) {
        tarvento::testing::startAndLogin(folder);
        QTimer::singleShot(0, [this] { next(); });
    }

private:
    // One operation from the main screen, then a pause on it before the next.
    void next() {
        if (QWidget* main = settledMainScreen()) {
            prompts_.takeMessages();
            prompts_.takeNoes();
            const int pick = random_.bounded(13);
            if (pick < 3)
                newReceipt(main);
            else if (pick < 4)
                changeReceipt(main, false);
            else if (pick < 5)
                changeReceipt(main, true);
            else if (pick < 8)
                sale(main);
            else if (pick < 10)
                repayment(main);
            else
                afterSales(main, pick < 12);
        }
        QTimer::singleShot(50 + random_.bounded(400), [this] { next(); });
    }

    // A clerk looks before the next click; the event loop turns meanwhile (the other seats' notes come).
    void pause() { QTest::qWait(static_cast<int>(random_.bounded(800))); }

    // Whether the boxes a pick filled show the list row that was pressed. A pick may find its line
    // gone (another seat took it back), and the write that follows is then refused; but a write done
    // after a pick that showed another line (one that moved because another seat added or deleted a
    // line) went to a line the clerk never chose: "wrong-line" (a fault).
    bool pickShows(QWidget* screen, const QString& kind, const ListModel* list, int row,
                   std::initializer_list<std::pair<const char*, int>> boxesAndColumns) {
        for (const auto& [box, column] : boxesAndColumns) {
            const auto* shown = find<QLineEdit>(screen, box);
            if (shown && shown->text() != list->cell(row, column)) {
                std::fprintf(stderr, "%s: the pick of row %d shows %s '%s', the list '%s'\n",
                             kind.toUtf8().constData(), row + 1, box, shown->text().toUtf8().constData(),
                             list->cell(row, column).toUtf8().constData());
                return false;
            }
        }
        return true;
    }

    QString price(int from, int span) {
        return QStringLiteral("%1.0%2").arg(from + random_.bounded(span)).arg(mark_);
    }
    QString code() { return kCodes[random_.bounded(kCodes.size())]; }

    // Judges the operation by the messages it showed; true when it was done. With alone, the done text
    // must be the only message (a delete says it is done also when it refused every receipt).
    bool judge(const QString& kind, const QString& doneText, bool alone = false) {
        const QStringList shown = prompts_.takeMessages();
        const bool done =
            doneText.isEmpty() ? shown.isEmpty() : shown.contains(doneText) && (!alone || shown.size() == 1);
        // A No to the screen's question (the freight of 0, a delete) is the clerk's own choice.
        report(done ? "done" : prompts_.takeNoes() > 0 ? "declined" : "refused", kind);
        if (!done)
            for (const QString& text : shown)
                std::fprintf(stderr, "%s: %s\n", kind.toUtf8().constData(), text.toUtf8().constData());
        return done;
    }

    // Runs steps inside the dialog a main-screen button opens, and sees it closed again.
    void inDialog(QWidget* main, const char* button, const QString& dialogName,
                  const std::function<void(QWidget*)>& steps) {
        QPointer<QTimer> poll = inNextModal(
            [&](QWidget* dialog) {
                if (!dialog) return;
                steps(dialog);
                // Closing may ask (a basket left unsold); a No keeps it open, so ask again.
                for (int i = 0; i < 20 && dialog->isVisible(); ++i) dialog->close();
            },
            dialogName);
        click(main, button);
        delete poll.data();
    }

    // The goods-intake screen, away from the main screen and back by its menu.
    void onIntakeScreen(QWidget* main, const std::function<void(fzmain*)>& steps) {
        click(main, "C_huopin");
        auto* screen = qobject_cast<fzmain*>(window(QStringLiteral("fzmain")));
        if (!screen) return;
        steps(screen);
        if (auto* back = screen->findChild<QAction*>(QStringLiteral("main"))) back->trigger();
    }

    void newReceipt(QWidget* main) {
        onIntakeScreen(main, [&](fzmain* screen) {
            click(screen, "C_huopin_tianjia");
            const QString c = code();
            type(screen, "thp_ruku_bianhao", c);
            type(screen, "thp_ruku_mingzi", "名-" + c);
            type(screen, "thp_ruku_danjia", price(5, 5));
            type(screen, "thp_ruku_shuliang", QString::number(3 + random_.bounded(13)));
            type(screen, "thp_ruku_danwei", QStringLiteral("供应商甲"));
            type(screen, "thp_ruku_chexing", QStringLiteral("通用"));
            click(screen, random_.bounded(2) ? "thp_ruku_huokuan_ok" : "thp_ruku_huokuan_ng");
            click(screen, "Chuopin_enter");
            judge(QStringLiteral("receipt"), QStringLiteral("信息录入成功！"));
        });
    }

    void changeReceipt(QWidget* main, bool deleting) {
        onIntakeScreen(main, [&](fzmain* screen) {
            click(screen, deleting ? "C_huopin_shanchu" : "C_huopin_xiugai");
            click(screen, "Call_xianshi");
            ListModel* list = screen->listModel();
            if (list->rowCount() == 0) return;
            pause();
            const int row = random_.bounded(list->rowCount());
            bool shown = true;
            if (deleting) {
                list->setChecked(row, true);
            } else {
                pressRow(screen, "hpruk_lv", row, 3);
                shown =
                    pickShows(screen, QStringLiteral("receipt-modify"), list, row,
                              {{"thp_ruku_bianhao", 1}, {"thp_ruku_danjia", 3}, {"thp_ruku_shuliang", 4}});
                type(screen, "thp_ruku_shuliang", QString::number(3 + random_.bounded(13)));
                type(screen, "thp_ruku_danjia", price(5, 5));
            }
            pause();
            click(screen, "Chuopin_enter");
            const QString kind =
                deleting ? QStringLiteral("receipt-delete") : QStringLiteral("receipt-modify");
            if (judge(kind, deleting ? QStringLiteral("要求处理完毕！") : QStringLiteral("修改完毕！"),
                      deleting) &&
                !shown)
                report("wrong-line", kind);
        });
    }

    void sale(QWidget* main) {
        inDialog(main, "Cmaichu", QStringLiteral("Fmaichu"), [&](QWidget* screen) {
            const int lines = 1 + random_.bounded(3);
            const QString dealer = kDealers[random_.bounded(kDealers.size())];
            int added = 0;
            for (int i = 0; i < lines; ++i) {
                type(screen, "Tmaichu_bianhao", code());
                type(screen, "Tmaichu_danjia", price(10, 10));
                type(screen, "Tmaichu_shuliang", QString::number(1 + random_.bounded(3)));
                if (auto* box = find<QLineEdit>(screen, "t_chuku_danwei")) box->setText(dealer);
                click(screen, random_.bounded(2) ? "t_chuku_ok" : "t_chuku_ng");
                click(screen, "C_xiaoshou_add");
                const QStringList refused = prompts_.takeMessages();
                if (refused.isEmpty()) ++added;
                for (const QString& text : refused)
                    std::fprintf(stderr, "sale line: %s\n", text.toUtf8().constData());
            }
            if (added == 0) return;
            // Now and then the clerk walks away from a full basket: its lines stay in this seat's basket.
            if (random_.bounded(10) == 0) {
                report("left", QStringLiteral("basket"));
                return;
            }
            auto* sell = find<QPushButton>(screen, "Cmaichu");
            if (!sell || !sell->isEnabled()) return;
            QTest::mouseClick(sell, Qt::LeftButton);
            judge(QStringLiteral("sale"), QStringLiteral("信息录入成功！"));
        });
    }

    void repayment(QWidget* main) {
        inDialog(main, "C_guanli_xss", QStringLiteral("Fxssguanli"), [&](QWidget* dialog) {
            auto* screen = qobject_cast<Fxssguanli*>(dialog);
            if (!screen || !QTest::qWaitFor([&] { return screen->listModel()->rowCount() > 0; })) return;
            ListModel* list = screen->listModel();
            const QString dealer = kDealers[random_.bounded(kDealers.size())];
            pause();
            for (int row = 0; row < list->rowCount(); ++row) {
                if (list->cell(row, 1) != dealer) continue;
                pressRow(screen, "lv_xss", row, 3);
                const bool shown =
                    pickShows(screen, QStringLiteral("repayment"), list, row, {{"t_xss_mingzi", 1}});
                // Mostly what the dealer owes at most; now and then more, which the screen refuses.
                const auto* unpaid = find<QLineEdit>(screen, "t_xss_weifu");
                const int owed = unpaid ? static_cast<int>(unpaid->text().toDouble()) : 0;
                if (owed < 1) return;
                type(screen, "t_xss_zy", QString::number(1 + random_.bounded(owed + owed / 10 + 1)));
                pause();
                click(screen, "C_huankuan");
                if (judge(QStringLiteral("repayment"), QStringLiteral("完成请求！")) && !shown)
                    report("wrong-line", QStringLiteral("repayment"));
                return;
            }
        });
    }

    // A sold line picked on the after-sales screen and taken back, or corrected: a correction types
    // the line's own price and quantity again, so the books must still agree with their lines
    // afterwards, and would not if it landed on another line.
    void afterSales(QWidget* main, bool takingBack) {
        inDialog(main, "C_shouhouguanli", QStringLiteral("Fshouhou"), [&](QWidget* dialog) {
            auto* screen = qobject_cast<Fshouhou*>(dialog);
            if (!screen) return;
            click(screen, "Cshoe_all");
            ListModel* list = screen->listModel();
            if (list->rowCount() == 0) return;
            pause();
            const int row = random_.bounded(list->rowCount());
            pressRow(screen, "lv_shouhou", row, 4);
            const QString kind = takingBack ? QStringLiteral("return") : QStringLiteral("correction");
            const bool shown = pickShows(screen, kind, list, row, {{"t_xsj", 4}, {"t_xssl", 5}});
            pause();
            click(screen, takingBack ? "C_dell" : "C_xiugai");
            if (judge(kind, QString()) && !shown) report("wrong-line", kind);
        });
    }

    QRandomGenerator random_;
    AnsweringPrompts prompts_;
    int mark_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: tarvento-seat-screens PROGRAM_FOLDER SEED MARK\n");
        return 2;
    }
    Seat seat(args[2].toUInt(), args[3].toInt());
    seat.start(args[1]);
    return app.exec();
}
