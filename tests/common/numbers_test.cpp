/*
 * Tests for the number helpers: reading the number a text or stored value starts with, writing
 * numbers in general form and with two decimals, counting days between date texts, and deciding
 * whether typed text can be booked exactly. Each test runs a table of cases through one function
 * and streams the failing input beside the expectation.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>

using namespace tarvento;

// Leading blanks are skipped and reading stops at the first character that cannot continue the
// number. So "1.2.3" gives 1.2, "1e" gives 1 because the exponent has no digits, and "3,5" gives 3
// because a comma is no decimal mark. Full-width digits such as "１２" read as 0.
TEST(LeadingNumber, ReadsTheNumberAtTheStartOfATextAsPeopleTypeIt) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"12.50", 12.5}, {"  7", 7},  {"\t3.5kg", 3.5}, {"abc", 0},    {"", 0},       {"-5", -5},
        {"-", 0},        {".5", 0.5}, {"1.2.3", 1.2},   {"12abc", 12}, {"1e3", 1000}, {"1e", 1},
        {"+4", 4},       {"3,5", 3},  {"１２", 0},      {"0012", 12},  {"2.40", 2.4},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// A null variant reads as 0 and numeric variants read as their value. A text variant follows the
// leading-number rule, so "x1" gives 0.
TEST(LeadingNumber, StoredValuesReadAsNumbers) {
    EXPECT_DOUBLE_EQ(leadingNumber(QVariant()), 0);
    EXPECT_DOUBLE_EQ(leadingNumber(QVariant(qlonglong(9))), 9);
    EXPECT_DOUBLE_EQ(leadingNumber(QVariant(2.4)), 2.4);
    EXPECT_DOUBLE_EQ(leadingNumber(QVariant(QStringLiteral("x1"))), 0);
}

// With fifteen significant digits, 0.1 + 0.2 (0.30000000000000004 in binary) prints as "0.3" and
// 1/3 as fifteen threes. Negative zero prints without a sign.
TEST(NumberText, GeneralFormWithFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {2.4, "2.4"},
        {15, "15"},
        {0, "0"},
        {-12.25, "-12.25"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {-0.0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.value), QString::fromLatin1(c.text)) << c.value;
}

// Rounding works on the decimal as written, so 1.005 and 2.675 round up even though their binary
// values lie just below them. A value that rounds to zero, such as -0.001, loses its minus sign.
// 9.995 carries into a new digit and gives 10.00.
TEST(TwoDecimalText, RoundsHalfAwayFromZeroOnTheWrittenDecimal) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1.005, "1.01"},     {2.675, "2.68"},
        {2.4, "2.40"},       {36.0 / 15, "2.40"},
        {0, "0.00"},         {-0.125, "-0.13"},
        {-0.001, "0.00"},    {9.995, "10.00"},
        {0.994, "0.99"},     {1234567.125, "1234567.13"},
        {20.0 / 10, "2.00"}, {1e20, "100000000000000000000.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(twoDecimalText(c.value), QString::fromLatin1(c.text)) << c.value;
}

// The result is the second date minus the first, so it goes negative when the first is later.
// 2024-02-28 to 2024-03-01 spans 29 February and counts 2. Unreadable text gives nullopt, not 0.
TEST(Dates, DayBoundariesBetweenDates) {
    EXPECT_EQ(daysBetween("2026-12-06", "2026-12-13"), 7);
    EXPECT_EQ(daysBetween("2026-12-13", "2026-12-13"), 0);
    EXPECT_EQ(daysBetween("2026-12-14", "2026-12-13"), -1);
    EXPECT_EQ(daysBetween("2024-02-28", "2024-03-01"), 2);  // leap year
    EXPECT_EQ(daysBetween("garbage", "2026-12-13"), std::nullopt);
    EXPECT_EQ(dateText(QDate(2012, 3, 5)), QStringLiteral("2012-03-05"));
}

// By these cases, a text is bookable when it reads as a finite number of at most fifteen
// significant digits. Leading zeros and trailing fraction zeros do not count: 15 digits pass, 16
// fail, and "12345678901234.56" fails. A minus sign passes only with MinusSign::Allowed, except
// for "-0", which passes either way.
TEST(BookableNumber, RefusesWhatTheBooksCannotHoldExactly) {
    struct Case {
        const char* text;
        bool noMinus;  // where the box cannot hold a minus sign
        bool withMinus;
    } cases[] = {
        {"12.5", true, true},
        {"0", true, true},
        {"", true, true},  // reads as 0; an empty box is the operations' own check
        {"-5", false, true},
        {"-0", true, true},
        {"-1e308", false, false},  // 309 digits written out
        {"1e999", false, false},
        {"-1e999", false, false},
        {"inf", false, false},
        {"-Infinity", false, false},
        {"nan", false, false},
        {"123456789012345", true, true},
        {"1234567890123456", false, false},
        {"100000000000000000000", false, false},  // 1e20 is shown as 1e+20, not as typed
        {"1e20", false, false},
        {"12345678901234.5", true, true},
        {"12345678901234.56", false, false},
        {"0.000000000000001", true, true},
        {"2.4000000000000000000", true, true},  // trailing zeros of the fraction say nothing more
        {"000000000000000000001", true, true},
        {"1e-400", false, false},  // would read as 0
    };
    // Every text is checked twice, with the default sign rule and with a minus allowed.
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(bookableNumber(text), c.noMinus) << c.text;
        EXPECT_EQ(bookableNumber(text, MinusSign::Allowed), c.withMinus) << c.text;
    }
}

// Only digit strings above zero with at most fifteen digits pass. A fraction such as "2.6" fails
// even though it would round to a whole number, and the sixteen-digit "1000000000000000" fails
// too.
TEST(BookableNumber, WholeAboveZeroForDigitsOnlyQuantities) {
    for (const char* good : {"1", "10", "007", "999999999999999"})
        EXPECT_TRUE(wholeAboveZero(QString::fromUtf8(good))) << good;
    for (const char* bad : {"0", "", "2.6", "1.5", "-3", "1e999", "1000000000000000", "abc"})
        EXPECT_FALSE(wholeAboveZero(QString::fromUtf8(bad))) << bad;
}
