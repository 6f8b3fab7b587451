// tarvento-gendata PROGRAM_FOLDER [--small] [--articles N] [--receipts N] [--sold N] [--dealers N]
//     [--suppliers N] [--freight N] [--expenses N] [--memos N] [--seed N] [--last-day yyyy-mm-dd] [--years N]
// Lays out PROGRAM_FOLDER/data with fresh data files filled with a generated shop (refuses when data
// files are already there). Without sizes it makes the full-size shop of the benchmarks.

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTextStream>
#include <functional>
#include <map>

#include "generator.h"

namespace {

// Prints the usage text to stderr and returns 2, the exit code of every argument error in main.
int usage(QTextStream& err) {
    err << "usage: tarvento-gendata PROGRAM_FOLDER [--small] [--articles N] [--receipts N] [--sold N]\n"
           "       [--dealers N] [--suppliers N] [--freight N] [--expenses N] [--memos N] [--seed N]\n"
           "       [--last-day yyyy-mm-dd] [--years N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments().mid(1);
    // An empty list or a first argument starting with "--" means no program folder was given.
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--"))) return usage(err);

    using tarvento::bench::DataSizes;
    DataSizes sizes;
    // --small replaces the defaults before the loop runs, so single counts given anywhere on the
    // line still override it.
    if (args.contains(QStringLiteral("--small"))) sizes = tarvento::bench::smallShop();
    // Each numeric option maps to a setter on DataSizes: counts are narrowed to int and the seed
    // to quint32.
    const std::map<QString, std::function<void(DataSizes&, qint64)>> counts = {
        {QStringLiteral("--articles"), [](DataSizes& s, qint64 n) { s.articles = int(n); }},
        {QStringLiteral("--receipts"), [](DataSizes& s, qint64 n) { s.receipts = int(n); }},
        {QStringLiteral("--sold"), [](DataSizes& s, qint64 n) { s.soldLines = int(n); }},
        {QStringLiteral("--dealers"), [](DataSizes& s, qint64 n) { s.dealers = int(n); }},
        {QStringLiteral("--suppliers"), [](DataSizes& s, qint64 n) { s.suppliers = int(n); }},
        {QStringLiteral("--freight"), [](DataSizes& s, qint64 n) { s.freightRows = int(n); }},
        {QStringLiteral("--expenses"), [](DataSizes& s, qint64 n) { s.expenses = int(n); }},
        {QStringLiteral("--memos"), [](DataSizes& s, qint64 n) { s.memos = int(n); }},
        {QStringLiteral("--seed"), [](DataSizes& s, qint64 n) { s.seed = quint32(n); }},
        {QStringLiteral("--years"), [](DataSizes& s, qint64 n) { s.years = int(n); }},
    };
    // Starts at 1 because args[0] is the program folder. Every option except --small consumes the
    // next argument as its value.
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QStringLiteral("--small")) continue;
        // An option at the end of the line with no value after it is an error.
        if (i + 1 >= args.size()) return usage(err);
        const QString value = args[++i];
        if (a == QStringLiteral("--last-day")) {
            sizes.lastDay = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
            if (!sizes.lastDay.isValid()) return usage(err);
            continue;
        }
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        const auto it = counts.find(a);
        // Rejects unknown options, non-numbers, negatives and values above 100000000, so every
        // accepted count fits the int it is narrowed to. For example, "--articles 5x" fails
        // toLongLong and ends in usage.
        if (it == counts.end() || !ok || n < 0 || n > 100000000) return usage(err);
        it->second(sizes, n);
    }

    QElapsedTimer t;
    t.start();
    QString error;
    // Any failure, whether creating or filling the files, is printed with the program's name and
    // exits with 1.
    if (!tarvento::bench::generateProgramData(args.first(), sizes, &error)) {
        err << "tarvento-gendata: " << error << "\n";
        return 1;
    }
    // "up to" sold lines, because the generator skips a sale when it finds no article with stock
    // left.
    out << "filled " << args.first() << "/data: " << sizes.articles << " articles, " << sizes.receipts
        << " receipts, up to " << sizes.soldLines << " sold lines, " << sizes.dealers << " dealers, "
        << sizes.suppliers << " suppliers, " << sizes.freightRows << " freight rows, " << sizes.expenses
        << " expenses, " << sizes.memos << " memos in " << t.elapsed() << " ms\n";
    return 0;
}
