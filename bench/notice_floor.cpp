/*
 * Times how soon a server notice arrives: the constructor LISTENs on the change channel,
 * expectNotice() restarts the clock and clears arrivedMs_, poll() records fractional milliseconds
 * at the first notification seen, and waitForNotice() polls every 200 µs until then or until
 * timeoutMs passes.
 */
#include "notice_floor.h"

#include <QThread>

#include "store/change_feed.h"
#include "store/pg_connection.h"

namespace tarvento::bench {

NoticeFloor::NoticeFloor(const QString& address)
    : connection_(PgConnection::open(address, QStringLiteral("floor"))) {
    connection_->exec(QStringLiteral("listen ") + kChangeChannel);
}

NoticeFloor::~NoticeFloor() = default;

void NoticeFloor::expectNotice() {
    since_.start();
    arrivedMs_ = -1;
}

bool NoticeFloor::poll() {
    if (arrivedMs_ < 0 && connection_->takeNotifications()) arrivedMs_ = since_.nsecsElapsed() / 1e6;
    return arrivedMs_ >= 0;
}

double NoticeFloor::waitForNotice(int timeoutMs) {
    while (!poll() && since_.elapsed() < timeoutMs) QThread::usleep(200);
    return arrivedMs_;
}

}  // namespace tarvento::bench
