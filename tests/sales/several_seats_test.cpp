// Several seats on one set of books: each seat is a process of its own with its own store (the store
// is one per process), so each holds its own copy of the books in its record sets. A write that
// computes from a stored value must compute from what the books hold when it writes, never from a
// copy another seat has overtaken.

#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "dealers/repayment.h"
#include "imports/import_books.h"
#include "imports/import_plan.h"
#include "inventory/ledger.h"
#include "returns/aftersales.h"
#include "sales/sale_commit.h"
#include "sales_fixture.h"
#include "store/pg_connection.h"
#include "store/queries.h"
#include "store/statement.h"
#include "support/test_server.h"

using namespace tarvento;
using tarvento::testing::SalesFixture;

namespace {

// Another seat: a child process that opens the books when told to and, when told again, runs its
// work on them and hands back every message it was shown.
class OtherSeat {
public:
    OtherSeat(const QString& folder, tarvento::testing::ScriptedPrompts& prompts, std::function<void()> work) {
        int toSeat[2], fromSeat[2];
        if (pipe(toSeat) != 0 || pipe(fromSeat) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            // The parent holds no store while seats are made, so nothing of its connection is shared.
            close(toSeat[1]);
            close(fromSeat[0]);
            int status = 1;
            try {
                waitFor(toSeat[0]);
                setStore(Store::open(folder));
                signal(fromSeat[1], "r");
                waitFor(toSeat[0]);
                prompts.clear();
                work();
                status = 0;
            } catch (...) {
            }
            signal(fromSeat[1], prompts.messages().join(u'\n').toUtf8());
            _exit(status);
        }
        close(toSeat[0]);
        close(fromSeat[1]);
        to_ = toSeat[1];
        from_ = fromSeat[0];
    }
    ~OtherSeat() {
        if (to_ >= 0) close(to_);
        if (from_ >= 0) close(from_);
        if (pid_ > 0 && !finished_) waitpid(pid_, nullptr, 0);
    }

    // Opens the books; returns once they are loaded.
    void open() {
        signal(to_, "o");
        char ready = 0;
        if (read(from_, &ready, 1) != 1) ADD_FAILURE() << "the seat did not open the books";
    }
    void go() { signal(to_, "g"); }
    // Waits for the seat to end: the messages it was shown; a throw from its work is a failure.
    QStringList finish() {
        QByteArray told;
        char buffer[4096];
        for (ssize_t n; (n = read(from_, buffer, sizeof buffer)) > 0;) told.append(buffer, n);
        int status = 0;
        waitpid(pid_, &status, 0);
        finished_ = true;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the seat's work failed";
        return told.isEmpty() ? QStringList() : QString::fromUtf8(told).split(u'\n');
    }

private:
    static void waitFor(int fd) {
        char c = 0;
        if (read(fd, &c, 1) != 1) _exit(2);
    }
    static void signal(int fd, const QByteArray& bytes) {
        if (write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) != bytes.size()) _exit(3);
    }

    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    bool finished_ = false;
};

class SeveralSeatsTest : public SalesFixture {
protected:
    // What the books hold for an article and a dealer, read by a fresh opening.
    struct Figures {
        double stock, averageCost, sold, dealerQuantity, dealerProfit, dealerPaid, dealerUnpaid;
        int soldLines;
    };
    Figures booksNow(const QString& code, const QString& dealer) {
        program.closeStore();
        program.openStore();
        RecordSet& zonghui = store().rs_zonghui();
        RecordSet& xss = store().rs_xss();
        const int a = findRow(zonghui, "编码", code);
        const int d = findRow(xss, "销售商", dealer);
        EXPECT_GE(a, 0);
        EXPECT_GE(d, 0);
        return {zonghui.numberAt(a, 2),          zonghui.numberAt(a, 3),           zonghui.numberAt(a, 4),
                xss.numberAt(d, 1),              xss.numberAt(d, 2),               xss.numberAt(d, 3),
                xss.numberAt(d, 4),              store().rs_chuku().recordCount()};
    }

    // One row of a file under its header, planned and imported as the import screen does it.
    static ImportOutcome importRow(ImportKind kind, const QStringList& header, const QStringList& row) {
        SheetRead sheet;
        sheet.rows = {{1, header}, {2, row}};
        ImportPlan plan;
        if (!startPlan(kind, sheet, &plan)) throw std::runtime_error("plan");
        const ImportOutcome outcome = runImport(&plan, {});
        if (outcome.status != ImportOutcome::Done) throw std::runtime_error(("import: " + outcome.why).toStdString());
        return outcome;
    }
    // One goods row (code, name, quantity, unit price) from 供应商甲.
    static void importGoods(const QStringList& row) {
        if (importRow(ImportKind::Goods, {"编码", "名称", "数量", "单价", "单位"}, row + QStringList{"供应商甲"})
                .imported != 1)
            throw std::runtime_error("import refused");
    }

    // Seat A's copy of A1 (10 on hand at 8) and of 老王 (every total `dealerTotals`) is loaded; seat B
    // then sells 3 of A1 to 老王, paid.
    void seatBSellsUnderAStaleCopy(double dealerTotals) {
        addArticle("A1", "机油", 10, 8);
        addDealer("老王", dealerTotals, dealerTotals, dealerTotals, dealerTotals);
        program.closeStore();
        OtherSeat seatB(program.folder(), shown, [&] { sellNow("A1", "10", "3", "老王", true); });
        program.openStore();  // seat A
        seatB.open();
        seatB.go();
        EXPECT_EQ(seatB.finish().join(" | ").toStdString(), "信息录入成功！");
    }

    void sellNow(const QString& code, const QString& price, const QString& quantity, const QString& dealer,
                 bool paid) {
        lanzi_weizhi = 1;
        putLine(code, price, quantity, dealer, paid);
        EXPECT_EQ(maichu_queren(QStringLiteral("5"), {}), SaleOutcome::Committed) << shown.texts().join(" | ").toStdString();
    }
};

TEST_F(SeveralSeatsTest, TwoSeatsRacingForTheLastPieceSellItOnce) {
    // On the files one copy of the program writes at a time; several seats write to a server.
    if (!program.database()) GTEST_SKIP() << "a test of books on a server";
    addArticle("A1", "机油", 1, 8);
    addDealer("老王", 0, 0, 0, 0);
    putLine("A1", "10", "1", "老王");
    program.closeStore();

    auto sell = [] {
        if (maichu_queren(QStringLiteral("5"), {}) == SaleOutcome::Failed) throw std::runtime_error("failed");
    };
    OtherSeat first(program.folder(), shown, sell), second(program.folder(), shown, sell);
    first.open();
    second.open();  // both hold the last piece in their copy of the books
    first.go();
    second.go();
    QStringList told = first.finish() + second.finish();
    told.sort();
    EXPECT_EQ(told.join(" | ").toStdString(),
              "A1此货品库存中还有数量为：0====库存数量比卖出的少，交易不成功！ | 信息录入成功！");

    const Figures books = booksNow("A1", "老王");
    EXPECT_EQ(books.soldLines, 1);
    EXPECT_EQ(books.stock, 1 - books.soldLines);
    EXPECT_EQ(books.sold, 1);
    EXPECT_EQ(books.dealerQuantity, 1);
    EXPECT_EQ(store().rs_yunfei().recordCount(), 1) << "the refused sale wrote its freight";
}

// Seat A's copy is loaded; seat B then sells; A, not having seen it, receives and sells. The books
// hold both seats' work, not A's copy written over B's.
TEST_F(SeveralSeatsTest, AStaleCopyNeverWritesOverAnotherSeatsWork) {
    seatBSellsUnderAStaleCopy(1);

    shown.clear();
    ReceiptEntry receipt{"A1", "机油", "11", "5", "供应商甲", "通用", true, ""};
    LedgerScreen screen;
    EXPECT_EQ(huopin_tianjia(receipt, screen), LedgerResult::Done) << shown.texts().join(" | ").toStdString();
    sellNow("A1", "12", "2", "老王", false);

    const Figures books = booksNow("A1", "老王");
    EXPECT_EQ(books.soldLines, 2);
    EXPECT_EQ(books.stock, 10 - 3 + 5 - 2);
    EXPECT_DOUBLE_EQ(books.averageCost, 9.25);  // (7 × 8 + 5 × 11) / 12, over what B left on hand
    EXPECT_EQ(books.sold, 3 + 2);
    EXPECT_EQ(books.dealerQuantity, 1 + 3 + 2);
    EXPECT_DOUBLE_EQ(books.dealerProfit, 1 + 3 * (10 - 8) + 2 * (12 - 9.25));
    EXPECT_DOUBLE_EQ(books.dealerPaid, 1 + 30);
    EXPECT_DOUBLE_EQ(books.dealerUnpaid, 1 + 24);
}

// Seat B changes one receipt and deletes another; seat A, not having seen either, tries the same.
// Neither receipt is taken out of the stock a second time.
TEST_F(SeveralSeatsTest, AReceiptChangedOrDeletedByAnotherSeatIsNotTakenOutOfStockAgain) {
    LedgerScreen screen;
    ReceiptEntry first{"A1", "机油", "8", "10", "供应商甲", "通用", true, ""};
    ReceiptEntry second{"A1", "机油", "11", "5", "供应商甲", "通用", true, ""};
    ASSERT_EQ(huopin_tianjia(first, screen), LedgerResult::Done);
    ASSERT_EQ(huopin_tianjia(second, screen), LedgerResult::Done);
    addDealer("老王", 0, 0, 0, 0);
    program.closeStore();

    auto changeFirstDeleteSecond = [&] {
        ReceiptEntry changed = first;
        changed.quantity = "8";
        changed.pickedPosition = "1";
        jiu_danjia = 8;
        jiu_shuliang = 10;
        if (huopin_xiugai(changed, "A1", screen) != LedgerResult::Done) throw std::runtime_error("modify");
        if (huopin_shanchu({2}, screen) != LedgerResult::Done) throw std::runtime_error("delete");
    };
    OtherSeat seatB(program.folder(), shown, changeFirstDeleteSecond);
    program.openStore();  // seat A
    seatB.open();
    seatB.go();
    seatB.finish();

    shown.clear();
    ReceiptEntry changed = first;
    changed.quantity = "9";
    changed.pickedPosition = "1";
    jiu_danjia = 8;
    jiu_shuliang = 10;
    EXPECT_EQ(huopin_xiugai(changed, "A1", screen), LedgerResult::StoreFailed);
    EXPECT_EQ(huopin_shanchu({2}, screen), LedgerResult::StoreFailed);
    const QStringList told = shown.messages();
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[0].contains(kRowGoneElsewhere) && told[1].contains(kRowGoneElsewhere))
        << told.join(" | ").toStdString();

    const Figures books = booksNow("A1", "老王");
    EXPECT_EQ(books.stock, 8);
    EXPECT_DOUBLE_EQ(books.averageCost, 7.99);  // as seat B left it
    EXPECT_EQ(store().rs_ruku().recordCount(), 1);
}

class SeveralSeatsWithSoldLines : public SeveralSeatsTest {
protected:
    // Two unpaid lines to 老王 (100 × 1 and 50 × 2); seat A's copy is loaded and seat B has run `work`.
    void afterSeatB(const std::function<void()>& work) {
        addArticle("A1", "机油", 10, 8);
        addDealer("老王", 0, 0, 0, 0);
        sellNow("A1", "100", "1", "老王", false);
        sellNow("A1", "50", "2", "老王", false);
        program.closeStore();
        OtherSeat seatB(program.folder(), shown, work);
        program.openStore();  // seat A
        seatB.open();
        seatB.go();
        seatB.finish();
        shown.clear();
    }
    // Seat B repays 100 of 老王's 200 unpaid (settling the 100 line); seat A's boxes, filled from its
    // copy loaded before, still show the 200.
    DealerBoxes boxesBeforeSeatBRepays100() {
        afterSeatB([] {
            DealerBoxes boxes;
            lv_xss_dianji(1, &boxes);
            if (repay(boxes, "100", 1) != RepaymentOutcome::Written) throw std::runtime_error("repay");
        });
        DealerBoxes boxes;
        EXPECT_TRUE(lv_xss_dianji(1, &boxes));
        return boxes;
    }
};

TEST_F(SeveralSeatsWithSoldLines, ALineTakenBackByAnotherSeatIsNotTakenBackAgain) {
    afterSeatB([] {
        if (returnPickedLine(2) != ReturnOutcome::Returned) throw std::runtime_error("return");
    });
    EXPECT_EQ(returnPickedLine(2), ReturnOutcome::Failed);
    // (The files' copy sees at once that the book changed and finds no second line any more.)
    if (program.database()) {
        EXPECT_TRUE(shown.messages().join("").contains(kRowGoneElsewhere)) << shown.texts().join(" | ").toStdString();
    }

    const Figures books = booksNow("A1", "老王");
    EXPECT_EQ(books.soldLines, 1);
    EXPECT_EQ(books.stock, 10 - 1);
    EXPECT_EQ(books.sold, 1);
    EXPECT_EQ(books.dealerQuantity, 1);
    EXPECT_DOUBLE_EQ(books.dealerUnpaid, 100);
}

// Seat A lists the sold lines (as the returns screen does, with their row ids); seat B then takes back
// the first one, and seat A takes in B's work as it does between operations while a screen is open.
// Seat A's second listed line (50 × 2) is now its first.
class ALineListedBeforeAnotherSeatsReturn : public SeveralSeatsWithSoldLines {
protected:
    void SetUp() override {
        SeveralSeatsWithSoldLines::SetUp();
        addArticle("A1", "机油", 10, 8);
        addDealer("老王", 0, 0, 0, 0);
        sellNow("A1", "100", "1", "老王", false);
        sellNow("A1", "50", "2", "老王", false);
        program.closeStore();
        OtherSeat seatB(program.folder(), shown, [] {
            if (returnPickedLine(1) != ReturnOutcome::Returned) throw std::runtime_error("return");
        });
        program.openStore();  // seat A
        shouhou_rows(&listed);
        ASSERT_EQ(listed.size(), 2u);
        seatB.open();
        seatB.go();
        seatB.finish();
        store().followOtherSeats(false);
        shown.clear();
    }
    std::vector<qint64> listed;
};

TEST_F(ALineListedBeforeAnotherSeatsReturn, AReturnOrCorrectionOfTheLineTakenBackThereIsRefused) {
    EXPECT_EQ(returnPickedLine(1, listed[0]), ReturnOutcome::Failed);
    EXPECT_EQ(correctPickedLine(1, {"99", "1", "老王", "未付款"}, listed[0]), CorrectionOutcome::Failed);
    EXPECT_EQ(shown.messages().filter(kRowGoneElsewhere).size(), 2) << shown.texts().join(" | ").toStdString();

    // The line that moved into the first row is neither taken back nor overwritten.
    const Figures books = booksNow("A1", "老王");
    EXPECT_EQ(books.soldLines, 1);
    EXPECT_EQ(books.stock, 10 - 2);
    EXPECT_EQ(books.dealerQuantity, 2);
    EXPECT_DOUBLE_EQ(books.dealerUnpaid, 100);
    EXPECT_EQ(store().rs_chuku().text("销售价"), "50");
}

TEST_F(ALineListedBeforeAnotherSeatsReturn, AReturnAndACorrectionGoToTheListedLineWhereverItMoved) {
    SoldLineBoxes boxes;
    ASSERT_TRUE(shouhou_dianji(2, &boxes, listed[1]));
    EXPECT_EQ(boxes.price, "50");
    boxes.quantity = "2";
    EXPECT_EQ(correctPickedLine(2, boxes, listed[1]), CorrectionOutcome::Written) << shown.texts().join(" | ").toStdString();
    EXPECT_EQ(returnPickedLine(2, listed[1]), ReturnOutcome::Returned) << shown.texts().join(" | ").toStdString();

    const Figures books = booksNow("A1", "老王");
    EXPECT_EQ(books.soldLines, 0);
    EXPECT_EQ(books.stock, 10);
    EXPECT_EQ(books.sold, 0);
    EXPECT_EQ(books.dealerQuantity, 0);
    EXPECT_DOUBLE_EQ(books.dealerUnpaid, 0);
}

TEST_F(SeveralSeatsWithSoldLines, ARepaymentOnAStaleCopyKeepsTheOtherSeatsRepayment) {
    DealerBoxes boxes = boxesBeforeSeatBRepays100();
    EXPECT_EQ(boxes.unpaid, "200") << "seat A's copy is from before seat B's repayment";
    EXPECT_EQ(repay(boxes, "60", 1), RepaymentOutcome::Written) << shown.texts().join(" | ").toStdString();

    // B settled the 100 line; A's 60 settles no whole line and waits as the balance.
    const Figures books = booksNow("A1", "老王");
    EXPECT_DOUBLE_EQ(books.dealerPaid, 100);
    EXPECT_DOUBLE_EQ(books.dealerUnpaid, 200 - 100 - 60);
    EXPECT_DOUBLE_EQ(store().rs_xss().numberAt(0, 5), 60);
}

// An edit of the dealer from boxes filled before another seat's repayment would write the old
// amounts back over it: it is refused, and the books keep the repayment.
TEST_F(SeveralSeatsWithSoldLines, ADealerEditOnAStaleCopyIsRefused) {
    DealerBoxes boxes = boxesBeforeSeatBRepays100();
    boxes.details = "新地址";
    EXPECT_EQ(confirmDealerEdit(1, boxes), EditOutcome::Failed);
    EXPECT_TRUE(shown.messages().join("").contains(kRowGoneElsewhere)) << shown.texts().join(" | ").toStdString();

    const Figures books = booksNow("A1", "老王");
    EXPECT_DOUBLE_EQ(books.dealerPaid, 100);
    EXPECT_DOUBLE_EQ(books.dealerUnpaid, 200 - 100);
    EXPECT_NE(field(store().rs_xss(), 0, "销售商基本资料").toString(), "新地址");
}

}  // namespace

// Two seats receive the first delivery of the same new article at the same moment (at the receipt
// screen, or by an import): the books get one article holding both deliveries, not two.
TEST_F(SeveralSeatsTest, TwoSeatsAddingTheSameNewArticleMakeOneArticle) {
    if (!program.database()) GTEST_SKIP() << "a test of books on a server";
    program.closeStore();
    // Each seat its own program folder on the same books (an import's safety copy goes to the seat's
    // own backup folder).
    QTemporaryDir firstFolder, secondFolder;
    for (const QTemporaryDir* folder : {&firstFolder, &secondFolder})
        ASSERT_TRUE(QFile::copy(program.folder() + "/tarvento.ini", folder->filePath("tarvento.ini")));
    const std::vector<std::pair<QString, std::function<void()>>> ways{
        {"N1",
         [] {
             LedgerScreen screen;
             if (huopin_tianjia({"N1", "新货", "10", "4", "供应商甲", "通用", true, ""}, screen) != LedgerResult::Done)
                 throw std::runtime_error("receipt");
         }},
        {"N2", [] { importGoods({"N2", "新货二", "4", "10"}); }},
    };
    for (const auto& [code, receive] : ways) {
        SCOPED_TRACE(code.toStdString());
        OtherSeat first(firstFolder.path(), shown, receive), second(secondFolder.path(), shown, receive);
        first.open();
        second.open();  // neither holds the new article
        first.go();
        second.go();
        first.finish();
        second.finish();

        program.openStore();
        RecordSet& articles = store().rs_zonghui();
        std::vector<int> rows;
        for (int i = 0; i < articles.recordCount(); ++i)
            if (field(articles, i, "编码").toString() == code) rows.push_back(i);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(field(articles, rows[0], "库存量").toDouble(), 8);
        int receipts = 0;
        for (int i = 0; i < store().rs_ruku().recordCount(); ++i)
            receipts += field(store().rs_ruku(), i, "编码").toString() == code ? 1 : 0;
        EXPECT_EQ(receipts, 2);
        program.closeStore();
    }
}

namespace {

// An import adds to the stock the books hold, not to the copy it loaded before another seat sold.
TEST_F(SeveralSeatsTest, AnImportOnAStaleCopyAddsToWhatTheBooksHold) {
    seatBSellsUnderAStaleCopy(0);

    importGoods({"A1", "机油", "5", "11"});
    const Figures books = booksNow("A1", "老王");
    EXPECT_EQ(books.stock, 10 - 3 + 5);
    EXPECT_DOUBLE_EQ(books.averageCost, 9.25);  // (7 × 8 + 5 × 11) / 12
    EXPECT_EQ(books.sold, 3);
}

}  // namespace

namespace {

// A try that the server rolled back loads the book again, with other seats' work in it: there the
// rows a list showed may have moved. The next try still writes the row the list showed.
class SeveralSeatsRetrying : public SeveralSeatsTest {
protected:
    // Receipts of A1 of 1, 2, 3 and 4 pieces at 8, and 老王 with two unpaid lines; seat A's copy is
    // loaded, then seat B deletes the first receipt and makes 老王 owe the most of the dealers, so the
    // list of dealers by amount owed puts him first. The server then gets in the way of the first
    // try of seat A's next operation once.
    void SetUp() override {
        SeveralSeatsTest::SetUp();
        if (!program.database()) GTEST_SKIP() << "a test of books on a server";
        LedgerScreen screen;
        for (const char* quantity : {"1", "2", "3", "4"})
            ASSERT_EQ(huopin_tianjia({"A1", "机油", "8", quantity, "供应商甲", "通用", true, ""}, screen),
                      LedgerResult::Done);
        addDealer("老王", 0, 0, 0, 0);
        addDealer("小李", 0, 0, 0, 50);
        sellNow("A1", "20", "1", "老王", false);
        sellNow("A1", "10", "1", "老王", false);
        program.closeStore();
        OtherSeat seatB(program.folder(), shown, [&] {
            LedgerScreen screen;
            if (huopin_shanchu({1}, screen) != LedgerResult::Done) throw std::runtime_error("delete");
            lanzi_weizhi = 1;
            sellNow("A1", "40", "1", "老王", false);
        });
        program.openStore();  // seat A
        store().rs_xss().open(queries::xssByUnpaidDesc());  // 小李 first, as the dealer list showed it
        seatB.open();
        seatB.go();
        seatB.finish();
        shown.clear();
        program.database()->connection().exec(
            "create sequence tries; "
            "create function in_the_way() returns trigger language plpgsql as $$ begin "
            "if nextval('tries') = 1 then raise exception 'in the way' using errcode = '40001'; end if; "
            "return coalesce(new, old); end $$");
        for (Table t : {Table::Ruku, Table::Xss})
            program.database()->connection().exec("create trigger in_the_way before update or delete on " +
                                                  quoted(tableDef(t).tableName) +
                                                  " for each row execute function in_the_way()");
    }
    // The quantities of A1's receipts, in book order, read by a fresh opening.
    QStringList receiptsNow() {
        program.closeStore();
        program.openStore();
        QStringList quantities;
        for (int i = 0; i < store().rs_ruku().recordCount(); ++i)
            quantities << field(store().rs_ruku(), i, "数量").toString();
        return quantities;
    }
};

TEST_F(SeveralSeatsRetrying, AModifiedReceiptIsTheOneTheListShowed) {
    LedgerScreen screen;
    ReceiptEntry changed{"A1", "机油", "8", "6", "供应商甲", "通用", true, "3"};
    jiu_danjia = 8;
    jiu_shuliang = 3;
    EXPECT_EQ(huopin_xiugai(changed, "A1", screen), LedgerResult::Done) << shown.texts().join(" | ").toStdString();
    EXPECT_EQ(receiptsNow(), QStringList({"2", "6", "4"}));
    EXPECT_EQ(booksNow("A1", "老王").stock, 2 + 6 + 4 - 3);
}

TEST_F(SeveralSeatsRetrying, ADeletedReceiptIsTheOneTheListShowed) {
    LedgerScreen screen;
    EXPECT_EQ(huopin_shanchu({3}, screen), LedgerResult::Done) << shown.texts().join(" | ").toStdString();
    EXPECT_EQ(receiptsNow(), QStringList({"2", "4"}));
    EXPECT_EQ(booksNow("A1", "老王").stock, 2 + 4 - 3);
}

TEST_F(SeveralSeatsRetrying, ARepaymentGoesToTheDealerTheListShowed) {
    DealerBoxes boxes;
    ASSERT_TRUE(lv_xss_dianji(1, &boxes));
    ASSERT_EQ(boxes.name, "小李");
    EXPECT_EQ(repay(boxes, "50", 1), RepaymentOutcome::Written) << shown.texts().join(" | ").toStdString();
    program.closeStore();
    program.openStore();
    RecordSet& dealers = store().rs_xss();
    for (int i = 0; i < dealers.recordCount(); ++i) {
        const QString name = field(dealers, i, "销售商").toString();
        SCOPED_TRACE(name.toStdString());
        EXPECT_DOUBLE_EQ(field(dealers, i, "货款未付金额").toDouble(), name == "小李" ? 0 : 70);
        EXPECT_DOUBLE_EQ(field(dealers, i, "余额").toDouble(), name == "小李" ? 50 : 0);
    }
}

}  // namespace

namespace {

// A dealer another seat added since this seat's copy was loaded is not imported a second time (its
// sales would be split between two rows): the row is skipped as one the books hold.
TEST_F(SeveralSeatsTest, ADealerAnotherSeatAddedIsNotImportedAgain) {
    const QStringList header{"销售商", "销售商基本资料"};
    program.closeStore();
    OtherSeat seatB(program.folder(), shown, [&] { importRow(ImportKind::Dealers, header, {"新客", "东街 1 号"}); });
    program.openStore();  // seat A
    seatB.open();
    seatB.go();
    seatB.finish();

    const ImportOutcome outcome = importRow(ImportKind::Dealers, header, {"新客", "西街 2 号"});
    EXPECT_EQ(outcome.imported, 0);
    EXPECT_EQ(outcome.skipped, 1);
    program.closeStore();
    program.openStore();
    ASSERT_EQ(store().rs_xss().recordCount(), 1);
    EXPECT_EQ(field(store().rs_xss(), 0, "销售商基本资料").toString(), "东街 1 号");
}

}  // namespace

