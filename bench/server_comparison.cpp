// tarvento-bench --server: start-up, peak memory, a ten-line sale, a return and the sales report on
// both engines, over the same generated shop (500 000 sold lines): one copy on the files, one moved
// onto the test server as a shop moves its books. Each figure stands beside its floor, measured in the
// same run, program and floor taken in turn so a busy machine weighs on both alike:
// - start-up (Store::open of the folder): on the files SQLite's C API reading the nine tables whole; on
//   the server psql running the same nine binary COPYs to /dev/null (the whole psql process timed);
// - peak memory: each engine's opening in a fresh process of its own; the server's floor is the files';
// - the sale and the return: the same writes by the engine alone in one transaction (bare_engine.h),
//   made in a twin copy of the same books (a second folder, a second database), so that the floor's
//   writes never show to the program as another program's and make its record sets load again;
// - the sales report of all lines: the same rows read as text by the engine alone.

#include "server_comparison.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <vector>

#include "bare_engine.h"
#include "common/seams.h"
#include "generator.h"
#include "large_shop.h"
#include "reports/stock_sales_queries.h"
#include "returns/aftersales.h"
#include "sales/basket.h"
#include "sales/sale_commit.h"
#include "server_shop.h"
#include "sqlite_floor.h"
#include "store/pg_connection.h"
#include "store/server_sql.h"
#include "store/statement.h"
#include "store/store.h"
#include "timing.h"

namespace tarvento::bench {
namespace {

constexpr int kRounds = 5;

struct Figure {
    QString what, engine;
    double program = 0, floor = -1;  // floor < 0: none
    QString unit, floorIs;
    double ratioLimit = -1;  // < 0: none
    double limit = -1;       // < 0: none (in the figure's unit)
};

void print(const std::vector<Figure>& figures) {
    std::printf(
        "\n| What | Engine | Program | Floor | Floor is | Ratio | Target | Met |\n"
        "|---|---|---|---|---|---|---|---|\n");
    for (const Figure& f : figures) {
        const Verdict verdict = judge(f.program, f.floor, f.ratioLimit, f.limit, f.unit);
        const auto number = [&](double v) { return QString::number(v, 'f', v < 10 ? 1 : 0) + u' ' + f.unit; };
        const bool floored = f.floor > 0;
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %s |\n", qPrintable(f.what), qPrintable(f.engine),
                    qPrintable(number(f.program)), floored ? qPrintable(number(f.floor)) : "",
                    qPrintable(f.floorIs),
                    floored ? qPrintable(QString::number(f.program / f.floor, 'f', 2)) : "",
                    qPrintable(verdict.target), verdict.target.isEmpty() ? "" : (verdict.met ? "yes" : "NO"));
    }
    std::fflush(stdout);
}

qint64 statusKb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

struct Peak {
    double beforeMb = 0, peakMb = 0;
};

// The opening of the folder's books in a fresh process of this program.
Peak openingPeak(const QString& folder) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--opening-peak"), folder});
    Peak peak;
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "the opening in a process of its own failed: %s\n",
                     child.readAllStandardError().constData());
        return peak;
    }
    const QList<QByteArray> kb = child.readAllStandardOutput().trimmed().split(' ');
    peak.beforeMb = kb.value(0).toDouble() / 1024;
    peak.peakMb = kb.value(1).toDouble() / 1024;
    return peak;
}

// The rows of a select read as text by libpq alone, every cell touched as a list would show it.
qint64 readTextOnServer(PgConnection& connection, const QString& sql) {
    const PgResult r = connection.run(sql);
    qint64 sum = 0;
    for (int row = 0; row < r.rowCount(); ++row)
        for (int c = 0; c < r.columnCount(); ++c) {
            const std::string_view cell = r.utf8(row, c);
            sum += qint64(cell.size()) + (cell.empty() ? 0 : cell[0]);
        }
    return sum;
}

// The basket filled as the sales screen fills it, with one line per code.
void fillBasket(const QStringList& codes) {
    int position = 1;
    for (int line = 0; line < codes.size(); ++line)
        if (!addBasketLine({codes[line], QStringLiteral("25"), QStringLiteral("1"),
                            QStringLiteral("老王汽修"), line % 2 == 0},
                           {codes[line], articleName(0)}, position))
            std::fprintf(stderr, "a basket line was refused: %s\n", qPrintable(codes[line]));
}

// One engine's sale, return and sales report beside their floors, on the books opened as the store.
struct EngineUnderTest {
    QString name;
    BareEngine& bare;
    std::function<qint64()> reportFloor;
    QString writesFloorIs, readsFloorIs;
    double saleLimitMs = -1;  // < 0: none
};

void compareOperations(const EngineUnderTest& engine, const QStringList& codes,
                       std::vector<Figure>& figures) {
    SaleWrites sale(engine.bare);
    ReturnWrites giveBack(engine.bare);
    std::vector<double> saleP, saleF, returnP, returnF, reportP, reportF;
    size_t reportRows = 0;
    int next = 0;
    const auto nextCodes = [&] {
        const QStringList basket = codes.mid(next, kBasketRows);
        next += kBasketRows;
        return basket;
    };
    for (int round = 0; round < kRounds; ++round) {
        fillBasket(nextCodes());
        saleP.push_back(millisecondsOf([&] {
            if (!writeSale(QStringLiteral("15")).isEmpty()) std::fprintf(stderr, "the sale was refused\n");
        }));
        const auto lines = sale.find(nextCodes());
        saleF.push_back(millisecondsOf([&] { sale.write(lines); }));

        returnP.push_back(millisecondsOf([&] {
            if (shouhou_tuihuo(1) != ReturnOutcome::Returned) std::fprintf(stderr, "the return failed\n");
        }));
        const ReturnWrites::SoldLine line = giveBack.firstBySaleDate();
        returnF.push_back(millisecondsOf([&] { giveBack.write(line); }));

        reportP.push_back(millisecondsOf([&] { reportRows = reports::xiaoshou_all().size(); }));
        reportF.push_back(millisecondsOf([&] { engine.reportFloor(); }));
    }
    std::fprintf(stderr, "%s: the sales report listed %zu lines\n", qPrintable(engine.name), reportRows);
    figures.push_back({QStringLiteral("a ten-line sale committed"), engine.name, median(saleP), median(saleF),
                       QStringLiteral("ms"), engine.writesFloorIs, -1, engine.saleLimitMs});
    figures.push_back({QStringLiteral("a return (returns logic)"), engine.name, median(returnP),
                       median(returnF), QStringLiteral("ms"), engine.writesFloorIs});
    figures.push_back({QStringLiteral("sales report, all lines (reports logic)"), engine.name,
                       median(reportP), median(reportF), QStringLiteral("ms"), engine.readsFloorIs});
}

}  // namespace

int reportOpeningPeak(const QString& programFolder) {
    SilentPrompts silent;
    setPrompts(&silent);
    const qint64 before = statusKb("VmRSS:");
    try {
        const std::unique_ptr<Store> books = Store::open(programFolder);
        std::printf("%lld %lld\n", before, statusKb("VmHWM:"));
    } catch (const StoreError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    setPrompts(nullptr);
    return 0;
}

int runServerComparison() {
    if (!ServerShop::serverNamed()) {
        std::fprintf(
            stderr,
            "tarvento-bench --server needs a server: TARVENTO_TEST_SERVER (scripts/test_server.sh)\n");
        return 2;
    }
    SilentPrompts silent;
    setPrompts(&silent);
    setNow(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    std::fprintf(stderr, "generating the full-size shop and moving a copy onto the server...\n");
    const ServerShop shop(QStringLiteral("program")), twin(QStringLiteral("floor"));
    for (const ServerShop* s : {&shop, &twin})
        if (!s->error().isEmpty()) {
            std::fprintf(stderr, "the books did not move onto the server: %s\n", qPrintable(s->error()));
            return 1;
        }
    const QString filesFolder = largeProgramCopy();
    const QString serverFolder = shop.programFolder();
    std::vector<Figure> figures;

    // Peak memory first, each engine's opening in a process of its own.
    std::fprintf(stderr, "peak memory...\n");
    const Peak filesPeak = openingPeak(filesFolder);
    const Peak serverPeak = openingPeak(serverFolder);

    // Start-up, the floors and the program in turn.
    std::fprintf(stderr, "start-up...\n");
    SqliteFloor filesFloor(filesFolder);
    filesFloor.startup();  // the files in the system's cache, as after any earlier run
    QStringList copies{QStringLiteral("begin transaction isolation level repeatable read, read only")};
    for (const TableDef& d : tableDefs()) copies << copyOutSql(d);
    copies << QStringLiteral("commit");
    std::vector<double> filesP, filesF, serverP, serverF, serverCpu;
    for (int round = 0; round < kRounds; ++round) {
        filesF.push_back(millisecondsOf([&] { filesFloor.startup(); }));
        filesP.push_back(millisecondsOf([&] { setStore(Store::open(filesFolder)); }));
        setStore(nullptr);
        serverF.push_back(millisecondsOf([&] {
            if (!runPsql(shop.address(), copies, QStringLiteral("/dev/null")))
                std::fprintf(stderr, "psql failed\n");
        }));
        // The processor time this process spends reading the server's rows into the record sets: on a
        // busy machine it competes with the server for the same cores, which psql's floor hardly does.
        const double cpu = cpuMilliseconds();
        serverP.push_back(millisecondsOf([&] { setStore(Store::open(serverFolder)); }));
        serverCpu.push_back(cpuMilliseconds() - cpu);
        setStore(nullptr);
    }
    std::fprintf(stderr, "start-up on the server: %.0f ms of this process's processor time\n",
                 median(serverCpu));
    figures.push_back({QStringLiteral("start-up (Store::open)"), QStringLiteral("files"), median(filesP),
                       median(filesF), QStringLiteral("ms"),
                       QStringLiteral("SQLite C API, the nine tables read")});
    figures.push_back({QStringLiteral("start-up (Store::open)"), QStringLiteral("server"), median(serverP),
                       median(serverF), QStringLiteral("ms"),
                       QStringLiteral("psql, the nine binary COPYs to /dev/null"), 1.5});
    figures.push_back({QStringLiteral("peak memory, opening the books"), QStringLiteral("files"),
                       filesPeak.peakMb, -1, QStringLiteral("MB"), QString()});
    figures.push_back({QStringLiteral("peak memory, opening the books"), QStringLiteral("server"),
                       serverPeak.peakMb, filesPeak.peakMb, QStringLiteral("MB"),
                       QStringLiteral("the files' peak"), 1.1});
    std::fprintf(stderr, "before opening: files %.0f MB, server %.0f MB\n", filesPeak.beforeMb,
                 serverPeak.beforeMb);

    // The writes and the report on each engine, on its books opened as the store.
    std::fprintf(stderr, "sales, returns and the sales report...\n");
    const auto serverFloor = PgConnection::open(twin.address(), QStringLiteral("bench-floor"));
    const QStringList codes = articlesInStock(*bareServer(*serverFloor), 4 * kRounds * kBasketRows, 5);
    {
        setStore(Store::open(filesFolder));
        // The twin's own store gives the floor a handle with the program's journal and sync settings.
        const std::unique_ptr<Store> twinFiles = Store::open(largeProgramCopy());
        const auto sqlite = bareSqlite(twinFiles->handle());
        const QString soldLines = filesFloor.select(tableDef(Table::Chuku), "rowid");
        compareOperations(
            {QStringLiteral("files"), *sqlite, [&] { return filesFloor.readText(soldLines); },
             QStringLiteral("SQLite alone, one transaction"), QStringLiteral("SQLite C API, as text")},
            codes, figures);
        setStore(nullptr);
    }
    {
        setStore(Store::open(serverFolder));
        const auto server = bareServer(*serverFloor);
        const TableDef& chuku = tableDef(Table::Chuku);
        const QString soldLines = QStringLiteral("select ") + serverRowFields(chuku) +
                                  QStringLiteral(" from ") + quoted(chuku.tableName) +
                                  QStringLiteral(" order by rowid");
        const auto reader = PgConnection::open(shop.address(), QStringLiteral("bench-reader"));
        compareOperations(
            {QStringLiteral("server"), *server, [&] { return readTextOnServer(*reader, soldLines); },
             QStringLiteral("libpq alone, one transaction"), QStringLiteral("libpq alone, as text"), 50},
            codes, figures);
        setStore(nullptr);
    }
    print(figures);
    setNow(QDateTime());
    setPrompts(nullptr);
    return 0;
}

}  // namespace tarvento::bench
