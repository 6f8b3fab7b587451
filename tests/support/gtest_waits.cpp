/*
 * Polls done every 10 ms while QTest::qWait keeps events running; past the deadline it checks once
 * more, so a late success still counts.
 */
#include "support/gtest_waits.h"

#include <QElapsedTimer>

namespace tarvento::testing {

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() >= timeoutMs) return done();
        QTest::qWait(10);
    }
    return true;
}

}  // namespace tarvento::testing
