#pragma once
// The shared pieces of the runs of several seats at once: how long and how wide a run is, and what the
// books must show afterwards, whatever ran when and whichever seat was killed part-way: every total
// equal to the lines it sums, and every basket its seat's own.

#include <QString>
#include <QStringList>
#include <functional>

namespace tarvento {
class PgConnection;
}

namespace tarvento::testing {

// The articles and dealers the run through the screens lays out before its seats start; the seats
// (tarvento-seat-screens) sell, receive and take money for these.
inline const QStringList kScreensRunCodes{QStringLiteral("JY-01"), QStringLiteral("LQ-02"),
                                          QStringLiteral("SC-03")};
inline const QStringList kScreensRunDealers{QStringLiteral("城东汽修"), QStringLiteral("老王")};

// TARVENTO_SEAT_RUN_SECONDS / TARVENTO_SEAT_RUN_SEATS (the benchmark's long form), else the fallback.
int seatRunSetting(const char* name, int fallback);

// Waits, up to ten seconds, until no session but the caller's is connected to the books' database
// (a killed seat's session ends on the server a moment after the process).
void waitForOtherSessionsToEnd(PgConnection& server);

// Over the installed store: stock on hand = received − sold and 销售量 = sold for every article;
// each dealer's 销售数量 = its sold quantity and paid + unpaid + 余额 = the amount of its sold lines.
// The counts say how many articles and dealers the run started with (it adds none). Test failures
// where they differ.
void expectBooksAgreeWithTheirLines(int articleCount, int dealerCount);

// Every seat's basket on the server is ten rows. With ownLine, each used basket row (its seat, its
// 销售价) must also be one that seat could have written.
void expectEverySeatsOwnBasket(
    PgConnection& server, const std::function<bool(const QString& seat, const QString& price)>& ownLine = {});

}  // namespace tarvento::testing
