// Totals in cents: each line as its number text shows it, rounded to the cent half away from zero,
// then added exactly.

#include "common/cent_total.h"

#include <gtest/gtest.h>

using namespace tarvento;

TEST(CentTotal, LinesRoundToTheCentAsWrittenAndAddExactly) {
    const struct {
        double line;
        long long cents;
    } cases[] = {
        {0.005, 1},
        {1.005, 101},
        {2.675, 268},
        {-0.125, -13},
        {-0.001, 0},
        {0.0049, 0},
        {3 * 0.335, 101},  // 1.0050000000000001 in binary, 1.005 written
        {0.1 + 0.2, 30},
        {1e15, 100000000000000000LL},
        {12345678901.235, 1234567890124LL},
        {0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(static_cast<long long>(centsOf(c.line)), c.cents) << c.line;
}

TEST(CentTotal, ShownInTheLinesGeneralForm) {
    const struct {
        long long cents;
        const char* text;
    } cases[] = {{0, "0"},         {125000, "1250"},
                 {31050, "310.5"}, {-1225, "-12.25"},
                 {-5, "-0.05"},    {587127907, "5871279.07"},
                 {10, "0.1"},      {900719925474099300LL, "9007199254740993"}};
    for (const auto& c : cases) EXPECT_EQ(centsText(c.cents), QString::fromLatin1(c.text)) << c.cents;
}

TEST(CentTotal, HalfCentsNeitherDriftNorOverflow) {
    // Two lines of 1 x 2.5 make 5, not the 4 a whole-number total rounded at each addition gave.
    CentTotal two;
    two.add(2.5);
    two.add(2.5);
    EXPECT_EQ(two.text(), QStringLiteral("5"));

    // 200 000 lines of 0.5 add up to 100 000 exactly; half-to-even rounding at each addition would
    // have kept 0. Lines of half a cent count one cent each, as each line is written.
    CentTotal halves, halfCents;
    for (int i = 0; i < 200000; ++i) {
        halves.add(0.5);
        halfCents.add(0.005);
    }
    EXPECT_EQ(halves.text(), QStringLiteral("100000"));
    EXPECT_EQ(halfCents.text(), QStringLiteral("2000"));

    // Far past 32 bits, and past what a double adds exactly.
    CentTotal big;
    for (int i = 0; i < 3; ++i) big.add(999999999999999.0);
    big.add(0.01);
    EXPECT_EQ(big.text(), QStringLiteral("2999999999999997.01"));
}
