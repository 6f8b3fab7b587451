// tarvento-bench --scenario: the program at full size in one process, each figure beside its floor.
//
// The process opens the store, refreshes the main screen, lists all receipts on the goods-intake
// screen and shows the all-lines sales report, through the real screens, and then reports its peak
// resident set. Each step is timed beside its floor: the same rows read by SQLite's C API in a plain
// loop (numbers read as numbers where the program computes with them, cells read as text where the
// program lists them). More lists, a return on the returns screen and a ten-line sale follow. Every
// timing is the median of a few rounds, program and floor taken in turn, so a busy machine weighs
// on both alike.

#include "scenario.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "common/seams.h"
#include "generator.h"
#include "inventory/fzmain.h"
#include "large_shop.h"
#include "mainscreen/fzhujiemian.h"
#include "reports/fbaobiao.h"
#include "returns/fshouhou.h"
#include "sales/basket.h"
#include "sales/sale_commit.h"
#include "shell/list_model.h"
#include "store/schema.h"
#include "store/store.h"

namespace tarvento::bench {
namespace {

constexpr int kRounds = 3;

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// The processor time the process spent: on a machine shared with other work, the fairer figure.
double cpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

bool processorTime = false;  // --cpu: time by the processor time spent, not by the wall clock

double millisecondsOf(const std::function<void()>& work) {
    QElapsedTimer t;
    const double c0 = cpuMilliseconds();
    t.start();
    work();
    return processorTime ? cpuMilliseconds() - c0 : t.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// ---- the floors: SQLite alone ---------------------------------------------------------------------

class Floor {
public:
    explicit Floor(const QString& programFolder) {
        const QString data = QDir(programFolder).filePath(QStringLiteral("data"));
        const QByteArray main = QDir(data).filePath(QStringLiteral("beiwanglu.mdb")).toUtf8();
        sqlite3_open_v2(main.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        for (const TableDef& d : tableDefs()) {
            if (d.id == Table::Beiwanglu) continue;
            const QByteArray sql = QStringLiteral("attach database '%1' as %2")
                                       .arg(QDir(data).filePath(d.fileName), d.schemaName)
                                       .toUtf8();
            sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr);
        }
    }
    ~Floor() { sqlite3_close_v2(db_); }

    // Every column of a table, rows in the given order, each value read in its stored type.
    qint64 readTyped(const TableDef& d, const char* order = "rowid") {
        return each(select(d, order), [](sqlite3_stmt* st, int columns) {
            qint64 sum = 0;
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(st, c)) {
                    case SQLITE_INTEGER:
                        sum += sqlite3_column_int64(st, c);
                        break;
                    case SQLITE_FLOAT:
                        sum += qint64(sqlite3_column_double(st, c));
                        break;
                    case SQLITE_NULL:
                        break;
                    default:
                        sum += sqlite3_column_bytes(st, c) + *sqlite3_column_text(st, c);
                }
            }
            return sum;
        });
    }

    // Every column as text, as a list shows it.
    qint64 readText(const QString& sql, const QVariantList& params = {}) {
        return each(
            sql,
            [](sqlite3_stmt* st, int columns) {
                qint64 sum = 0;
                for (int c = 0; c < columns; ++c) {
                    const unsigned char* t = sqlite3_column_text(st, c);
                    sum += sqlite3_column_bytes(st, c) + (t ? *t : 0);
                }
                return sum;
            },
            params);
    }

    QString select(const TableDef& d, const char* order) const {
        QString sql = QStringLiteral("select rowid");
        for (const ColumnDef& c : d.columns) sql += QStringLiteral(",\"%1\"").arg(c.name);
        return sql + QStringLiteral(" from %1.\"%2\" order by %3")
                         .arg(d.schemaName, d.tableName, QString::fromUtf8(order));
    }

    // The main screen's reads: the memos, the stock summary by stock, and the sales amount, profit and
    // freight of the last 30 days summed per day by SQL over the date indexes.
    double mainScreen() {
        double sum = double(readTyped(tableDef(Table::Beiwanglu)));
        sum += double(readTyped(tableDef(Table::Zonghui), "\"库存量\" asc, rowid"));
        const QVariantList since{QStringLiteral("2026-11-12")};
        const auto sums = [](sqlite3_stmt* st, int columns) {
            double day = 0;
            for (int c = 1; c < columns; ++c) day += sqlite3_column_double(st, c);
            return qint64(day) + sqlite3_column_bytes(st, 0);
        };
        sum += each(QStringLiteral("select \"销售日期\", sum(\"数量\" * \"销售价\"), "
                                   "sum(\"数量\" * (\"销售价\" - \"库存均价\")) from chuku.\"货品出库\" "
                                   "where \"销售日期\" >= ? group by \"销售日期\""),
                    sums, since);
        sum += each(QStringLiteral("select \"日期\", sum(\"运费\") from yunfei.\"运费\" where \"日期\" >= ? "
                                   "group by \"日期\""),
                    sums, since);
        return sum;
    }

    // What the check whether a record set's rows are current costs SQLite alone: the file's version.
    qint64 dataVersion() {
        return each(QStringLiteral("pragma chuku.data_version"),
                    [](sqlite3_stmt* st, int) { return sqlite3_column_int64(st, 0); });
    }

    double startup() {
        double sum = 0;
        for (const TableDef& d : tableDefs()) sum += double(readTyped(d));
        return sum;
    }

private:
    template <class Row>
    qint64 each(const QString& sql, Row row, const QVariantList& params = {}) {
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, utf8.constData(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(db_));
            return 0;
        }
        for (int i = 0; i < params.size(); ++i) {
            const QByteArray p = params[i].toString().toUtf8();
            sqlite3_bind_text(st, i + 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
        }
        const int columns = sqlite3_column_count(st);
        qint64 sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) sum += row(st, columns);
        sqlite3_finalize(st);
        return sum;
    }

    sqlite3* db_ = nullptr;
};

// ---- the program ----------------------------------------------------------------------------------

QString textColumns(Table t, bool withRowId = true) {
    QString cols = withRowId ? QStringLiteral("rowid") : QString();
    for (const ColumnDef& c : tableDef(t).columns)
        cols += (cols.isEmpty() ? QString() : QStringLiteral(",")) + u'"' + c.name + u'"';
    return cols;
}

struct Line {
    const char* what;
    double program;
    double floor;       // < 0: none
    double limitMs;     // < 0: none
    double ratioLimit;  // < 0: none
};

void print(const std::vector<Line>& lines, double peakMb) {
    std::printf(
        "\n| What | Program | Floor (SQLite C API) | Ratio | Target | Met |\n|---|---|---|---|---|---|\n");
    for (const Line& l : lines) {
        const double ratio = l.floor > 0 ? l.program / l.floor : 0;
        QString target;
        bool met = true;
        if (l.ratioLimit > 0) {
            target += QStringLiteral("<= %1x").arg(l.ratioLimit);
            met = met && ratio <= l.ratioLimit;
        }
        if (l.limitMs > 0) {
            target += (target.isEmpty() ? QString() : QStringLiteral(", ")) +
                      QStringLiteral("< %1 ms").arg(l.limitMs);
            met = met && l.program < l.limitMs;
        }
        std::printf("| %s | %.0f ms | %s | %s | %s | %s |\n", l.what, l.program,
                    l.floor > 0 ? qPrintable(QStringLiteral("%1 ms").arg(l.floor, 0, 'f', 0)) : "",
                    l.floor > 0 ? qPrintable(QString::number(ratio, 'f', 2)) : "", qPrintable(target),
                    met ? "yes" : "NO");
    }
    std::printf("| peak memory after the first four | %.0f MB | | | < 200 MB (150) | %s |\n", peakMb,
                peakMb < 200 ? (peakMb < 150 ? "yes (stretch too)" : "yes") : "NO");
    std::fflush(stdout);
}

void pressRow(QTreeView* view, int row) {
    const QRect r = view->visualRect(view->model()->index(row, 0));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(r.center()),
                      view->viewport()->mapToGlobal(QPointF(r.center())), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
}

}  // namespace

int runScenario(bool cpuTime) {
    processorTime = cpuTime;
    SilentPrompts silent;
    setPrompts(&silent);
    setNow(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    const QString folder = largeProgramCopy();
    Floor floor(folder);
    floor.startup();  // the files in the system's cache, as after any earlier run

    std::vector<Line> lines;
    std::vector<double> prog, flo;

    // 1. Start-up: the store opened (nine files, nine record sets).
    const double startFloor = millisecondsOf([&] { floor.startup(); });
    const double startProgram = millisecondsOf([&] { setStore(Store::open(folder)); });
    std::vector<double> startP{startProgram}, startF{startFloor};

    // 2. The main screen's refresh.
    auto* mainScreen = new Fzhujiemian;
    mainScreen->findChild<QTimer*>(QStringLiteral("Timer_luru"))->stop();
    std::vector<double> mainP, mainF;
    mainF.push_back(millisecondsOf([&] { floor.mainScreen(); }));
    mainP.push_back(millisecondsOf([&] { mainScreen->refresh(); }));

    // 3. The goods-intake screen: "显示全部记录".
    auto* intake = new fzmain;
    intake->show();
    QApplication::processEvents();
    auto* showAll = intake->findChild<QPushButton*>(QStringLiteral("Call_xianshi"));
    const QString rukuSql =
        QStringLiteral("select %1 from ruku.\"货品入库\" order by rowid").arg(textColumns(Table::Ruku));
    std::vector<double> intakeP, intakeF;
    intakeF.push_back(millisecondsOf([&] { floor.readText(rukuSql); }));
    intakeP.push_back(millisecondsOf([&] { showAll->click(); }));

    // 4. The reports screen: the sales report of all lines.
    auto* reports = new Fbaobiao;
    reports->show();
    QApplication::processEvents();
    auto* salesAll = reports->findChild<QPushButton*>(QStringLiteral("C_xiaoshou_enter"));
    const QString chukuSql =
        QStringLiteral("select %1 from chuku.\"货品出库\" order by rowid").arg(textColumns(Table::Chuku));
    std::vector<double> salesP, salesF;
    salesF.push_back(millisecondsOf([&] { floor.readText(chukuSql); }));
    salesP.push_back(millisecondsOf([&] { salesAll->click(); }));
    const double peak = peakResidentMegabytes();
    const int salesRows = reports->findChild<QTreeView*>(QStringLiteral("baobiao_lv"))->model()->rowCount();
    const int intakeRows = intake->listModel()->rowCount();
    std::fprintf(stderr, "listed %d receipts, %d sold lines; peak %.0f MB\n", intakeRows, salesRows, peak);

    for (int round = 1; round < kRounds; ++round) {
        mainF.push_back(millisecondsOf([&] { floor.mainScreen(); }));
        mainP.push_back(millisecondsOf([&] { mainScreen->refresh(); }));
        intakeF.push_back(millisecondsOf([&] { floor.readText(rukuSql); }));
        intakeP.push_back(millisecondsOf([&] { showAll->click(); }));
        salesF.push_back(millisecondsOf([&] { floor.readText(chukuSql); }));
        salesP.push_back(millisecondsOf([&] { salesAll->click(); }));
    }
    lines.push_back({"main screen refreshed", median(mainP), median(mainF), -1, 1.3});

    // The check a re-open makes before it re-orders or re-uses the rows it holds.
    const auto perCheck = [](const std::function<void()>& check) {
        constexpr int kChecks = 2000;
        return millisecondsOf([&] {
                   for (int i = 0; i < kChecks; ++i) check();
               }) /
               kChecks;
    };
    std::vector<double> checkP, checkF;
    for (int round = 0; round < kRounds; ++round) {
        checkF.push_back(perCheck([&] { floor.dataVersion(); }));
        checkP.push_back(perCheck([] { (void)store().rs_chuku().rowsCurrent(); }));
    }
    lines.push_back({"goods-intake list, all receipts", median(intakeP), median(intakeF), 700, 1.3});
    lines.push_back({"sales report, all lines", median(salesP), median(salesF), 700, 1.3});

    // More lists of the reports screen, each beside the same rows read as text.
    struct Report {
        const char* what;
        const char* option;
        const char* button;
        bool dates;
        QString floorSql;
        QVariantList params;
    };
    const std::vector<Report> more = {
        {"stock report, all articles",
         nullptr,
         "C_chengben_enter",
         false,
         QStringLiteral("select %1 from zonghui.\"货品总汇\" order by rowid")
             .arg(textColumns(Table::Zonghui)),
         {}},
        {"sales report, by date (whole book)",
         nullptr,
         "C_xiaoshou_enter2",
         true,
         QStringLiteral("select %1 from chuku.\"货品出库\" where \"销售日期\" between ? and ? order by rowid")
             .arg(textColumns(Table::Chuku)),
         {QStringLiteral("2000-01-01"), QStringLiteral("2099-12-31")}},
        {"unpaid sales, all dealers",
         "baobiao_huokuan_weishou",
         "baobiao_huokuan_danwei_suoyou",
         false,
         QStringLiteral("select %1 from chuku.\"货品出库\" where \"货款\" = ? order by rowid")
             .arg(textColumns(Table::Chuku)),
         {QStringLiteral("未付款")}},
    };
    for (const Report& r : more) {
        if (r.option) reports->findChild<QRadioButton*>(QString::fromLatin1(r.option))->setChecked(true);
        if (r.dates) {
            reports->findChild<QLineEdit*>(QStringLiteral("T_cha_data_ks"))
                ->setText(QStringLiteral("2000-01-01"));
            reports->findChild<QLineEdit*>(QStringLiteral("T_cha_data_js"))
                ->setText(QStringLiteral("2099-12-31"));
        }
        auto* button = reports->findChild<QPushButton*>(QString::fromLatin1(r.button));
        std::vector<double> p, f;
        for (int round = 0; round < kRounds; ++round) {
            f.push_back(millisecondsOf([&] { floor.readText(r.floorSql, r.params); }));
            p.push_back(millisecondsOf([&] { button->click(); }));
        }
        lines.push_back({r.what, median(p), median(f), 700, 1.3});
    }
    delete reports;
    delete intake;
    delete mainScreen;

    // The returns screen: its list in sale-date order, then a return of the first line.
    {
        auto* returns = new Fshouhou(nullptr);
        returns->show();
        QApplication::processEvents();
        auto* listAll = returns->findChild<QPushButton*>(QStringLiteral("Cshoe_all"));
        auto* takeBack = returns->findChild<QPushButton*>(QStringLiteral("C_dell"));
        auto* view = returns->findChild<QTreeView*>(QStringLiteral("lv_shouhou"));
        const QString byDate =
            QStringLiteral("select %1 from chuku.\"货品出库\" order by \"销售日期\", rowid")
                .arg(textColumns(Table::Chuku));
        std::vector<double> p, f, ret;
        for (int round = 0; round < kRounds; ++round) {
            f.push_back(millisecondsOf([&] { floor.readText(byDate); }));
            p.push_back(millisecondsOf([&] { listAll->click(); }));
        }
        lines.push_back({"returns list, all lines by date", median(p), median(f), 700, 1.3});
        for (int round = 0; round < kRounds; ++round) {
            pressRow(view, 0);
            if (returns->xuanzhong_weizhi() == 0)
                std::fprintf(stderr, "no line picked on the returns screen\n");
            ret.push_back(millisecondsOf([&] { takeBack->click(); }));
        }
        lines.push_back(
            {"a return on the returns screen (with the list shown again)", median(ret), -1, 300, -1});
        delete returns;
    }

    // A ten-line sale.
    {
        std::vector<double> p;
        int next = 0;
        for (int round = 0; round < kRounds; ++round) {
            int position = 1;
            for (int line = 0; line < kBasketRows; ++line) {
                const QString code = articleCode((next++ * 104729) % 50000);
                addBasketLine({code, QStringLiteral("25"), QStringLiteral("1"), QStringLiteral("老王汽修"),
                               line % 2 == 0},
                              {code, articleName(0)}, position);
            }
            p.push_back(millisecondsOf([&] { writeSale(QStringLiteral("15")); }));
        }
        lines.push_back({"a ten-line sale committed", median(p), -1, 50, -1});
    }

    // Start-up again, now that the rest is done.
    for (int round = 1; round < kRounds; ++round) {
        setStore(nullptr);
        startF.push_back(millisecondsOf([&] { floor.startup(); }));
        startP.push_back(millisecondsOf([&] { setStore(Store::open(folder)); }));
    }
    lines.insert(lines.begin(), {"start-up (store opened)", median(startP), median(startF), -1, 1.2});

    print(lines, peak);
    std::printf("| freshness check per re-open (rows current?) | %.4f ms | %.4f ms | %.2f | < 1 ms | %s |\n",
                median(checkP), median(checkF), median(checkP) / median(checkF),
                median(checkP) < 1 ? "yes" : "NO");
    setStore(nullptr);
    setNow(QDateTime());
    setPrompts(nullptr);
    return 0;
}

}  // namespace tarvento::bench
