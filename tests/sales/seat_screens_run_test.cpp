// Several seats at once on one server's books, each the real program worked through its screens by a
// process of its own (tarvento-seat-screens), some seats killed at random moments and started again
// in their place. Afterwards the books must agree with themselves and every basket must be its own
// seat's; the seats must have done real work on the way.
//
// TARVENTO_SEAT_RUN_SECONDS and TARVENTO_SEAT_RUN_SEATS make the run longer or wider (the benchmark's
// long form, bench/seat_screens_run.sh); the suite's own run is short. The run's figures go to stdout.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <iostream>
#include <map>
#include <memory>

#include "inventory/ledger.h"
#include "sales_fixture.h"
#include "seat_run_support.h"
#include "store/server_settings.h"
#include "support/test_server.h"

using namespace tarvento;
using namespace tarvento::testing;

namespace {

const QStringList& kCodes = kScreensRunCodes;
const QStringList& kDealers = kScreensRunDealers;

// One counter: its program folder on the shared books, and the process working it now.
struct SeatSlot {
    QTemporaryDir folder;
    QString name;
    int mark = 0;
    pid_t pid = 0;
};

class SeatScreensRun : public SalesFixture {
protected:
    void startSeat(SeatSlot& slot, quint32 seed) {
        const QByteArray exe = QByteArrayLiteral(TARVENTO_SEAT_SCREENS);
        const QByteArray folder = slot.folder.path().toLocal8Bit();
        const QByteArray seedText = QByteArray::number(seed);
        const QByteArray markText = QByteArray::number(slot.mark);
        const QByteArray out = (slot.folder.path() + "/seat.out").toLocal8Bit();
        const QByteArray err = (slot.folder.path() + "/seat.err").toLocal8Bit();
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(open(out.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600), 1);
            dup2(open(err.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600), 2);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            execl(exe.constData(), exe.constData(), folder.constData(), seedText.constData(),
                  markText.constData(), static_cast<char*>(nullptr));
            _exit(127);
        }
        slot.pid = pid;
    }

    // A seat that ended without being killed (a crash, or the program ending itself) is a fault.
    void expectRunning(SeatSlot& slot) {
        int status = 0;
        if (waitpid(slot.pid, &status, WNOHANG) == slot.pid) {
            ++endedByThemselves;
            ADD_FAILURE() << slot.name.toStdString() << " ended by itself: "
                          << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                  : "exit " + std::to_string(WEXITSTATUS(status)))
                          << "; its last words:\n"
                          << lastWords(slot).toStdString();
            slot.pid = 0;
        }
    }

    static QString lastWords(const SeatSlot& slot) {
        QFile err(slot.folder.path() + "/seat.err");
        if (!err.open(QIODevice::ReadOnly)) return {};
        const QStringList lines = QString::fromUtf8(err.readAll()).split(u'\n');
        return lines.mid(std::max<qsizetype>(0, lines.size() - 8)).join(u'\n');
    }

    static void stop(SeatSlot& slot) {
        if (slot.pid <= 0) return;
        kill(slot.pid, SIGKILL);
        waitpid(slot.pid, nullptr, 0);
        slot.pid = 0;
    }

    // "done KIND" / "refused KIND" lines of every seat, summed by the line's text.
    static std::map<QString, int> tally(const std::vector<std::unique_ptr<SeatSlot>>& seats) {
        std::map<QString, int> counts;
        for (const auto& slot : seats) {
            QFile out(slot->folder.path() + "/seat.out");
            if (!out.open(QIODevice::ReadOnly)) continue;
            for (const QByteArray& line : out.readAll().split('\n'))
                if (!line.trimmed().isEmpty()) ++counts[QString::fromUtf8(line.trimmed())];
        }
        return counts;
    }

    int endedByThemselves = 0;
};

TEST_F(SeatScreensRun, SeatsWorkingTheScreensWithSeatsKilledLeaveBooksThatAgree) {
    if (!program.database()) GTEST_SKIP() << "a test of books on a server";
    LedgerScreen ledger;
    for (const QString& code : kCodes)
        ASSERT_EQ(huopin_tianjia({code, "名-" + code, "8", "40", "供应商甲", "通用", true, ""}, ledger),
                  LedgerResult::Done);
    for (const QString& dealer : kDealers) addDealer(dealer, 0, 0, 0, 0);
    program.closeStore();  // the parent holds no connection while seats work

    const int seconds = seatRunSetting("TARVENTO_SEAT_RUN_SECONDS", 20);
    const int seatCount = std::min(seatRunSetting("TARVENTO_SEAT_RUN_SEATS", 2), 9);
    std::vector<std::unique_ptr<SeatSlot>> seats;
    for (int i = 0; i < seatCount; ++i) {
        auto slot = std::make_unique<SeatSlot>();
        slot->name = QStringLiteral("seat%1").arg(i + 1);
        slot->mark = i + 1;
        // TARVENTO_SEAT_RUN_KEEP=1 keeps each seat's folder, with its seat.out and seat.err, to look into.
        if (qEnvironmentVariableIsSet("TARVENTO_SEAT_RUN_KEEP")) {
            slot->folder.setAutoRemove(false);
            std::cout << slot->name.toStdString() << ": " << slot->folder.path().toStdString() << "\n";
        }
        ASSERT_EQ(writeServerAddress(slot->folder.path(), program.database()->address()), QString());
        QSettings(slot->folder.path() + "/tarvento.ini", QSettings::IniFormat)
            .setValue("server/seat", slot->name);
        seats.push_back(std::move(slot));
    }

    QRandomGenerator random(20261213);
    for (auto& slot : seats) startSeat(*slot, random.generate());
    QElapsedTimer run;
    run.start();
    int kills = 0;
    while (run.elapsed() < seconds * 1000) {
        QThread::msleep(500 + random.bounded(2500));
        for (auto& slot : seats) {
            expectRunning(*slot);
            if (slot->pid == 0) startSeat(*slot, random.generate());
        }
        // A seat killed at a random moment, and a new one in its place on the same folder.
        SeatSlot& victim = *seats[random.bounded(static_cast<quint32>(seats.size()))];
        stop(victim);
        startSeat(victim, random.generate());
        ++kills;
    }
    for (auto& slot : seats) {
        expectRunning(*slot);
        stop(*slot);
    }
    const double ranFor = run.elapsed() / 1000.0;

    // The killed seats' sessions end on the server and take their half-done work with them.
    PgConnection& server = program.database()->connection();
    waitForOtherSessionsToEnd(server);

    const auto failures = [] {
        return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    };
    const int failuresBefore = failures();
    program.openStore();
    expectBooksAgreeWithTheirLines(kCodes.size(), kDealers.size());
    // A seat's lines carry its mark in the cents of their price: no seat's basket holds another's.
    expectEverySeatsOwnBasket(server, [](const QString& seat, const QString& price) {
        const qint64 cents = qRound64(price.toDouble() * 100);
        return seat.startsWith(QLatin1String("seat")) && cents % 100 == seat.mid(4).toInt();
    });
    const bool booksAgree = failures() == failuresBefore;

    const std::map<QString, int> counts = tally(seats);
    const auto count = [&](const char* line) {
        const auto found = counts.find(QString::fromLatin1(line));
        return found == counts.end() ? 0 : found->second;
    };
    for (const char* kind : {"done sale", "done receipt", "done repayment", "done return"})
        EXPECT_GT(count(kind), 0) << "no " << kind << " through the screens";
    // A return, correction or receipt change written to another line than the one the screen showed.
    for (const auto& [line, n] : counts)
        EXPECT_FALSE(line.startsWith(QLatin1String("wrong-line"))) << line.toStdString();

    std::cout << "seat run through the screens: " << seatCount << " seats, " << ranFor << " s, " << kills
              << " kills, " << endedByThemselves << " seats ended by themselves\n";
    for (const auto& [line, n] : counts) std::cout << "  " << line.toStdString() << ": " << n << "\n";
    std::cout << "  books agree: " << (booksAgree ? "yes" : "no") << std::endl;
}

}  // namespace
