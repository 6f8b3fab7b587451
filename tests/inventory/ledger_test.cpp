// The inventory ledger: receipts in, corrected and taken out, with the stock summary kept in step.

#include "inventory/ledger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <functional>

#include "common/pump.h"
#include "inventory/article_index.h"
#include "inventory/fzmain_lists.h"
#include "store/store.h"
#include "support/books.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

using namespace tarvento;
using tarvento::testing::rowsOf;

namespace {

// The ledger's prompt texts. Tests compare prompts.messages() against these in the order they were
// shown, so a change of wording in the ledger breaks every expectation that uses them.
const QString kKnown = QStringLiteral("此货品库存中已经存在，将会更新进去！");
const QString kClash = QStringLiteral("编码或者名称已经存在，请检查改正！");
const QString kAdded = QStringLiteral("信息录入成功！");
const QString kModified = QStringLiteral("修改完毕！");
const QString kTooFew = QStringLiteral("数量填写错误，或者此货品已经售出！");
const QString kSold = QStringLiteral("此货品已经卖出，不能删除！");
const QString kNoArticle = QStringLiteral("库存中无此货品，请检查改正！");
const QString kDeleteEnd = QStringLiteral("要求处理完毕！");

// Records what the ledger asked of the screen, in order.
class RecordingScreen : public LedgerScreen {
public:
    // Each override only appends a tag, so a test can assert the exact sequence of screen
    // requests. A successful add gives lock, empty, refresh, unlock, while a refused one gives
    // only lock, unlock.
    void busyLockOn() override { calls << "lock"; }
    void busyLockOff() override { calls << "unlock"; }
    void emptyFourBoxes() override { calls << "empty"; }
    void refreshList() override { calls << "refresh"; }
    QStringList calls;
};

// Supplier and applicability are filled because an add with either blank is refused as incomplete.
// paid keeps its default and pickedPosition stays empty unless a test sets them.
ReceiptEntry entry(const QString& code, const QString& name, const QString& price, const QString& quantity) {
    ReceiptEntry e;
    e.code = code;
    e.name = name;
    e.unitPrice = price;
    e.quantity = quantity;
    e.supplier = QStringLiteral("散户买卖");
    e.applicability = QStringLiteral("解放J6");
    return e;
}

class Ledger : public ::testing::Test {
public:
    // Fixes the ledger's clock so an add writes a predictable receipt date. Zeroes jiu_danjia and
    // jiu_shuliang, which a modify reads as the picked receipt's old price and quantity; a value
    // left by an earlier test would skew the stock difference.
    void SetUp() override {
        program.openStore();
        setNow(QDateTime(QDate(2012, 3, 5), QTime(9, 30)));
        jiu_danjia = 0;
        jiu_shuliang = 0;
    }
    // Clears any injected store fault and the fixed clock before closing, so a failing case cannot
    // carry failed writes or the fixed time into the next test.
    void TearDown() override {
        storeFaults() = StoreFaults{};
        setNow(QDateTime());
        program.closeStore();
    }

    RecordSet& ruku() { return store().rs_ruku(); }
    RecordSet& zonghui() { return store().rs_zonghui(); }

    // Writes one summary row directly, without the ledger or its messages: given stock and
    // average, no sales.
    void seedArticle(const QString& code, const QString& name, double stock, const QVariant& average) {
        tarvento::testing::addRow(zonghui(), {{"编码", code},
                                              {"名称", name},
                                              {"库存量", stock},
                                              {"库存均价", average},
                                              {"销售量", 0},
                                              {"车型", "东风天锦"}});
    }
    // Writes one receipt row directly, unpaid and with an old date. The modify tests use it to
    // show that the date is kept and the paid flag is rewritten.
    void seedReceipt(const QString& code, const QString& name, const QString& price, int quantity) {
        tarvento::testing::addRow(ruku(), {{"编码", code},
                                           {"名称", name},
                                           {"进货价", price},
                                           {"数量", quantity},
                                           {"单位", "老供应商"},
                                           {"车型", "东风天锦"},
                                           {"货款", "未付款"},
                                           {"进货日期", "2011-01-01"}});
    }
    // An article received once: the receipt and its summary row.
    void seedReceived(const QString& code, const QString& name, const QString& price, int quantity,
                      double onHand) {
        // The summary's average starts at the receipt price. A single receipt of 10 at 2.00
        // therefore begins at stock onHand and average 2.00, and an onHand below 10 stands for
        // pieces already sold.
        seedReceipt(code, name, price, quantity);
        seedArticle(code, name, onHand, price);
    }
    // The picked receipt, as the screen's pick leaves it.
    ReceiptEntry picked(int position) {
        // Repeats what the screen's pick does. It loads the receipt at the 1-based position into
        // an entry and stores its price and quantity in the globals that huopin_xiugai treats as
        // the old values. Without this step a modify would compute the stock change against zero.
        ruku().setAbsolutePosition(position);
        ReceiptEntry e =
            entry(ruku().text("编码"), ruku().text("名称"), ruku().text("进货价"), ruku().text("数量"));
        e.supplier = ruku().text("单位");
        e.applicability = ruku().text("车型");
        e.paid = ruku().text("货款") == QStringLiteral("已付款");
        e.pickedPosition = QString::number(position);
        jiu_danjia = ruku().number("进货价");
        jiu_shuliang = qint64(ruku().number("数量"));
        return e;
    }
    // Reads the summary at a 1-based row. Stock is compared exactly, and the average with a double
    // tolerance because it comes from a division.
    void expectStock(int row, double stock, double average) {
        zonghui().setAbsolutePosition(row);
        EXPECT_EQ(zonghui().number("库存量"), stock);
        EXPECT_DOUBLE_EQ(zonghui().number("库存均价"), average);
    }

    tarvento::testing::TempProgram program;
    tarvento::testing::ScriptedPrompts prompts;
    RecordingScreen screen;
};

TEST_F(Ledger, FirstReceiptOfAnArticleMakesItsSummaryRow) {
    ReceiptEntry e = entry("A1", "Bolt", "2.5", "10");
    e.paid = true;
    // An article with no summary row gets both rows. Stock becomes the quantity, the average
    // becomes the price, sales start at zero and the model is copied from the entry.
    EXPECT_EQ(huopin_tianjia(e, screen), LedgerResult::Done);

    EXPECT_EQ(prompts.messages(), QStringList{kAdded});
    EXPECT_EQ(screen.calls, (QStringList{"lock", "empty", "refresh", "unlock"}));
    ASSERT_EQ(ruku().recordCount(), 1);
    ruku().moveFirst();
    EXPECT_EQ(ruku().text("编码"), "A1");
    EXPECT_EQ(ruku().number("进货价"), 2.5);
    EXPECT_EQ(ruku().number("数量"), 10);
    EXPECT_EQ(ruku().text("单位"), "散户买卖");
    EXPECT_EQ(ruku().text("货款"), "已付款");
    // The date comes from the clock fixed in SetUp, not from the entry.
    EXPECT_EQ(ruku().text("进货日期"), "2012-03-05");
    ASSERT_EQ(zonghui().recordCount(), 1);
    expectStock(1, 10, 2.5);
    EXPECT_EQ(zonghui().number("销售量"), 0);
    EXPECT_EQ(zonghui().text("车型"), "解放J6");
}

TEST_F(Ledger, KnownArticleTakesTheMovingAverageAndDeletingTheReceiptRestoresIt) {
    seedReceived("A1", "Bolt", "2.00", 10, 10);
    zonghui().moveFirst();
    zonghui().setValue("销售量", 7);
    zonghui().update();

    EXPECT_EQ(huopin_tianjia(entry("A1", "Bolt", "3.2", "5"), screen), LedgerResult::Done);
    EXPECT_EQ(prompts.messages(), (QStringList{kKnown, kAdded}));
    EXPECT_EQ(zonghui().recordCount(), 1);
    // The moving average: (10 × 2.00 + 5 × 3.2) / 15 = 36 / 15 = 2.40. The sales count is left
    // untouched.
    expectStock(1, 15, 2.40);
    EXPECT_EQ(zonghui().text("车型"), "解放J6");  // the latest receipt's applicability wins
    EXPECT_EQ(zonghui().number("销售量"), 7);
    ASSERT_EQ(ruku().recordCount(), 2);

    prompts.clear();
    screen.calls.clear();
    // Deleting receipt 2 takes its 5 pieces back out and reverses the average: (15 × 2.40 − 5 ×
    // 3.2) / 10 = 2.00. Here the screen sequence ends with refresh after unlock, unlike the add.
    EXPECT_EQ(huopin_shanchu({2}, screen), LedgerResult::Done);
    EXPECT_EQ(prompts.messages(), QStringList{kDeleteEnd});
    EXPECT_EQ(screen.calls, (QStringList{"lock", "unlock", "refresh"}));
    EXPECT_EQ(ruku().recordCount(), 1);
    expectStock(1, 10, 2.00);
    EXPECT_EQ(zonghui().number("销售量"), 7);
}

TEST_F(Ledger, AddRefusesAClashOrAnIncompleteEntryAndWritesNothing) {
    seedReceived("A1", "Bolt", "2", 10, 10);
    // A snapshot of both tables; every refused case must leave it unchanged.
    const QStringList before = rowsOf(zonghui()) + rowsOf(ruku());

    struct Case {
        ReceiptEntry e;
        QString message;
    };
    ReceiptEntry noSupplier = entry("C3", "Nut", "1", "1");
    noSupplier.supplier = "  ";
    ReceiptEntry noModel = entry("C3", "Nut", "1", "1");
    noModel.applicability.clear();
    // A clash is a match on code alone or name alone: A1 under a new name, or the new code B2 with
    // an existing name. Empty or whitespace-only fields are reported as incomplete instead.
    const Case cases[] = {
        {entry("A1", "Nut", "1", "1"), kClash},
        {entry("B2", "Bolt", "1", "1"), kClash},
        {entry(" ", "Nut", "1", "1"), QStringLiteral("输入信息不完整！")},
        {entry("C3", "", "1", "1"), QStringLiteral("输入信息不完整！")},
        {entry("C3", "Nut", " ", "1"), QStringLiteral("输入信息不完整！")},
        {entry("C3", "Nut", "1", ""), QStringLiteral("输入信息不完整！")},
        {noSupplier, QStringLiteral("输入信息不完整！")},
        {noModel, QStringLiteral("输入信息不完整！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.e.code + "/" + c.e.name).toStdString());
        prompts.clear();
        screen.calls.clear();
        EXPECT_EQ(huopin_tianjia(c.e, screen), LedgerResult::Refused);
        EXPECT_EQ(prompts.messages(), QStringList{c.message});
        EXPECT_EQ(screen.calls, (QStringList{"lock", "unlock"}));  // the boxes keep their texts
        EXPECT_EQ(rowsOf(zonghui()) + rowsOf(ruku()), before);
    }
}

TEST_F(Ledger, TrimmedCodeAndNameMatchButTheReceiptKeepsTheTypedText) {
    seedReceived("A1", "Bolt", "2", 10, 10);
    // huopin_jiancha trims both inputs before comparing and shows its message as a side effect. A
    // match on both fields is known and a match on one is a clash. A new article shows nothing,
    // hence only two messages.
    EXPECT_EQ(huopin_jiancha(" A1", "Bolt "), kArticleKnown);
    EXPECT_EQ(huopin_jiancha("A1 ", "Nut"), kArticleClash);
    EXPECT_EQ(huopin_jiancha("B2", "Nut"), kArticleNew);
    EXPECT_EQ(prompts.messages(), (QStringList{kKnown, kClash}));

    // The receipt stores the code and name as typed. The summary row keeps its own code and gains
    // the 5 pieces, 10 + 5 = 15.
    EXPECT_EQ(huopin_tianjia(entry(" A1", "Bolt ", "2", "5"), screen), LedgerResult::Done);
    ASSERT_EQ(ruku().recordCount(), 2);
    ruku().setAbsolutePosition(2);
    EXPECT_EQ(ruku().text("编码"), " A1");
    EXPECT_EQ(ruku().text("名称"), "Bolt ");
    ASSERT_EQ(zonghui().recordCount(), 1);
    zonghui().moveFirst();
    EXPECT_EQ(zonghui().text("编码"), "A1");
    EXPECT_EQ(zonghui().number("库存量"), 15);
}

// A receipt of 10 at 2.00, with `onHand` of the article left.
struct ModifyCase {
    // One row of the modify table: the new price and quantity typed, the expected result and
    // messages, and the summary stock and average expected afterwards.
    const char* what;
    double onHand;
    QString price;
    QString quantity;
    LedgerResult result;
    QStringList messages;
    double stock;
    double average;
};

TEST_F(Ledger, ModifyRefusesWhatWasSoldAndRecomputesTheRest) {
    // The quantity may not fall by more than is left. With 5 left of 10, a new quantity of 4 would
    // need 6 back and is refused, while 5 brings the stock to 0 with the average expected at 0.
    // The average swaps the old receipt's value for the new one's.
    const ModifyCase cases[] = {
        {"below what is left", 5, "2", "4", LedgerResult::Refused, {kTooFew}, 5, 2},
        {"down to nothing left", 5, "2", "5", LedgerResult::Done, {kModified}, 0, 0},
        {"more pieces", 10, "2", "12", LedgerResult::Done, {kModified}, 12, 2},
        {"dearer", 10, "3.5", "10", LedgerResult::Done, {kModified}, 10, 3.5},
        {"fewer and dearer", 10, "3", "5", LedgerResult::Done, {kModified}, 5, 3},  // (20 - 20 + 15) / 5
        {"unchanged numbers", 4, "2", "10", LedgerResult::Done, {kModified}, 4, 2},
    };
    for (const ModifyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs on a fresh store so earlier rows cannot shift positions. The fixture's
        // store is closed first and reopened afterwards so TearDown still has a store to close.
        program.closeStore();
        tarvento::testing::TempProgram fresh;
        fresh.openStore();
        prompts.clear();
        seedReceived("A1", "Bolt", "2.00", 10, c.onHand);
        ReceiptEntry e = picked(1);
        e.unitPrice = c.price;
        e.quantity = c.quantity;
        EXPECT_EQ(huopin_xiugai(e, "A1", screen), c.result);
        EXPECT_EQ(prompts.messages(), c.messages);
        expectStock(1, c.stock, c.average);
        ruku().moveFirst();
        // A refused modify leaves the receipt at its original 10.
        EXPECT_EQ(ruku().number("数量"), c.result == LedgerResult::Done ? c.quantity.toDouble() : 10);
        fresh.closeStore();
        program.openStore();
    }
}

TEST_F(Ledger, ModifyRewritesTheReceiptButNeverItsCodeOrDate) {
    seedReceived("A1", "Bolt", "2.00", 10, 10);
    ReceiptEntry e = picked(1);
    e.name = " Big bolt ";
    e.supplier = " 新供应商 ";
    e.applicability = " 解放J5 ";
    e.paid = true;
    EXPECT_EQ(huopin_xiugai(e, "A1", screen), LedgerResult::Done);
    // A modify asks the screen only for a refresh: no lock and no emptying of the boxes. Text
    // fields are saved trimmed, and the code and date stay as they were.
    EXPECT_EQ(screen.calls, QStringList{"refresh"});

    ruku().moveFirst();
    EXPECT_EQ(ruku().text("编码"), "A1");
    EXPECT_EQ(ruku().text("名称"), "Big bolt");
    EXPECT_EQ(ruku().text("单位"), "新供应商");
    EXPECT_EQ(ruku().text("车型"), "解放J5");
    EXPECT_EQ(ruku().text("货款"), "已付款");
    EXPECT_EQ(ruku().text("进货日期"), "2011-01-01");
    zonghui().moveFirst();
    EXPECT_EQ(zonghui().text("名称"), "Big bolt");  // the summary row is renamed with it
    EXPECT_EQ(zonghui().text("车型"), "解放J5");
    expectStock(1, 10, 2);
}

TEST_F(Ledger, ASecondConfirmWorksFromTheValuesJustSaved) {
    seedReceived("A1", "Bolt", "2.00", 10, 10);
    ReceiptEntry e = picked(1);
    e.unitPrice = "3";
    e.quantity = "12";
    // The first modify sets jiu_danjia and jiu_shuliang to the saved 3 and 12. The identical
    // second one therefore finds no difference and the stock stays at 12; otherwise the 2 extra
    // pieces would be counted twice.
    ASSERT_EQ(huopin_xiugai(e, "A1", screen), LedgerResult::Done);
    ASSERT_EQ(huopin_xiugai(e, "A1", screen), LedgerResult::Done);
    EXPECT_EQ(jiu_danjia, 3);
    EXPECT_EQ(jiu_shuliang, 12);
    expectStock(1, 12, 3);
}

TEST_F(Ledger, ModifyIsSilentWithoutAPickOrSummaryRowAndRefusesAnEmptyBox) {
    seedReceived("A1", "Bolt", "2.00", 10, 10);
    const QStringList before = rowsOf(zonghui()) + rowsOf(ruku());
    ReceiptEntry e = picked(1);
    e.quantity = "3";

    ReceiptEntry notPicked = e;
    notPicked.pickedPosition.clear();
    // Without a picked position, or with a code that has no summary row, the modify returns
    // Ignored with no message and no screen call.
    EXPECT_EQ(huopin_xiugai(notPicked, "A1", screen), LedgerResult::Ignored);
    EXPECT_EQ(huopin_xiugai(e, "Z9", screen), LedgerResult::Ignored);
    EXPECT_TRUE(prompts.messages().isEmpty());

    ReceiptEntry blank = e;
    blank.supplier = " ";
    // A blank box is refused with the modify's own incomplete-data text, which differs from the
    // add's, and nothing is written.
    EXPECT_EQ(huopin_xiugai(blank, "A1", screen), LedgerResult::Refused);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("数据不完整！")});
    EXPECT_EQ(rowsOf(zonghui()) + rowsOf(ruku()), before);
    EXPECT_TRUE(screen.calls.isEmpty());
}

// A confirm that reaches the ledger while a modify is still walking (through the event loop the
// walk pumps) must not apply the change a second time.
TEST_F(Ledger, AConfirmArrivingDuringAModifyIsIgnored) {
    // Timers and the pump need a QCoreApplication. argc and argv are static because the
    // application keeps referring to them while it exists.
    static int argc = 1;
    static char name[] = "ledger_test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);

    // B1 comes first, so A1 sits at summary row 2, hence the row in expectStock below.
    seedArticle("B1", "Nut", 1, 1);  // the walk passes this row (and pumps) before it finds A1
    seedReceived("A1", "Bolt", "2.00", 10, 10);
    ReceiptEntry e = picked(1);
    e.quantity = "15";
    pump();  // the event loop has just run, or has not for under a slice
    LedgerResult nested = LedgerResult::Done;
    // The slot runs only when the outer modify's walk pumps the event loop. The nested modify
    // therefore arrives while the outer one is still in progress.
    QTimer::singleShot(0, [&] { nested = huopin_xiugai(e, "A1", screen); });
    // Waiting this long makes the next pump due, so the timer fires inside the walk rather than
    // after it.
    QThread::msleep(30);  // the walk's first pump now runs the event loop

    EXPECT_EQ(huopin_xiugai(e, "A1", screen), LedgerResult::Done);
    EXPECT_EQ(nested, LedgerResult::Ignored);
    // Stock rises 10 + 5 = 15 exactly once and only one message is shown, so the nested call
    // changed nothing.
    expectStock(2, 15, 2);
    EXPECT_EQ(prompts.messages(), QStringList{kModified});
}

TEST_F(Ledger, DeleteWalksTheTickedRowsFromTheLastAndKeepsASoldReceipt) {
    seedReceived("A1", "Bolt", "2", 10, 10);
    seedReceived("B2", "Nut", "1.5", 10, 3);  // 7 of its 10 are sold
    seedReceived("C3", "Washer", "0.5", 4, 4);
    seedReceipt("D4", "Gasket", "9", 1);  // no summary row

    // The ticked rows are visited from the last. D4 has no summary row, C3 and A1 are removed, and
    // B2 is kept because its 10 received exceed the 3 left. That order yields the messages as
    // listed.
    EXPECT_EQ(huopin_shanchu({1, 2, 3, 4}, screen), LedgerResult::Done);
    EXPECT_EQ(prompts.messages(), (QStringList{kNoArticle, kSold, kDeleteEnd}));
    ASSERT_EQ(ruku().recordCount(), 2);
    ruku().setAbsolutePosition(1);
    EXPECT_EQ(ruku().text("编码"), "B2");
    ruku().setAbsolutePosition(2);
    EXPECT_EQ(ruku().text("编码"), "D4");
    // Summary rows are never removed. A1 goes 10 − 10 = 0, with its average expected at 0.
    expectStock(1, 0, 0);  // the row stays with nothing on hand
    expectStock(2, 3, 1.5);
    expectStock(3, 0, 0);
    EXPECT_EQ(zonghui().recordCount(), 3);
}

TEST_F(Ledger, DeleteOfNonAdjacentRowsTakesTheRightReceipts) {
    seedReceived("A1", "Bolt", "2", 10, 10);
    seedReceived("B2", "Nut", "1", 10, 10);
    seedReceived("C3", "Washer", "3", 10, 10);
    // Working from the last tick, receipt 3 is removed first and position 1 still points at A1.
    // Removing 1 first would move C3 to position 2 and leave nothing at 3.
    EXPECT_EQ(huopin_shanchu({1, 3}, screen), LedgerResult::Done);
    ASSERT_EQ(ruku().recordCount(), 1);
    ruku().moveFirst();
    EXPECT_EQ(ruku().text("编码"), "B2");
    expectStock(2, 10, 1);
}

TEST_F(Ledger, DeleteWithNothingTickedOrAnEmptySummaryOnlyReportsTheEnd) {
    EXPECT_EQ(huopin_shanchu({}, screen), LedgerResult::Done);
    seedReceipt("A1", "Bolt", "2", 10);
    // With the summary table empty, a ticked receipt is kept and only the closing message appears,
    // without the no-article message.
    EXPECT_EQ(huopin_shanchu({1}, screen), LedgerResult::Done);
    EXPECT_EQ(prompts.messages(), (QStringList{kDeleteEnd, kDeleteEnd}));
    EXPECT_EQ(ruku().recordCount(), 1);
}

// A store failure part-way leaves the books exactly as they were, says so, and never says success.
TEST_F(Ledger, AStoreFailureMidOperationLeavesTheBooksAsTheyWere) {
    // failAfter sets storeFaults().failAfterWrites. Going by the case names, 0 fails the first
    // write of the operation, 1 fails the next, and 2 fails the second of two receipt deletions.
    struct Case {
        const char* what;
        int failAfter;
        std::function<LedgerResult(Ledger&)> run;
    };
    const Case cases[] = {
        {"add of a new article, first write", 0,
         [](Ledger& t) { return huopin_tianjia(entry("N1", "New", "1", "1"), t.screen); }},
        {"add of a new article, summary row", 1,
         [](Ledger& t) { return huopin_tianjia(entry("N1", "New", "1", "1"), t.screen); }},
        {"add of a known article, summary update", 1,
         [](Ledger& t) { return huopin_tianjia(entry("A1", "Bolt", "3.2", "5"), t.screen); }},
        {"modify, receipt update", 1,
         [](Ledger& t) {
             ReceiptEntry e = t.picked(1);
             e.quantity = "12";
             return huopin_xiugai(e, "A1", t.screen);
         }},
        {"delete of two receipts, the second", 2,
         [](Ledger& t) {
             return huopin_shanchu({1, 2}, t.screen);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh store per case, as in the modify table, so each starts from the same two
        // articles.
        program.closeStore();
        tarvento::testing::TempProgram fresh;
        fresh.openStore();
        seedReceived("A1", "Bolt", "2.00", 10, 10);
        seedReceived("B2", "Nut", "1", 10, 10);
        const QStringList before = rowsOf(zonghui()) + rowsOf(ruku());
        prompts.clear();
        screen.calls.clear();

        storeFaults().failAfterWrites = c.failAfter;
        EXPECT_EQ(c.run(*this), LedgerResult::StoreFailed);
        storeFaults() = StoreFaults{};

        // Every prompt shown is a message. The last one is the store error under its error title,
        // and no success text appears.
        ASSERT_EQ(prompts.shown().size(), prompts.messages().size());
        ASSERT_FALSE(prompts.shown().empty());
        const auto& last = prompts.shown().back();
        EXPECT_EQ(last.text, storeFailureText("write failed (injected)"));
        EXPECT_EQ(last.title, "出错提示");
        for (const QString& m : {kAdded, kModified, kDeleteEnd}) EXPECT_FALSE(prompts.messages().contains(m));
        // The boxes are not emptied, yet the list is refreshed so it shows the books as restored.
        EXPECT_FALSE(screen.calls.contains("empty"));
        EXPECT_TRUE(screen.calls.contains("refresh"));
        // Both tables match the snapshot even when the failure came after earlier writes of the
        // same operation.
        EXPECT_EQ(rowsOf(zonghui()) + rowsOf(ruku()), before);

        // The record sets work on: the next add lands whole, and the files agree with them.
        prompts.clear();
        EXPECT_EQ(huopin_tianjia(entry("N2", "Newer", "1", "1"), screen), LedgerResult::Done);
        const QStringList after = rowsOf(zonghui()) + rowsOf(ruku());
        // Closing and reopening reads the rows back from the files, so the record sets and the
        // stored data are shown to agree after the rollback.
        fresh.closeStore();
        fresh.openStore();
        EXPECT_EQ(rowsOf(zonghui()) + rowsOf(ruku()), after);
        // Three rows in each table: A1, B2 and the new N2.
        EXPECT_EQ(zonghui().recordCount(), 3);
        EXPECT_EQ(ruku().recordCount(), 3);
        fresh.closeStore();
        program.openStore();
    }
}

// The add without its messages, for many receipts in one unit of work: the same check, whichever
// order the summary is open in, found by the walk or through the index of codes and names.
TEST_F(Ledger, TheQuietAddDecidesAsTheWalkAndShowsNothing) {
    seedArticle("X1", "Bolt", 10, "2");
    seedArticle("X2", "Nut", 5, "1");
    // Opening the summary in descending name order checks that neither the walk nor the index
    // depends on row order.
    zonghui().open(Query{QString(), {}, QStringLiteral("名称 desc")});  // Nut before Bolt
    ArticleIndex index(zonghui());
    struct Case {
        const char* code;
        const char* name;
        QString status;
    };
    // The same rules as huopin_jiancha. X1 under another name clashes, " X1 " trimmed with its own
    // name is known, and a new code with an existing name clashes.
    for (const Case& c : {Case{"X1", "Nut", kArticleClash}, Case{" X1 ", "Bolt", kArticleKnown},
                          Case{"X3", "Bolt", kArticleClash}, Case{"X3", "Washer", kArticleNew}}) {
        EXPECT_EQ(index.status(c.code, c.name), c.status) << c.code << c.name;
        EXPECT_EQ(articleStatus(c.code, c.name), c.status) << c.code << c.name;
    }

    // The quiet add runs inside its caller's unit of work (its log entry goes with it).
    Transaction tx(store());
    EXPECT_EQ(addReceiptQuietly(entry("X1", "Bolt", "3.2", "5"), "2011-02-03", &index), ReceiptAdd::Added);
    EXPECT_EQ(addReceiptQuietly(entry("X3", "Washer", "1", "4"), "2011-02-04", &index), ReceiptAdd::Added);
    // With a null index the add uses the walk, and it still sees X3 written just before inside the
    // same transaction. The index already knows X3 from the earlier add that was given it.
    EXPECT_EQ(addReceiptQuietly(entry("X3", "Washer", "2", "4"), "2011-02-05", nullptr), ReceiptAdd::Added);
    EXPECT_EQ(index.status("X3", "Washer"), kArticleKnown);
    EXPECT_EQ(addReceiptQuietly(entry("X2", "Bolt", "1", "1"), "2011-02-06", &index), ReceiptAdd::Clash);
    tx.commit();
    EXPECT_TRUE(prompts.shown().empty());

    // Three receipts, because the clash wrote nothing. X1 has 10 at 2 plus 5 at 3.2, giving 15 at
    // 2.4. X3 has 4 at 1 then 4 at 2, giving 8 at (4 + 8) / 8 = 1.5.
    ASSERT_EQ(ruku().recordCount(), 3);
    ruku().setAbsolutePosition(1);
    // The receipt date is the one passed to the quiet add, not the clock.
    EXPECT_EQ(ruku().text("进货日期"), "2011-02-03");
    ASSERT_TRUE(tarvento::testing::findRow(zonghui(), "编码", "X1"));
    EXPECT_EQ(zonghui().text("库存量"), "15");
    EXPECT_EQ(zonghui().number("库存均价"), 2.4);
    ASSERT_TRUE(tarvento::testing::findRow(zonghui(), "编码", "X3"));
    EXPECT_EQ(zonghui().text("库存量"), "8");
    EXPECT_EQ(zonghui().number("库存均价"), 1.5);
}

}  // namespace

namespace {

// A receipt that holds a fraction (written before quantities were checked) is corrected to a whole
// quantity: the stock moves by exactly the difference from what the book records, and a fraction is
// refused with nothing written.
TEST_F(Ledger, AModifyMovesTheStockByTheDifferenceTheBookRecords) {
    // The quantity 2.6 is stored directly as a number, bypassing the ledger.
    tarvento::testing::addRow(ruku(), {{"编码", "A1"},
                                       {"名称", "Bolt"},
                                       {"进货价", "2"},
                                       {"数量", 2.6},
                                       {"单位", "老供应商"},
                                       {"车型", "东风天锦"},
                                       {"货款", "未付款"},
                                       {"进货日期", "2011-01-01"}});
    seedArticle("A1", "Bolt", 2.6, "2");
    // pickReceipt sets jiu_shuliang to the stored 2.6. The picked position is then set by hand.
    ReceiptEntry e = pickReceipt(1);
    e.pickedPosition = "1";
    EXPECT_DOUBLE_EQ(jiu_shuliang, 2.6);

    e.quantity = "1.5";
    // 1.5 is refused with the too-few message and the stock stays at 2.6.
    EXPECT_EQ(huopin_xiugai(e, "A1", screen), LedgerResult::Refused);
    EXPECT_EQ(prompts.messages(), QStringList{kTooFew});
    expectStock(1, 2.6, 2);

    e.quantity = "3";
    // 3 is accepted. The stock moves by 3 − 2.6 = 0.4 to exactly 3, not by a difference from a
    // rounded old quantity.
    EXPECT_EQ(huopin_xiugai(e, "A1", screen), LedgerResult::Done);
    zonghui().moveFirst();
    EXPECT_DOUBLE_EQ(zonghui().number("库存量"), 3);
    ruku().moveFirst();
    EXPECT_EQ(ruku().number("数量"), 3);
}

}  // namespace
