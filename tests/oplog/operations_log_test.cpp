// The operations log: an entry for every kind of operation, written in the operation's own unit of
// work with the seat that wrote it, kept in its own file through clear-all and restore, and failing
// the operation when it cannot be written.

#include "oplog/operations_log.h"

#include <sqlite3.h>

#include <QFile>
#include <QSettings>
#include <QSysInfo>
#include <functional>

#include "admin/backup.h"
#include "admin/book_fixture.h"
#include "admin/clear_all.h"
#include "dealers/dealer_ledger.h"
#include "dealers/repayment.h"
#include "expenses/expense_book.h"
#include "inventory/ledger.h"
#include "memos/memo_book.h"
#include "returns/aftersales.h"
#include "sales/basket.h"
#include "sales/sale_commit.h"
#include "store/queries.h"
#include "suppliers/supplier_book.h"

namespace tarvento::testing {
namespace {

// The log screen's cells of an entry.
constexpr int kNoteCell = 9;
// Cells 0 to 10 of a row are the time, the eight that shownEntry() keeps, the note, then the seat.
constexpr int kSeatCell = 10;

// One entry as the log screen shows it, without its time: 操作|编码|名称|往来|数量|金额|变动前|变动后.
QString shownEntry(const QStringList& cells) {
    // Keeps cells 1 to 8, dropping the time, the note and the seat.
    return cells.mid(1, 8).join(u'|');
}

// TearDown clears storeFaults() before the books are torn down, so a test that leaves the log
// failing does not carry that into the next one.
class OperationsLogTest : public BookFixture {
protected:
    void TearDown() override {
        storeFaults() = {};
        BookFixture::TearDown();
    }

    static std::vector<QStringList> entries(const QString& from = {}, const QString& to = {},
                                            const QString& keyword = {}) {
        // Empty dates and keyword put no limit on the list; the rows come newest first.
        return operationsLogRows(from, to, keyword);
    }
    // The newest entries, newest first, as shownEntry() gives them.
    static QStringList newest(int n) {
        QStringList out;
        const auto rows = entries();
        // Stops at the row count, so asking for more entries than exist gives fewer strings.
        for (int i = 0; i < n && i < int(rows.size()); ++i) out << shownEntry(rows[size_t(i)]);
        return out;
    }
    // Reads the newest row's note, so at least one entry must exist.
    static QString newestNote() { return entries().front()[kNoteCell]; }
    static QStringList actions() {
        QStringList out;
        // Prepending turns the newest-first rows into the actions in the order they were done.
        for (const QStringList& row : entries()) out.prepend(row[1]);
        return out;
    }

    // Rows written straight into the books, each batch as one unit of work.
    static void given(const std::function<void()>& writes) {
        Transaction tx(store());
        writes();
        tx.commit();
    }

    // Every row of the nine data files and of the log file, read with connections of their own.
    QStringList everything() const {
        QStringList all;
        // The same snapshot is taken before and after a failing operation; equal lists mean no
        // file changed.
        for (const TableDef& d : tableDefs()) all << fileRows(QDir(dataFolder()).filePath(d.fileName), d.id);
        all << logFileRows();
        return all;
    }
    QString logPath() const { return program.folder() + "/rizhi.db"; }
    // The [server] seat= line of the program folder's settings; an invalid value takes it out.
    void setSeat(const QVariant& seat) const {
        // The QSettings object writes its change when it is destroyed at the end of the call,
        // before the store is opened again.
        QSettings ini(program.folder() + "/tarvento.ini", QSettings::IniFormat);
        if (seat.isValid())
            ini.setValue("server/seat", seat);
        else
            ini.remove("server/seat");
    }
    QStringList logFileRows() const {
        // Ordered by 序号, so the first string is the first entry written; each string joins the
        // file's raw columns with '|'.
        return queryRows(logPath(), QStringLiteral("select * from \"操作日志\" order by \"序号\""));
    }

    LedgerScreen ledgerScreen;
    SupplierScreen supplierScreen;
};

TEST_F(OperationsLogTest, ReceiptsAreLoggedWithTheStockBeforeAndAfter) {
    TARVENTO_FILES_ONLY();
    ReceiptEntry receipt{"A1", "机油", "10", "5", "东风配件", "轿车", false, ""};
    ASSERT_EQ(huopin_tianjia(receipt, ledgerScreen), LedgerResult::Done);
    // Five at 10 gives amount 50 and stock going from 0 to 5.
    EXPECT_EQ(newest(1), QStringList{"入库登记|A1|机油|东风配件|5|50|库存 0|库存 5"});
    EXPECT_EQ(newestNote(), "进货价 10，未付款");

    receipt.unitPrice = "12";
    receipt.quantity = "3";
    receipt.paid = true;
    // Three at 12 is 36, and stock goes from 5 to 8.
    ASSERT_EQ(huopin_tianjia(receipt, ledgerScreen), LedgerResult::Done);
    EXPECT_EQ(newest(1), QStringList{"入库登记|A1|机油|东风配件|3|36|库存 5|库存 8"});

    // jiu_danjia and jiu_shuliang hold the picked receipt's old price and quantity, and the note's
    // 12→12 and 3→4 come from them. Raising 3 to 4 moves the stock from 8 to 9, at 4 × 12 = 48.
    jiu_danjia = 12;
    jiu_shuliang = 3;
    receipt.quantity = "4";
    receipt.pickedPosition = "2";
    ASSERT_EQ(huopin_xiugai(receipt, "A1", ledgerScreen), LedgerResult::Done);
    EXPECT_EQ(newest(1), QStringList{"入库修改|A1|机油|东风配件|4|48|库存 8|库存 9"});
    EXPECT_EQ(newestNote(), "进货价 12→12，数量 3→4，已付款");

    // Row 1 is the first receipt, five at 10, so stock falls from 9 to 4 and the amount is 50.
    ASSERT_EQ(huopin_shanchu({1}, ledgerScreen), LedgerResult::Done);
    EXPECT_EQ(newest(1), QStringList{"入库删除|A1|机油|东风配件|5|50|库存 9|库存 4"});

    // The entries are in the file itself, stamped by the clock.
    const QStringList onDisk = logFileRows();
    ASSERT_EQ(onDisk.size(), 4);
    // The file keeps raw numbers, 0 and 5, where the screen shows 库存 0 and 库存 5, and its 序号 starts
    // at 1.
    EXPECT_TRUE(onDisk[0].startsWith("1|2026-10-01 09:30:00|入库登记|A1|机油|东风配件|5|50|0|5|"))
        << (onDisk[0]).toStdString();
}

// The log's rows are no record set's rows: after a logged operation the record sets still know they
// hold what the files hold, so a new order of a whole table is sorted without loading it again.
TEST_F(OperationsLogTest, ALoggedOperationLeavesTheRecordSetsTrustedForReordering) {
    ReceiptEntry receipt{"A1", "机油", "10", "5", "东风配件", "轿车", false, ""};
    ASSERT_EQ(huopin_tianjia(receipt, ledgerScreen), LedgerResult::Done);
    RecordSet& zonghui = store().rs_zonghui();
    // Opened after the first receipt, so the second receipt is logged while the record set is
    // open.
    zonghui.openStartup();
    ASSERT_EQ(huopin_tianjia({"B2", "刹车片", "20", "2", "东风配件", "轿车", false, ""}, ledgerScreen),
              LedgerResult::Done);
    // The reorder must not reload: loadCount() stays the same, and B2 (stock 2) comes before A1
    // (stock 5) by stock ascending.
    const int loads = zonghui.loadCount();
    zonghui.open(queries::zonghuiByStockAsc());
    EXPECT_EQ(zonghui.loadCount(), loads);
    EXPECT_EQ(zonghui.text("编码"), "B2");
}

TEST_F(OperationsLogTest, ASaleLogsItsFreightAndEachLineWithStockAndWhatTheDealerOwes) {
    given([] {
        addStock("A1", 10, 8, 0);
        addStock("B2", 5, 20, 0);
        addDealer({.name = "老王", .unpaid = 100});
    });
    int row = 1;
    // A1 is two at 15 on credit, adding 30 to 老王's 100. B2 is marked paid, so its 30 leaves the
    // debt at 130.
    ASSERT_TRUE(addBasketLine({"A1", "15", "2", "老王", false}, {"A1", "A1名"}, row));
    ASSERT_TRUE(addBasketLine({"B2", "30", "1", "老王", true}, {"B2", "B2名"}, row));
    ASSERT_EQ(maichu_queren("6", {}), SaleOutcome::Committed);

    // Newest first: the freight, written before the lines, is the third entry.
    EXPECT_EQ(newest(3), (QStringList{"销售出库|B2|B2名|老王|1|30|库存 5；欠款 130|库存 4；欠款 130",
                                      "销售出库|A1|A1名|老王|2|30|库存 10；欠款 100|库存 8；欠款 130",
                                      "销售运费|||||6||"}));
    // entries()[1] is the A1 line.
    EXPECT_EQ(entries()[1][kNoteCell], "销售价 15，库存均价 8，未付款");
}

TEST_F(OperationsLogTest, DealerRepaymentCorrectionAndDeletionAreLogged) {
    given([] {
        addDealer({.name = "老王", .unpaid = 80, .details = "城东"});
        addSoldLine({.code = "A1", .price = 50, .quantity = 1, .dealer = "老王"});
        addSoldLine({.code = "B2", .price = 30, .quantity = 1, .dealer = "老王"});
    });
    // 60 repaid against 80 owed leaves 20.
    ASSERT_EQ(repay({"老王", "0", "80", "0", "城东"}, "60", 1), RepaymentOutcome::Written);
    EXPECT_EQ(newest(1), QStringList{"还款|||老王||60|欠款 80|欠款 20"});
    EXPECT_EQ(newestNote(), "销账 1 笔，已付 0→50，余额 0→10");

    ASSERT_EQ(confirmDealerEdit(1, {"王老板", "50", "25", "10", "城西"}), EditOutcome::Written);
    // The edited dealer's entry shows the new name, with the old one in the note.
    EXPECT_EQ(newest(1), QStringList{"销售商修改|||王老板|||欠款 20|欠款 25"});
    EXPECT_EQ(newestNote(), "原名 老王，已付 50→50，余额 10→10，资料 城西");

    ASSERT_TRUE(xss_lv_shanchu({1}));
    // A deletion fills no after cell.
    EXPECT_EQ(newest(1), QStringList{"销售商删除|||王老板|||欠款 25|"});
}

TEST_F(OperationsLogTest, AReturnAndASoldLineCorrectionAreLogged) {
    given([] {
        addStock("A1", 3, 8, 2);
        addDealer({.name = "老王", .unpaid = 30, .quantity = 2});
        addSoldLine({.code = "A1", .price = 15, .quantity = 2, .dealer = "老王"});
        addSoldLine({.code = "A1", .price = 15, .quantity = 1, .dealer = "老王", .date = "2026-02-01"});
    });
    ASSERT_EQ(returnPickedLine(1), ReturnOutcome::Returned);
    EXPECT_EQ(newest(1), QStringList{"客户退货|A1|A1名|老王|2|30|库存 3；欠款 30|库存 5；欠款 0"});

    ASSERT_EQ(correctPickedLine(1, {"16", "1", "老王", "已付款"}), CorrectionOutcome::Written);
    // A correction fills no before or after cells; the original line is in the note.
    EXPECT_EQ(newest(1), QStringList{"售出记录修改|A1|A1名|老王|1|16||"});
    EXPECT_TRUE(newestNote().contains("原记录：编码 A1，名称 A1名，销售价 15，数量 1"))
        << (newestNote()).toStdString();
}

TEST_F(OperationsLogTest, SuppliersExpensesAndMemosAreLogged) {
    ASSERT_EQ(danwei_tianjia({"S1", "东风配件", "武汉", "123"}, supplierScreen), SupplierResult::Done);
    EXPECT_EQ(newest(1), QStringList{"供应商登记|||东风配件||||"});
    ASSERT_EQ(danwei_xiugai("1", {"S1", "东风汽配", "武汉", "123"}, supplierScreen), SupplierResult::Done);
    EXPECT_EQ(newestNote(),
              "编码 S1，单位 东风汽配，地址 武汉，联系电话 123；原记录：编码 S1，单位 东风配件，地址 "
              "武汉，联系电话 123");
    ASSERT_EQ(danwei_shanchu({1}, supplierScreen), SupplierResult::Done);

    ASSERT_TRUE(addExpense("800", "房租", "十月"));
    EXPECT_EQ(newest(1), QStringList{"开支登记|||||800||"});
    ASSERT_TRUE(deleteExpensesAt({1}));
    ASSERT_TRUE(addExpense("20", "水费", ""));
    // The range deletion asks a question first, and it is answered yes ahead of the call.
    prompts.answerQuestion(true);
    ASSERT_TRUE(deleteExpenseRange("2026-10-01", "2026-10-01"));
    EXPECT_EQ(newestNote(), "日期 2026-10-01，用处 水费，价钱 20，备注 *");

    ASSERT_EQ(addMemo("进货", "周五", "买机油"), MemoAddResult::Added);
    deleteMemos({1});
    EXPECT_EQ(newestNote(), "关键词 进货，提示时间 周五，详细内容 买机油");

    // Each step above left one entry, listed in the order done.
    EXPECT_EQ(actions(), (QStringList{"供应商登记", "供应商修改", "供应商删除", "开支登记", "开支删除",
                                      "开支登记", "开支删除", "备忘录添加", "备忘录删除"}));
}

TEST_F(OperationsLogTest, BackupClearAllAndRestoreAreLoggedAndTheLogOutlivesThem) {
    TARVENTO_FILES_ONLY();
    given([] { addStock("A1", 3, 8, 0); });
    ASSERT_TRUE(beifenToday());
    EXPECT_EQ(actions(), QStringList{"数据备份"});
    EXPECT_TRUE(newestNote().endsWith("2026-10-01")) << (newestNote()).toStdString();
    // The backup holds seven files, and the log is not one of them.
    EXPECT_EQ(QDir(backupFolder("2026-10-01")).entryList(QDir::Files).size(), 7) << "the log is in no backup";

    ASSERT_TRUE(clearAllBooks());
    // Clear-all counts what it emptied; the one 总汇 row comes from given().
    EXPECT_EQ(newestNote(), "清空入库 0 条，出库 0 条，总汇 1 条，运费 0 条；0 个销售商的合计归零");

    ASSERT_TRUE(beifenHuifu("beifen\\2026-10-01"));
    EXPECT_EQ(actions(), (QStringList{"数据备份", "清空所有记录", "数据恢复"})) << "neither emptied the log";
    // The restore brings back the one stock row while the log keeps all three entries.
    EXPECT_EQ(store().rs_zonghui().recordCount(), 1);
    EXPECT_TRUE(QFile::exists(logPath()));
    // The log stays in the program folder, and none appears in the data folder.
    EXPECT_FALSE(QFile::exists(dataFolder() + "/rizhi.db"));
}

// Each operation, with the log refusing its entry, leaves every file as it was and tells the user.
TEST_F(OperationsLogTest, AnEntryThatCannotBeWrittenRollsItsOperationBack) {
    given([] {
        addStock("A1", 10, 8, 0);
        addDealer({.name = "老王", .unpaid = 30, .details = "城东"});
        addSoldLine({.code = "A1", .price = 15, .quantity = 2, .dealer = "老王"});
        addRow(Table::Danwei, {{"编码", "S1"}, {"单位", "东风配件"}});
        addRow(Table::Kaizhi, {{"日期", "2026-09-30"}, {"用处", "房租"}, {"价钱", 800}, {"备注", "*"}});
    });
    ASSERT_TRUE(beifenToday());
    int basketRow = 1;
    // A basket line is put in place so the sale case has something to commit.
    ASSERT_TRUE(addBasketLine({"A1", "15", "2", "老王", false}, {"A1", "A1名"}, basketRow));

    // what names the case in the trace, run performs the operation, and told is the start of the
    // last message expected.
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* told;  // the start of what the user is told
    };
    const Case cases[] = {
        {"receipt",
         [&] {
             huopin_tianjia({"A1", "A1名", "9", "1", "东风配件", "轿车", false, ""}, ledgerScreen);
         },
         "数据保存失败，本次操作没有保存："},
        {"sale", [] { maichu_queren("6", {}); }, "数据保存失败，本次操作没有保存："},
        {"repayment",
         [] {
             repay({"老王", "0", "30", "0", "城东"}, "30", 1);
         },
         "数据没有保存成功，本次操作已全部撤销："},
        {"dealer edit",
         [] {
             confirmDealerEdit(1, {"老王", "0", "30", "0", "城西"});
         },
         "数据没有保存成功，本次操作已全部撤销："},
        {"return", [] { returnPickedLine(1); }, "数据没有保存成功，本次操作已全部撤销："},
        {"supplier delete", [&] { danwei_shanchu({1}, supplierScreen); }, "数据保存失败，本次操作没有保存："},
        {"expense", [] { addExpense("5", "茶叶", ""); }, "数据录入失败！"},
        {"clear-all", [] { clearAllBooks(); }, "数据删除失败！所有记录保持原样。"},
        {"restore", [] { beifenHuifu("beifen\\2026-10-01"); }, "还原失败！未知错误！"},
    };
    // One snapshot, taken after setup and the backup, stands for every case, so each case must
    // leave all files exactly as they were for the next.
    const QStringList before = everything();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.clear();
        // The fault is set for the run only and cleared before the files are read again.
        storeFaults().failOperationsLog = true;
        c.run();
        storeFaults().failOperationsLog = false;
        EXPECT_EQ(everything(), before);
        // The messages differ by operation, so each case names its own prefix.
        ASSERT_FALSE(prompts.messages().isEmpty());
        EXPECT_TRUE(prompts.messages().last().startsWith(QString::fromUtf8(c.told)))
            << (prompts.messages().last()).toStdString();
    }
    // In-memory record sets are checked as well. chuku still has only the given sold line, and
    // A1's stock is still 10, though a receipt and a sale were tried.
    EXPECT_EQ(store().rs_chuku().recordCount(), 1) << "the record sets were put back too";
    EXPECT_EQ(store().rs_zonghui().valueAt(0, store().rs_zonghui().columnIndex("库存量")).toDouble(), 10);

    storeFaults().failOperationsLog = true;
    // A memo addition reports the failure by throwing StoreError rather than through a prompt.
    EXPECT_THROW(addMemo("进货", "周五", "买机油"), StoreError);
    prompts.clear();
    // Today's backup is removed so beifenToday() has to make a new one, whose log entry then
    // fails.
    QDir(backupFolder("2026-10-01")).removeRecursively();
    EXPECT_FALSE(beifenToday());
    EXPECT_EQ(prompts.messages(), QStringList{"备份失败！未知错误！"});
    EXPECT_FALSE(QDir(backupFolder("2026-10-01")).exists()) << "a backup that is not logged does not count";
    storeFaults().failOperationsLog = false;
    EXPECT_EQ(everything(), before);
}

TEST_F(OperationsLogTest, AMissingLogIsBegunAnewAndADamagedOneFailsEveryWriteButNotTheStart) {
    TARVENTO_FILES_ONLY();
    ASSERT_TRUE(addExpense("5", "茶叶", ""));
    program.closeStore();
    // The log file is removed while the store is closed; reopening starts an empty one.
    ASSERT_TRUE(QFile::remove(logPath()));
    program.openStore();
    EXPECT_TRUE(store().operationsLogOpen());
    EXPECT_TRUE(entries().empty());
    ASSERT_TRUE(addExpense("6", "茶叶", ""));
    EXPECT_EQ(entries().size(), 1u);

    program.closeStore();
    QFile log(logPath());
    // Truncating and writing 4096 bytes of 'x' leaves a file that is not a database.
    ASSERT_TRUE(log.open(QIODevice::WriteOnly | QIODevice::Truncate));
    log.write(QByteArray(4096, 'x'));
    log.close();
    program.openStore();  // the books open all the same
    EXPECT_FALSE(store().operationsLogOpen());
    const QStringList before = fileRows(dataFolder() + "/kaizhi.mdb", Table::Kaizhi);
    prompts.clear();
    // The expense fails with one message naming the problem and the file. kaizhi.mdb stays as it
    // was, and the record set keeps its two earlier expenses.
    EXPECT_FALSE(addExpense("7", "茶叶", ""));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].contains("操作日志文件不能写入"))
        << (prompts.messages()[0]).toStdString();
    EXPECT_TRUE(prompts.messages()[0].contains("rizhi.db")) << (prompts.messages()[0]).toStdString();
    EXPECT_EQ(fileRows(dataFolder() + "/kaizhi.mdb", Table::Kaizhi), before);
    EXPECT_EQ(store().rs_kaizhi().recordCount(), 2);
    // Reading the log throws as well.
    EXPECT_THROW(entries(), StoreError);
    QFile again(logPath());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray(4096, 'x')) << "a damaged log is left for the owner to look at";
}

TEST_F(OperationsLogTest, TheListIsNewestFirstAndNarrowsByDaysAndByText) {
    const struct {
        QDate day;
        const char* purpose;
    } added[] = {
        {QDate(2026, 9, 29), "房租"}, {QDate(2026, 9, 30), "100%纯水"}, {QDate(2026, 10, 1), "茶叶"}};
    for (const auto& a : added) {
        // Each expense is stamped at the last second of its day, so the date bounds must take in a
        // day's end.
        setNow(QDateTime(a.day, QTime(23, 59, 59)));
        ASSERT_TRUE(addExpense("5", a.purpose, ""));
    }
    auto purposes = [](const std::vector<QStringList>& rows) {
        QStringList out;
        // Takes the part of the note between its first and second '，', which holds the purpose.
        for (const QStringList& r : rows) out << r[kNoteCell].section(u'，', 1, 1);
        return out;
    };
    EXPECT_EQ(purposes(entries()), (QStringList{"用处 茶叶", "用处 100%纯水", "用处 房租"}));
    EXPECT_EQ(entries().front().first(), "2026-10-01 23:59:59");
    // From and to the same day gives that day's entry, so both bounds are inclusive.
    EXPECT_EQ(purposes(entries("2026-09-30", "2026-09-30")), QStringList{"用处 100%纯水"})
        << "both days included";
    // An empty bound leaves that side open.
    EXPECT_EQ(purposes(entries("2026-09-30", "")), (QStringList{"用处 茶叶", "用处 100%纯水"}));
    EXPECT_EQ(purposes(entries("", "2026-09-29")), QStringList{"用处 房租"});
    // 0%纯 finds only the entry holding that exact text, so % is not a wildcard; _ below matches
    // nothing, so it is not one either.
    EXPECT_EQ(purposes(entries("", "", "0%纯")), QStringList{"用处 100%纯水"})
        << "% is looked for as it stands";
    // The keyword is matched against the action cell too, and all three entries are 开支登记.
    EXPECT_EQ(purposes(entries("", "", "开支")).size(), 3);
    EXPECT_TRUE(entries("", "", "_").empty());
}

// Every entry names the seat that wrote it: the program folder's [server] seat=, or else the PC's
// host name. The setting is read whenever the books are opened, and the text filter finds a seat.
TEST_F(OperationsLogTest, EveryEntryCarriesItsSeatAndTheFilterFindsIt) {
    const QString host = QSysInfo::machineHostName();
    ASSERT_FALSE(host.isEmpty());
    // An absent setting and an empty one both fall back to the host name.
    const struct {
        QVariant setting;
        QString seat;
    } cases[] = {
        {QVariant(), host},
        {QStringLiteral("柜台二"), QStringLiteral("柜台二")},
        {QString(), host},
        {QStringLiteral("仓库"), QStringLiteral("仓库")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seat.toStdString());
        // The store is closed and opened around each change, as the seat is read on opening.
        program.closeStore();
        setSeat(c.setting);
        program.openStore();
        ASSERT_TRUE(addExpense("5", "茶叶", ""));
        EXPECT_EQ(entries().front()[kSeatCell], c.seat);
    }
    if (!testing::testsOnServer()) {
        EXPECT_EQ(queryRows(logPath(), "select \"电脑\" from \"操作日志\" order by \"序号\""),
                  (QStringList{host, "柜台二", host, "仓库"}));
    }

    EXPECT_EQ(entries("", "", "柜台二").size(), 1u);
    EXPECT_EQ(entries("", "", "仓").front()[kSeatCell], "仓库");
    // The host name is the seat of the first and third entries only.
    EXPECT_EQ(entries("", "", host).size(), 2u);
}

// A log file begun before entries named their seat gets the column when the books open; its old
// entries read with an empty seat and keep everything else.
TEST_F(OperationsLogTest, ALogWithoutTheSeatColumnGetsItAndKeepsItsEntries) {
    TARVENTO_FILES_ONLY();
    program.closeStore();
    ASSERT_TRUE(QFile::remove(logPath()));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(logPath().toUtf8().constData(), &db), SQLITE_OK);
    // A log table with every column but 电脑, holding one entry with 序号 7.
    const char* earlierLog =
        "create table \"操作日志\"(\"序号\" integer primary key autoincrement, \"时间\" text not null,"
        " \"操作\" text not null, \"编码\" text not null default '', \"名称\" text not null default '',"
        " \"往来\" text not null default '', \"数量\" numeric, \"金额\" numeric, \"库存前\" numeric,"
        " \"库存后\" numeric, \"欠款前\" numeric, \"欠款后\" numeric, \"说明\" text not null default '');"
        "create index \"操作日志_时间\" on \"操作日志\"(\"时间\");"
        "insert into \"操作日志\" values(7, '2026-09-30 08:00:00', '入库登记', 'A1', '机油', '东风配件', 5, "
        "50,"
        " 0, 5, null, null, '进货价 10，未付款');";
    ASSERT_EQ(sqlite3_exec(db, earlierLog, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    setSeat("柜台二");

    program.openStore();
    ASSERT_TRUE(store().operationsLogOpen()) << store().operationsLogProblem().toStdString();
    ASSERT_TRUE(addExpense("6", "水费", ""));
    const auto rows = entries();
    ASSERT_EQ(rows.size(), 2u);
    // The old entry shows its 库存前 and 库存后 as 库存 0 and 库存 5, and its null 欠款 columns add nothing.
    // Its seat cell is empty, hence the trailing '|'.
    EXPECT_EQ(rows[1].join(u'|'),
              "2026-09-30 08:00:00|入库登记|A1|机油|东风配件|5|50|库存 0|库存 5|进货价 10，未付款|");
    EXPECT_EQ(rows[0][kSeatCell], "柜台二");
    // The new entry takes 序号 8, after the old 7, and the old row's 电脑 is empty.
    EXPECT_EQ(queryRows(logPath(), "select \"序号\", \"电脑\" from \"操作日志\" order by \"序号\""),
              (QStringList{"7|", "8|柜台二"}));
    EXPECT_EQ(entries("", "", "柜台二").size(), 1u);

    program.closeStore();
    program.openStore();  // the column is there now: nothing to add
    EXPECT_TRUE(store().operationsLogOpen()) << store().operationsLogProblem().toStdString();
    EXPECT_EQ(entries().size(), 2u);
}

}  // namespace
}  // namespace tarvento::testing
