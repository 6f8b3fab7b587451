// The expense book: entries, the date range with its total, and the deletes.

#include "expenses/expense_book.h"

#include <gtest/gtest.h>

#include <ostream>

#include "common/seams.h"
#include "store/store.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

// With this printer, failing comparisons show QString values as quoted text. It is found by
// argument-dependent lookup because QString is in the global namespace.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace tarvento::testing {
namespace {

// The store is opened fresh for every test. TearDown resets the injected faults and hands back a
// null time, undoing any fixed time a test set.
class ExpenseBookTest : public ::testing::Test {
protected:
    void SetUp() override { program.openStore(); }
    void TearDown() override {
        program.closeStore();
        storeFaults() = {};
        setNow(QDateTime());
    }

    // Enters an expense on the given day, as the screen does.
    void enter(const char* day, const char* amount, const char* purpose, const char* remark = "") {
        // addExpense dates the entry from the current time, so the clock is fixed to 10:00 on the
        // given day. An ASSERT failure here returns only from this helper.
        setNow(QDateTime(QDate::fromString(day, Qt::ISODate), QTime(10, 0)));
        ASSERT_TRUE(addExpense(amount, purpose, remark));
    }
    // A small book across the change of month.
    void enterAutumn() {
        enter("2026-09-29", "100", "房租");
        enter("2026-09-30", "12.5", "午饭");
        enter("2026-09-30", "7.5", "水费");
        enter("2026-10-01", "30", "运输");
        enter("2026-10-02", "8", "停车");
        prompts.clear();
    }
    // Each row's cells are joined with '|'. The first cell is the entry's position in the book.
    static QStringList all() {
        QStringList rows;
        walkAllExpenses([&](const QStringList& cells) { rows << cells.join(u'|'); });
        return rows;
    }
    // The returned text is the range total, and the matching rows are appended to rows.
    static QString query(const QString& from, const QString& to, QStringList* rows) {
        return walkExpensesInRange(from, to, [&](const QStringList& cells) { *rows << cells.join(u'|'); });
    }

    TempProgram program;
    ScriptedPrompts prompts;
};

TEST_F(ExpenseBookTest, AnEntryIsDatedTodayWithItsRemarkOrAStar) {
    setNow(QDateTime(QDate(2026, 3, 5), QTime(8, 0)));
    // The purpose is trimmed and a blank remark is stored as "*". The amount "12.50" is listed as
    // 12.5.
    EXPECT_TRUE(addExpense("12.50", "  电费 ", "   "));
    EXPECT_TRUE(addExpense("3", "茶叶", " 待报销 "));
    EXPECT_EQ(prompts.messages(), (QStringList{"数据录入成功", "数据录入成功"}));
    EXPECT_EQ(all(), (QStringList{"1|12.5|电费|2026-03-05|*", "2|3|茶叶|2026-03-05|待报销"}));
}

TEST_F(ExpenseBookTest, AnIncompleteEntryIsRefused) {
    // An empty amount, an empty purpose, or both, is refused with the same titled prompt.
    const std::vector<std::pair<QString, QString>> cases = {{"", "电费"}, {"12", ""}, {"", ""}};
    for (const auto& [amount, purpose] : cases) {
        prompts.clear();
        EXPECT_FALSE(addExpense(amount, purpose, "x"));
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown()[0].text, "请填写完整");
        EXPECT_EQ(prompts.shown()[0].title, "提示");
    }
    // Spaces alone pass the check and are stored as an empty purpose.
    EXPECT_TRUE(addExpense("5", "   ", ""));
    EXPECT_EQ(store().rs_kaizhi().recordCount(), 1);
    store().rs_kaizhi().moveFirst();
    // Entered spaces come back as an empty purpose.
    EXPECT_EQ(store().rs_kaizhi().text("用处"), "");
}

TEST_F(ExpenseBookTest, ARangeListsItsEntriesAndTheirTotal) {
    enterAutumn();
    struct Case {
        const char *from, *to;
        QStringList rows;
        QString total;
    };
    // The ranges include both end days. 12.5 + 7.5 = 20 for one day, and adding 運输's 30 gives 50.
    // An empty range, a reversed range and an empty start all give the total text with no number.
    const std::vector<Case> cases = {
        {"2026-09-30",
         "2026-09-30",
         {"2|12.5|午饭|2026-09-30|*", "3|7.5|水费|2026-09-30|*"},
         "本次查询，总金额为：20"},
        {"2026-09-30",
         "2026-10-01",
         {"2|12.5|午饭|2026-09-30|*", "3|7.5|水费|2026-09-30|*", "4|30|运输|2026-10-01|*"},
         "本次查询，总金额为：50"},
        {"2026-10-05", "2026-10-09", {}, "本次查询，总金额为："},
        {"2026-10-02", "2026-09-29", {}, "本次查询，总金额为："},
        {"", "2026-10-09", {}, "本次查询，总金额为："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.to);
        QStringList rows;
        EXPECT_EQ(query(c.from, c.to, &rows), c.total);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(ExpenseBookTest, AmountsTotalAsPlainNumbers) {
    enter("2026-09-30", "0.1", "a");
    enter("2026-09-30", "0.2", "b");
    enter("2026-09-30", "1.", "c");
    QStringList rows;
    // In doubles 0.1 + 0.2 + 1 is 1.3000000000000003. The total is expected as 1.3, and "1." is
    // taken as 1.
    EXPECT_EQ(query("2026-09-30", "2026-09-30", &rows), "本次查询，总金额为：1.3");
}

TEST_F(ExpenseBookTest, DeletingTickedRowsOfAQueryDeletesExactlyThoseEntries) {
    enterAutumn();
    QStringList rows;
    query("2026-09-30", "2026-10-01", &rows);
    ASSERT_EQ(rows.size(), 3);
    // The rows shown carry positions 2, 3 and 4; ticking the first and the last deletes 午饭 and 运输.
    EXPECT_TRUE(deleteExpensesAt({rows[0].section('|', 0, 0).toInt(), rows[2].section('|', 0, 0).toInt()}));
    EXPECT_TRUE(prompts.shown().empty());
    // The remaining entries are renumbered from 1: 水费 moves from 3 to 2 and 停车 from 5 to 3.
    EXPECT_EQ(all(),
              (QStringList{"1|100|房租|2026-09-29|*", "2|7.5|水费|2026-09-30|*", "3|8|停车|2026-10-02|*"}));
}

TEST_F(ExpenseBookTest, DeletingARangeAsksAndDeletesOnlyThatRange) {
    enterAutumn();
    // The declined answer applies to the first question only. The second call at 520 is asked the
    // same question and goes ahead.
    prompts.answerQuestion(false);
    EXPECT_FALSE(deleteExpenseRange("2026-09-30", "2026-10-01"));
    EXPECT_EQ(all().size(), 5);

    EXPECT_TRUE(deleteExpenseRange("2026-09-30", "2026-10-01"));
    EXPECT_EQ(prompts.texts(), (QStringList{"确认要删除查询的数据吗？2026-09-30--2026-10-01",
                                            "确认要删除查询的数据吗？2026-09-30--2026-10-01"}));
    // Both end days are included, so all three entries from 09-30 to 10-01 are removed and the two
    // left are renumbered.
    EXPECT_EQ(all(), (QStringList{"1|100|房租|2026-09-29|*", "2|8|停车|2026-10-02|*"}));

    prompts.clear();
    // With an empty start date the call returns false without asking anything.
    EXPECT_FALSE(deleteExpenseRange("", "2026-10-02"));
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(all().size(), 2);
}

TEST_F(ExpenseBookTest, AFailingDeleteDeletesNothing) {
    enterAutumn();
    const QStringList before = all();
    // One write succeeds and the next fails partway through a three-entry delete. The whole delete
    // must be undone.
    storeFaults().failAfterWrites = 1;
    EXPECT_FALSE(deleteExpensesAt({1, 3, 5}));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].startsWith("删除失败！"));
    EXPECT_EQ(all(), before);

    prompts.clear();
    // The range delete is allowed two writes before failing, and it must still leave all five
    // entries.
    storeFaults().failAfterWrites = 2;
    EXPECT_FALSE(deleteExpenseRange("2026-09-29", "2026-10-02"));
    EXPECT_EQ(all(), before);

    // The books on disk agree: a fresh store over the same files sees all five entries.
    program.closeStore();
    storeFaults() = {};
    // Reopening reads the files again, so this shows neither failed delete reached disk.
    program.openStore();
    EXPECT_EQ(all(), before);
}

}  // namespace
}  // namespace tarvento::testing
