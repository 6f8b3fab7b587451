#pragma once
// Qt Test's waiting checks (QTRY_VERIFY, QTRY_COMPARE and their _WITH_TIMEOUT forms) report to Qt
// Test's own log, which a GoogleTest run never reads: a wait that ran out ended the test early, and in
// silence, as a pass. Here they wait the same way (the event loop kept going, five seconds unless
// told otherwise) and then check with GoogleTest, so a wait that runs out fails the test.

#include <gtest/gtest.h>

#include <QTest>
#include <functional>

namespace tarvento::testing {

// Keeps the event loop going until `done` or until `timeoutMs` have passed; whether it is done.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

}  // namespace tarvento::testing

#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_COMPARE

#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                       \
    ASSERT_TRUE(::tarvento::testing::waitUntil([&] { return static_cast<bool>(expr); }, (timeout))) \
        << "waited for " #expr
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 5000)
#define QTRY_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                                \
    do {                                                                                   \
        ::tarvento::testing::waitUntil([&] { return (actual) == (expected); }, (timeout)); \
        ASSERT_EQ(actual, expected) << "waited for " #actual;                              \
    } while (false)
#define QTRY_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)
