// Every operation that writes a quantity, a price or an amount into the books checks it itself,
// whatever screen (or none) handed it over: a negative value where the box types no sign, a value
// that is not finite and one longer than the 15 digits the program shows are refused with the
// operation's own message, and nothing is written.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "common/frame_state.h"
#include "common/seams.h"
#include "dealers/repayment.h"
#include "expenses/expense_book.h"
#include "inventory/ledger.h"
#include "returns/aftersales.h"
#include "sales/basket.h"
#include "sales/books_snapshot.h"
#include "sales/sale_commit.h"
#include "store/store.h"
#include "support/books.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

using namespace tarvento;
using namespace tarvento::testing;

namespace {

// A negative value, a value that is not finite and one too long: each operation with an unsigned
// box must refuse all three.
const QString kNegative = QStringLiteral("-5");
const QString kInfinite = QStringLiteral("1e999");
// Sixteen significant digits is one more than the 15 the program shows.
const QString kTooLong = QStringLiteral("1234567890123456");  // 16 significant digits

// The value as it would stand in a number column of the books.
double stored(const QString& text) {
    if (text == kInfinite) return std::numeric_limits<double>::infinity();
    return text.toDouble();
}

class BookableAmounts : public ::testing::Test {
protected:
    void SetUp() override {
        program.openStore();
        // A fixed clock keeps every date the operations write the same from run to run.
        setNow(QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
        resetFrameState();
        // jiu_danjia and jiu_shuliang are set to price 2 and quantity 10, the same values as the
        // receipt row below. The quantity is checked again after all refused modifies.
        jiu_danjia = 2;
        jiu_shuliang = 10;
        // The whole setup goes in as one committed unit, so every test starts from the same books:
        // one stock item A1 with 10 on hand at average price 2.
        Transaction tx(store());
        addRow(store().rs_zonghui(), {{"编码", "A1"},
                                      {"名称", "机油"},
                                      {"库存量", 10},
                                      {"库存均价", 2},
                                      {"销售量", 0},
                                      {"车型", "解放"}});
        // The receipt row matches the stock row: 10 of A1 bought at 2, already paid.
        addRow(store().rs_ruku(), {{"编码", "A1"},
                                   {"名称", "机油"},
                                   {"进货价", 2},
                                   {"数量", 10},
                                   {"单位", "散户买卖"},
                                   {"车型", "解放"},
                                   {"货款", "已付款"},
                                   {"进货日期", "2026-03-01"}});
        // Dealer 老王 owes 100, which gives the repayment an account to pay into.
        addDealer({.name = QStringLiteral("老王"), .unpaid = 100, .details = QStringLiteral("老客户")});
        // A sold line of 2 at price 50 to 老王, the row that the return and correction operations
        // pick at position 1.
        addSoldLine({.code = QStringLiteral("A1"),
                     .price = 50,
                     .quantity = 2,
                     .cost = 2,
                     .dealer = QStringLiteral("老王")});
        tx.commit();
    }
    void TearDown() override {
        // A null time undoes the fixed clock so later tests see the real time again.
        setNow(QDateTime());
        program.closeStore();
    }

    // Only the price and the quantity vary. The other fields match the A1 rows, so a refusal can
    // come only from the number under test.
    static ReceiptEntry receipt(const QString& price, const QString& quantity) {
        ReceiptEntry e;
        e.code = QStringLiteral("A1");
        e.name = QStringLiteral("机油");
        e.unitPrice = price;
        e.quantity = quantity;
        e.supplier = QStringLiteral("散户买卖");
        e.applicability = QStringLiteral("解放");
        e.pickedPosition = QStringLiteral("1");
        return e;
    }

    TempProgram program;
    ScriptedPrompts shown;
};

// message and title are what the refusal must show. badValues lists the texts this operation must
// refuse.
struct Operation {
    const char* name;
    std::function<void(const QString& value)> run;
    QString message;
    QString title;
    QStringList badValues;
};

TEST_F(BookableAmounts, EveryOperationRefusesABadNumberWithItsOwnMessageAndWritesNothing) {
    LedgerScreen screen;
    // The basket position is passed by reference; a refused line must leave it at 1.
    int lanzi_weizhi = 1;
    const QStringList unsignedBad{kNegative, kInfinite, kTooLong};
    // The freight box can take a minus sign, so for freight a negative value is not among the bad
    // ones.
    const QStringList signedBad{kInfinite, kTooLong};
    // Receipt quantities also refuse 2.6 and 0, since a receipt counts whole items and at least
    // one.
    const std::vector<Operation> operations = {
        {"receipt add, price", [&](const QString& v) { huopin_tianjia(receipt(v, "5"), screen); },
         "输入信息不完整！", "", unsignedBad},
        {"receipt add, quantity", [&](const QString& v) { huopin_tianjia(receipt("3", v), screen); },
         "输入信息不完整！", "", unsignedBad + QStringList{"2.6", "0"}},
        {"receipt modify, price", [&](const QString& v) { huopin_xiugai(receipt(v, "5"), "A1", screen); },
         "数据不完整！", "", unsignedBad},
        {"receipt modify, quantity", [&](const QString& v) { huopin_xiugai(receipt("3", v), "A1", screen); },
         "数量填写错误，或者此货品已经售出！", "", unsignedBad + QStringList{"2.6", "0"}},
        {"basket line, price",
         [&](const QString& v) {
             addBasketLine({"A1", v, "1", "老王", true}, {"A1", "机油"}, lanzi_weizhi);
         },
         "数据未写完整！", "", unsignedBad},
        {"basket line, quantity",
         [&](const QString& v) {
             addBasketLine({"A1", "3", v, "老王", true}, {"A1", "机油"}, lanzi_weizhi);
         },
         "数据未写完整！", "", unsignedBad},
        {"sale commit, freight", [&](const QString& v) { maichu_queren(v, {}); }, "数据未写完整！", "",
         signedBad},
        {"repayment, amount",
         [&](const QString& v) {
             repay({"老王", "0", "100", "0", "老客户"}, v, 1);
         },
         "输入数字有误", "提示", unsignedBad},
        {"expense, amount", [&](const QString& v) { addExpense(v, "午饭", ""); }, "请填写完整", "提示",
         unsignedBad},
        {"return correction, price",
         [&](const QString& v) {
             correctPickedLine(1, {v, "2", "老王", "未付款"});
         },
         "输入框有误，请检查！", "出错提示", unsignedBad},
        {"return correction, quantity",
         [&](const QString& v) {
             correctPickedLine(1, {"50", v, "老王", "未付款"});
         },
         "输入框有误，请检查！", "出错提示", unsignedBad},
    };
    for (const Operation& op : operations) {
        for (const QString& value : op.badValues) {
            SCOPED_TRACE(std::string(op.name) + " = " + value.toStdString());
            // The books are snapshotted before each try and compared after it; any row written or
            // changed would show as a difference.
            const QStringList before = snapshotBooks(program.folder());
            shown.clear();
            op.run(value);
            // Exactly one message, no question: a refusal stops before any confirmation is asked.
            ASSERT_EQ(shown.shown().size(), 1u);
            EXPECT_EQ(shown.shown()[0].kind, Shown::Message);
            EXPECT_EQ(shown.shown()[0].text, op.message);
            EXPECT_EQ(shown.shown()[0].title, op.title);
            EXPECT_EQ(snapshotBooks(program.folder()), before);
            EXPECT_EQ(lanzi_weizhi, 1);
        }
    }
    // Checked once after every case, including the modifies, which would otherwise have changed
    // the picked receipt's remembered quantity.
    EXPECT_EQ(jiu_shuliang, 10) << "a refused modify keeps the picked receipt's values";
}

// The freight box can hold a minus sign, so a negative freight is booked as before.
TEST_F(BookableAmounts, ANegativeFreightStillGoesThrough) {
    int lanzi_weizhi = 1;
    ASSERT_TRUE(addBasketLine({"A1", "3", "1", "老王", true}, {"A1", "机油"}, lanzi_weizhi));
    EXPECT_EQ(maichu_queren("-5", {}), SaleOutcome::Committed);
    EXPECT_EQ(store().rs_yunfei().recordCount(), 1);
}

// The basket is a table: a line that holds a bad number when the sale is committed (whatever wrote
// it) stops the whole commit before the freight question.
TEST_F(BookableAmounts, ACommitRefusesABasketLineWithABadNumber) {
    for (const QString& value : {kNegative, kInfinite, kTooLong}) {
        SCOPED_TRACE(value.toStdString());
        {
            // The bad value is written straight into the basket table, past any screen's checks,
            // to test the commit's own check.
            Transaction tx(store());
            RecordSet& basket = store().rs_lanzi();
            basket.setAbsolutePosition(1);
            // Every column is first filled with x, then the ones the commit reads are overwritten,
            // so only the quantity is bad.
            for (const char* column : {"编码", "名称", "销售价", "销售数量", "销售商", "货款"})
                basket.setValue(QString::fromUtf8(column), QStringLiteral("x"));
            basket.setValue(QStringLiteral("编码"), QStringLiteral("A1"));
            basket.setValue(QStringLiteral("销售价"), QStringLiteral("3"));
            basket.setValue(QStringLiteral("销售数量"), stored(value));
            basket.setValue(QStringLiteral("销售商"), QStringLiteral("老王"));
            basket.setValue(QStringLiteral("货款"), QStringLiteral("已付款"));
            basket.update();
            tx.commit();
        }
        const QStringList before = snapshotBooks(program.folder());
        shown.clear();
        // The freight 15 is itself sound, so the refusal comes only from the basket line. Its
        // single message shows the commit stopped before the freight question.
        EXPECT_EQ(maichu_queren("15", {}), SaleOutcome::Refused);
        EXPECT_EQ(shown.texts(), QStringList{"数据未写完整！"});
        EXPECT_EQ(snapshotBooks(program.folder()), before);
    }
}

// A return takes its numbers from the sold line: one the sales screen could not have typed is
// refused, and neither the stock nor the dealer moves.
TEST_F(BookableAmounts, AReturnRefusesASoldLineWithABadNumber) {
    for (const QString& value : {kNegative, kInfinite, kTooLong}) {
        for (const char* column : {"数量", "销售价"}) {
            SCOPED_TRACE(value.toStdString() + " in " + column);
            {
                Transaction tx(store());
                RecordSet& sold = store().rs_chuku();
                sold.setAbsolutePosition(1);
                // Both columns are reset to their good values on each pass, so exactly one column
                // is bad at a time.
                sold.setValue(QStringLiteral("数量"), 2);
                sold.setValue(QStringLiteral("销售价"), 50);
                sold.setValue(QString::fromUtf8(column), stored(value));
                sold.update();
                tx.commit();
            }
            const QStringList before = snapshotBooks(program.folder());
            shown.clear();
            // The return reads its numbers from the sold line and refuses with BadNumber, leaving
            // the stock and the dealer's balance unchanged.
            EXPECT_EQ(shouhou_tuihuo(1), ReturnOutcome::BadNumber);
            ASSERT_EQ(shown.shown().size(), 1u);
            EXPECT_EQ(shown.shown()[0].text, "输入框有误，请检查！");
            EXPECT_EQ(shown.shown()[0].title, "出错提示");
            EXPECT_EQ(snapshotBooks(program.folder()), before);
        }
    }
}

}  // namespace
