#pragma once
// A large, realistic and repeatable shop: fills a program folder's nine data files through SQLite
// directly, in one transaction, for benchmarks, screenshots and trying the program at scale.
//
// The books agree with each other as the program keeps them: every receipt and sold line belongs to
// an article of the stock summary; 库存量 = received - sold (never below 0); 销售量 = sold;
// 库存均价 is the receipts' average cost; each sold line carries that cost; every dealer's totals
// (销售数量, 销售利润, 货款已付金额, 货款未付金额) are the sums of its sold lines; the freight rows
// fall on sale days. Codes, names, dealers and suppliers are Chinese shop texts; dates spread over
// several years ending at `lastDay`. The same sizes and seed always give the same files.

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace tarvento::bench {

struct DataSizes {
    int articles = 50000;     // 货品总汇 rows
    int receipts = 200000;    // 货品入库 rows (at least one per article while there are enough)
    int soldLines = 500000;   // 货品出库 rows
    int dealers = 400;        // 销售商 rows
    int suppliers = 150;      // 供应商信息 rows
    int freightRows = 40000;  // 运费 rows
    int expenses = 6000;      // 开支 rows
    int memos = 300;          // 备忘录 rows
    quint32 seed = 20121213;
    QDate lastDay = QDate(2026, 12, 12);  // the newest date written; the oldest is `years` before
    int years = 6;
};

// The sizes of a small shop (hundreds of rows): for screenshots and quick tries.
DataSizes smallShop();

// Makes programFolder/data with fresh files (the data-file maker) and fills them. Refuses, writing
// nothing, when data files already exist there. False with the reason in *error on failure.
bool generateProgramData(const QString& programFolder, const DataSizes& sizes, QString* error);

// Fills a folder's existing data files (fresh or not: rows are added after what is there).
bool fillDataFiles(const QString& programFolder, const DataSizes& sizes, QString* error);

// For benchmarks: a program folder holding the full-size shop (DataSizes{}), generated once per
// process into a temporary folder that stays untouched; each call returns a fresh copy of it (a new
// temporary folder, removed at exit), so a benchmark that writes never disturbs another.
// TARVENTO_BENCH_DATA may name a folder that already holds such data files: it is copied instead.
QString largeProgramCopy();

// The texts the generator gives article i (0-based), so benchmarks can pick known articles.
QString articleCode(int i);
QString articleName(int i);

}  // namespace tarvento::bench
