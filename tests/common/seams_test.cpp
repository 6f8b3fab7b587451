/*
 * Tests for the seams that let a test fix the clock, catch program exit and script the prompts,
 * each set inside the test and released at its end.
 */
#include <gtest/gtest.h>

#include "common/numbers.h"
#include "common/seams.h"
#include "support/scripted_prompts.h"

using namespace tarvento;

// A null QDateTime releases the fixed time, and today() follows the system date again.
TEST(Seams, ClockCanBeSetAndReleased) {
    setNow(QDateTime(QDate(2012, 3, 5), QTime(9, 30)));
    EXPECT_EQ(today(), QDate(2012, 3, 5));
    EXPECT_EQ(todayText(), QStringLiteral("2012-03-05"));
    setNow(QDateTime());
    EXPECT_EQ(today(), QDate::currentDate());
}

// The handler captures a local by reference, so it is cleared before the local goes out of scope
// and before any later test.
TEST(Seams, ExitGoesThroughTheHandler) {
    int code = -1;
    setExitHandler([&](int c) { code = c; });
    exitProgram(3);
    EXPECT_EQ(code, 3);
    setExitHandler({});
}

// Answers are used up in order. Once the queue is empty, input returns an empty string, as a
// cancel would. shown() records all four prompts, including the plain message, and index 2 is the
// first masked input. messages() holds only the plain messages.
TEST(Seams, ScriptedPromptsRecordAndAnswer) {
    tarvento::testing::ScriptedPrompts p;
    p.answerQuestion(false);
    p.answerInput(QStringLiteral("580297"));
    prompts().message(QStringLiteral("信息录入成功！"), QString());
    EXPECT_FALSE(prompts().question(QStringLiteral("确认吗？"), QString()));
    EXPECT_EQ(prompts().input(QStringLiteral("请输入密码"), true), QStringLiteral("580297"));
    EXPECT_EQ(prompts().input(QStringLiteral("again"), true), QString());  // cancel
    ASSERT_EQ(p.shown().size(), 4u);
    EXPECT_TRUE(p.shown()[2].masked);
    EXPECT_EQ(p.messages(), QStringList{QStringLiteral("信息录入成功！")});
}
