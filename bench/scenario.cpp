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

#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>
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
#include "sqlite_floor.h"
#include "store/schema.h"
#include "store/store.h"
#include "timing.h"

namespace tarvento::bench {
namespace {

constexpr int kRounds = 3;

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

bool processorTime = false;  // --cpu: time by the processor time spent, not by the wall clock

// One step timed as the run asks (--cpu or the wall clock).
double timed(const std::function<void()>& work) {
    return millisecondsOf(work, processorTime);
}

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
        const Verdict verdict = judge(l.program, l.floor, l.ratioLimit, l.limitMs, QStringLiteral("ms"));
        std::printf("| %s | %.0f ms | %s | %s | %s | %s |\n", l.what, l.program,
                    l.floor > 0 ? qPrintable(QStringLiteral("%1 ms").arg(l.floor, 0, 'f', 0)) : "",
                    l.floor > 0 ? qPrintable(QString::number(ratio, 'f', 2)) : "", qPrintable(verdict.target),
                    verdict.met ? "yes" : "NO");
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
    SqliteFloor floor(folder);
    floor.startup();  // the files in the system's cache, as after any earlier run

    std::vector<Line> lines;
    std::vector<double> prog, flo;

    // 1. Start-up: the store opened (nine files, nine record sets).
    const double startFloor = timed([&] { floor.startup(); });
    const double startProgram = timed([&] { setStore(Store::open(folder)); });
    std::vector<double> startP{startProgram}, startF{startFloor};

    // 2. The main screen's refresh.
    auto* mainScreen = new Fzhujiemian;
    mainScreen->findChild<QTimer*>(QStringLiteral("Timer_luru"))->stop();
    std::vector<double> mainP, mainF;
    mainF.push_back(timed([&] { floor.mainScreen(); }));
    mainP.push_back(timed([&] { mainScreen->refresh(); }));

    // 3. The goods-intake screen: "显示全部记录".
    auto* intake = new fzmain;
    intake->show();
    QApplication::processEvents();
    auto* showAll = intake->findChild<QPushButton*>(QStringLiteral("Call_xianshi"));
    const QString rukuSql =
        QStringLiteral("select %1 from ruku.\"货品入库\" order by rowid").arg(textColumns(Table::Ruku));
    std::vector<double> intakeP, intakeF;
    intakeF.push_back(timed([&] { floor.readText(rukuSql); }));
    intakeP.push_back(timed([&] { showAll->click(); }));

    // 4. The reports screen: the sales report of all lines.
    auto* reports = new Fbaobiao;
    reports->show();
    QApplication::processEvents();
    auto* salesAll = reports->findChild<QPushButton*>(QStringLiteral("C_xiaoshou_enter"));
    const QString chukuSql =
        QStringLiteral("select %1 from chuku.\"货品出库\" order by rowid").arg(textColumns(Table::Chuku));
    std::vector<double> salesP, salesF;
    salesF.push_back(timed([&] { floor.readText(chukuSql); }));
    salesP.push_back(timed([&] { salesAll->click(); }));
    const double peak = peakResidentMegabytes();
    const int salesRows = reports->findChild<QTreeView*>(QStringLiteral("baobiao_lv"))->model()->rowCount();
    const int intakeRows = intake->listModel()->rowCount();
    std::fprintf(stderr, "listed %d receipts, %d sold lines; peak %.0f MB\n", intakeRows, salesRows, peak);

    for (int round = 1; round < kRounds; ++round) {
        mainF.push_back(timed([&] { floor.mainScreen(); }));
        mainP.push_back(timed([&] { mainScreen->refresh(); }));
        intakeF.push_back(timed([&] { floor.readText(rukuSql); }));
        intakeP.push_back(timed([&] { showAll->click(); }));
        salesF.push_back(timed([&] { floor.readText(chukuSql); }));
        salesP.push_back(timed([&] { salesAll->click(); }));
    }
    lines.push_back({"main screen refreshed", median(mainP), median(mainF), -1, 1.3});

    // The check a re-open makes before it re-orders or re-uses the rows it holds.
    const auto perCheck = [](const std::function<void()>& check) {
        constexpr int kChecks = 2000;
        return timed([&] {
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
            f.push_back(timed([&] { floor.readText(r.floorSql, r.params); }));
            p.push_back(timed([&] { button->click(); }));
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
            f.push_back(timed([&] { floor.readText(byDate); }));
            p.push_back(timed([&] { listAll->click(); }));
        }
        lines.push_back({"returns list, all lines by date", median(p), median(f), 700, 1.3});
        for (int round = 0; round < kRounds; ++round) {
            pressRow(view, 0);
            if (returns->xuanzhong_weizhi() == 0)
                std::fprintf(stderr, "no line picked on the returns screen\n");
            ret.push_back(timed([&] { takeBack->click(); }));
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
            p.push_back(timed([&] { writeSale(QStringLiteral("15")); }));
        }
        lines.push_back({"a ten-line sale committed", median(p), -1, 50, -1});
    }

    // Start-up again, now that the rest is done.
    for (int round = 1; round < kRounds; ++round) {
        setStore(nullptr);
        startF.push_back(timed([&] { floor.startup(); }));
        startP.push_back(timed([&] { setStore(Store::open(folder)); }));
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
