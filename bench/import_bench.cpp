// Importing a shop's opening stock: 50 000 goods rows from a CSV (UTF-8 and GB18030) and from an
// .xlsx, read, checked and written as receipts through the ledger's add in one unit of work, into
// a new shop's empty books. Beside it the floor: the same receipts and summary rows written by
// SQLite alone (prepared inserts in one transaction, no checks, no record sets).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unicode/ucnv.h>
#include <unistd.h>
#include <zip.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <ctime>
#include <map>

#include "imports/import_books.h"
#include "imports/spreadsheet_file.h"
#include "large_shop.h"
#include "store/datafiles.h"
#include "store/store.h"
#include "workbook_parts.h"

namespace {

using namespace tarvento;

// The number of data rows in each sheet. Every one of them becomes a receipt, so the floor
// benchmark writes this many 货品入库 rows too.
constexpr int kRows = 50000;
constexpr int kArticles = 40000;  // some articles come in more than once, at other prices

// One sheet row, kept as the texts a cell would show. The CSV writes them as they are, and the
// workbook turns quantity, price and date back into numbers.
struct Row {
    QString code, name, quantity, price, supplier, model, date;
};

// Builds the same rows on every call, so the three files and the SQLite floor all see identical
// data.
std::vector<Row> sheetRows() {
    std::vector<Row> rows;
    const QStringList suppliers{"广州汽配城", "东风配件", "散户买卖", "一汽配件", "博世特约"};
    const QStringList models{"捷达 桑塔纳 宝来", "东风天锦", "通用", "解放J6 J7", "大众全系"};
    for (int i = 0; i < kRows; ++i) {
        // 7919 shares no factor with 40000 (2^6·5^4), so rows 0..39999 each get a different
        // article. Rows 40000..49999 repeat the articles of rows 0..9999. For example, i=1 and
        // i=40001 both give a=7919, which is code HP007919.
        const int a = (i * 7919) % kArticles;
        // Quantity cycles 1..50 and price runs 5 to 104.75 in steps of 0.25. For i=1 that is
        // quantity 2 and price 5.25. Dates cycle over 300 days from 2026-01-01.
        rows.push_back({QStringLiteral("HP%1").arg(a, 6, 10, QChar(u'0')), QStringLiteral("配件%1号").arg(a),
                        QString::number(1 + i % 50), QString::number(5 + (i % 400) * 0.25),
                        suppliers[i % suppliers.size()], models[i % models.size()],
                        QDate(2026, 1, 1).addDays(i % 300).toString(Qt::ISODate)});
    }
    return rows;
}

QString csvText(const std::vector<Row>& rows) {
    // The header ends in CRLF like every row. No field is quoted, which works because none of
    // these texts holds a comma or a quote.
    QString text = QStringLiteral("编码,名称,数量,进货价,单位,车型,进货日期\r\n");
    for (const Row& r : rows)
        text += QStringList{r.code, r.name, r.quantity, r.price, r.supplier, r.model, r.date}.join(u',') +
                QStringLiteral("\r\n");
    return text;
}

QByteArray gb18030(const QString& text) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("GB18030", &status);
    // GB18030 needs at most 4 bytes per UTF-16 unit, and a surrogate pair of two units needs 4
    // bytes in all. So 4 bytes per unit plus slack is enough room for the whole text.
    QByteArray bytes(text.size() * 4 + 4, Qt::Uninitialized);
    const int32_t n =
        ucnv_fromUChars(converter, bytes.data(), int32_t(bytes.size()),
                        reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), &status);
    ucnv_close(converter);
    // Cuts the buffer down to the bytes the converter actually wrote.
    bytes.resize(n);
    return bytes;
}

// A workbook in Excel's layout: texts as shared strings, numbers, dates as serial numbers.
QByteArray sheetXml(const std::vector<Row>& rows, QByteArray* sharedStrings) {
    // Maps each distinct text to its place in the shared-string table. Repeated codes, suppliers
    // and models are therefore stored once, as Excel does.
    QHash<QString, int> index;
    QStringList strings;
    // Returns the text's index as cell content. A new text gets the next free index, for example 0
    // for the first header, and is appended to `strings` in the same order.
    auto sst = [&](const QString& s) {
        auto it = index.find(s);
        if (it == index.end()) {
            it = index.insert(s, int(strings.size()));
            strings << s;
        }
        return QByteArray::number(*it);
    };
    QByteArray xml =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1">)";
    const char* letters = "ABCDEFG";
    const QStringList header{"编码", "名称", "数量", "进货价", "单位", "车型", "进货日期"};
    // Row 1 holds the seven headers in columns A to G, all as shared strings (t="s").
    for (int c = 0; c < 7; ++c)
        xml += QByteArray("<c r=\"") + letters[c] + "1\" t=\"s\"><v>" + sst(header[c]) + "</v></c>";
    xml += "</row>";
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        // Sheet rows are 1-based and row 1 is the header, so data row i goes to row i+2.
        const QByteArray n = QByteArray::number(qulonglong(i + 2));
        // Quantity and price cells have no type attribute, so they are read as numbers. The date
        // cell uses style 1, which styles.xml maps to built-in format 14, a date. Its value is
        // days since 1899-12-30, so 2026-01-01 becomes 46023.
        xml += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>" + sst(r.code) + "</v></c><c r=\"B" + n +
               "\" t=\"s\"><v>" + sst(r.name) + "</v></c><c r=\"C" + n + "\"><v>" + r.quantity.toUtf8() +
               "</v></c><c r=\"D" + n + "\"><v>" + r.price.toUtf8() + "</v></c><c r=\"E" + n +
               "\" t=\"s\"><v>" + sst(r.supplier) + "</v></c><c r=\"F" + n + "\" t=\"s\"><v>" + sst(r.model) +
               "</v></c><c r=\"G" + n + "\" s=\"1\"><v>" +
               QByteArray::number(QDate(1899, 12, 30).daysTo(QDate::fromString(r.date, Qt::ISODate))) +
               "</v></c></row>";
    }
    xml += "</sheetData></worksheet>";
    *sharedStrings =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
    for (const QString& s : strings) *sharedStrings += "<si><t>" + s.toUtf8() + "</t></si>";
    *sharedStrings += "</sst>";
    return xml;
}

// Packs the workbook parts into a zip, so the importer reads a real .xlsx file.
void writeXlsx(const QString& path, const std::vector<Row>& rows) {
    QByteArray strings;
    // A std::map adds the parts to the zip in name order.
    std::map<std::string, QByteArray> parts;
    parts["xl/worksheets/sheet1.xml"] = sheetXml(rows, &strings);
    parts["xl/sharedStrings.xml"] = strings;
    parts["_rels/.rels"] =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
    parts["xl/workbook.xml"] =
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="库存" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    parts["xl/_rels/workbook.xml.rels"] =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)";
    parts["xl/styles.xml"] =
        R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)";
    int error = 0;
    // ZIP_TRUNCATE replaces any file already at the path.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // zip_source_buffer is given freep 0, so libzip neither copies nor frees the bytes. It reads
    // them at zip_close, while `parts` still holds them.
    for (const auto& [name, bytes] : parts)
        zip_file_add(zip, name.c_str(),
                     zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0),
                     ZIP_FL_ENC_UTF_8);
    zip_close(zip);
}

// The three files, written once per run.
struct SheetFiles {
    // Writes the files only once, when sheetFiles() first builds this object. Every benchmark
    // iteration then reads the same files.
    SheetFiles() {
        const std::vector<Row> rows = sheetRows();
        const QString text = csvText(rows);
        // The UTF-8 copy starts with a byte-order mark. The GB18030 copy holds the same text in
        // GB18030 bytes.
        write(dir.filePath("utf8.csv"), "\xEF\xBB\xBF" + text.toUtf8());
        write(dir.filePath("gbk.csv"), gb18030(text));
        writeXlsx(dir.filePath("excel.xlsx"), rows);
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    // The folder and its three files are removed when the static object is destroyed at exit.
    QTemporaryDir dir;
};

// A function-local static, so the 50 000-row files are built at most once per run, and only when
// an import benchmark first asks for them.
SheetFiles& sheetFiles() {
    static SheetFiles files;
    return files;
}

// A new shop: fresh, empty data files in a folder of its own.
struct NewShop {
    // Makes empty data files, installs the silent prompts and opens the store in that order. The
    // store then sees the files, and no import step waits on a dialog.
    NewShop() {
        QString error;
        createDataFiles(dir.path(), &error);
        setPrompts(&prompts);
        setStore(Store::open(dir.path()));
    }
    // Undoes the constructor in reverse: the store is closed before the prompts it might use go
    // away.
    ~NewShop() {
        setStore(nullptr);
        setPrompts(nullptr);
    }
    QTemporaryDir dir;
    bench::SilentPrompts prompts;
};

// Times one import into a new shop in two phases. The first reads and checks the file and builds
// the plan; the second runs the plan. Building and removing the shop stay outside both clocks.
void importFile(benchmark::State& state, const char* name) {
    const QString path = sheetFiles().dir.filePath(QString::fromLatin1(name));
    double readMs = 0, importMs = 0, readCpuMs = 0, importCpuMs = 0;
    // std::clock counts the CPU time of this whole process.
    auto cpuMs = [] { return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC; };
    int imported = 0;
    for (auto _ : state) {
        NewShop shop;
        QElapsedTimer clock;
        clock.start();
        double cpu = cpuMs();
        const SheetRead read = readSpreadsheet(path);
        ImportPlan plan;
        // startPlan is only tried when the file was read, and either failure ends the run with an
        // error.
        if (!read.ok() || !startPlan(ImportKind::Goods, read, &plan)) state.SkipWithError("file not read");
        readMs = double(clock.nsecsElapsed()) / 1e6;
        readCpuMs = cpuMs() - cpu;
        cpu = cpuMs();
        clock.restart();
        int calls = 0;
        // The progress callback counts its calls and always returns true, so the import is never
        // cancelled.
        const ImportOutcome outcome = runImport(&plan, [&](int, int) { return ++calls > 0; });
        importMs = double(clock.nsecsElapsed()) / 1e6;
        importCpuMs = cpuMs() - cpu;
        if (outcome.status != ImportOutcome::Done) state.SkipWithError("import failed");
        imported = outcome.imported;
        // With UseManualTime the reported time is read plus import, given in seconds.
        state.SetIterationTime((readMs + importMs) / 1000);
    }
    // The counters keep the figures of the last of the three iterations.
    state.counters["rows_imported"] = imported;
    state.counters["read_check_ms"] = readMs;
    state.counters["import_ms"] = importMs;
    // On a shared machine the wall clock counts other programs' turns too; the CPU time does not.
    state.counters["read_check_cpu_ms"] = readCpuMs;
    state.counters["import_cpu_ms"] = importCpuMs;
}

void BM_ImportCsvUtf8(benchmark::State& state) {
    importFile(state, "utf8.csv");
}
void BM_ImportCsvGb18030(benchmark::State& state) {
    importFile(state, "gbk.csv");
}
void BM_ImportXlsx(benchmark::State& state) {
    importFile(state, "excel.xlsx");
}
BENCHMARK(BM_ImportCsvUtf8)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_ImportCsvGb18030)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_ImportXlsx)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// The floor: what SQLite alone takes to write the same receipts and summary rows into the same
// files with prepared statements in one transaction (the summary's moving average kept in a hash).
void BM_ImportFloorSqliteAlone(benchmark::State& state) {
    // Uses the same rows as the sheets, but skips every file format and check.
    const std::vector<Row> rows = sheetRows();
    for (auto _ : state) {
        QTemporaryDir dir;
        QString error;
        createDataFiles(dir.path(), &error);
        sqlite3* db = nullptr;
        // beiwanglu.mdb is opened only to hold the connection; the receipt and summary files are
        // attached to it as ruku and zonghui.
        sqlite3_open_v2(QFile::encodeName(dir.filePath("data/beiwanglu.mdb")).constData(), &db,
                        SQLITE_OPEN_READWRITE, nullptr);
        // Each attached file gets synchronous=FULL, so the commit waits for the disk just as the
        // program's own writes do.
        for (const char* f : {"ruku", "zonghui"})
            sqlite3_exec(db,
                         QStringLiteral("attach '%1' as %2; pragma %2.synchronous=FULL")
                             .arg(dir.filePath(QStringLiteral("data/%1.mdb").arg(f)), f)
                             .toUtf8()
                             .constData(),
                         nullptr, nullptr, nullptr);
        // The clock starts after opening and attaching, so it covers preparing, inserting and the
        // single commit.
        QElapsedTimer clock;
        clock.start();
        const std::clock_t cpu = std::clock();
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt *receipt = nullptr, *add = nullptr, *change = nullptr;
        sqlite3_prepare_v2(db,
                           "insert into ruku.货品入库(编码,名称,进货价,数量,单位,车型,货款,进货日期) "
                           "values(?,?,?,?,?,?,'已付款',?)",
                           -1, &receipt, nullptr);
        sqlite3_prepare_v2(
            db, "insert into zonghui.货品总汇(编码,名称,库存量,库存均价,销售量,车型) values(?,?,?,?,0,?)", -1,
            &add, nullptr);
        sqlite3_prepare_v2(db, "update zonghui.货品总汇 set 库存量=?, 库存均价=?, 车型=? where rowid=?", -1,
                           &change, nullptr);
        struct Article {
            qint64 rowid;
            double quantity, average;
        };
        // Per article code: its summary rowid plus the running quantity and average cost. With
        // these the summary rows are updated without ever being read back.
        QHash<QString, Article> articles;
        auto text = [](sqlite3_stmt* s, int i, const QString& t) {
            const QByteArray b = t.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, because `b` is destroyed when the
            // lambda returns.
            sqlite3_bind_text(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        };
        for (const Row& r : rows) {
            const double n = r.quantity.toDouble(), p = r.price.toDouble();
            text(receipt, 1, r.code), text(receipt, 2, r.name), sqlite3_bind_double(receipt, 3, p);
            sqlite3_bind_double(receipt, 4, n), text(receipt, 5, r.supplier), text(receipt, 6, r.model);
            text(receipt, 7, r.date);
            sqlite3_step(receipt), sqlite3_reset(receipt);
            auto it = articles.find(r.code);
            // The first receipt of a code inserts the summary row with that receipt's quantity and
            // price, and 销售量 set to 0. Its rowid is kept for later updates.
            if (it == articles.end()) {
                text(add, 1, r.code), text(add, 2, r.name), sqlite3_bind_double(add, 3, n);
                sqlite3_bind_double(add, 4, p), text(add, 5, r.model);
                sqlite3_step(add), sqlite3_reset(add);
                articles.insert(r.code, {sqlite3_last_insert_rowid(db), n, p});
            } else {
                const double q = it->quantity + n;
                // This is the weighted average of the old stock and the new receipt. For 2 units
                // at 5 followed by 3 units at 10, q=5 and the average becomes (10+30)/5 = 8.
                it->average = (it->quantity * it->average + n * p) / q;
                it->quantity = q;
                sqlite3_bind_double(change, 1, q), sqlite3_bind_double(change, 2, it->average);
                // 车型 takes the model of the latest receipt for that article.
                text(change, 3, r.model), sqlite3_bind_int64(change, 4, it->rowid);
                sqlite3_step(change), sqlite3_reset(change);
            }
        }
        // The statements are finalized before the commit and the close.
        sqlite3_finalize(receipt), sqlite3_finalize(add), sqlite3_finalize(change);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // CPU milliseconds of the last iteration, to compare with the import's import_cpu_ms.
        state.counters["cpu_ms"] = double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC;
        sqlite3_close_v2(db);
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_ImportFloorSqliteAlone)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// Files made to take all memory (the 1.4 KB workbook with a cell at XFD in each of 6000 rows, the
// 32 MB CSV of 16 million one-character rows, the workbook whose shared strings inflate to 256 MB,
// and rows padded to a header 256 columns wide):
// each read in a child process, which reports the time to the refusal and how far its resident
// memory rose above what it held before. The floor is the same file's bytes taken by libzip alone
// (every part inflated, nothing parsed) or, for the CSV, read from disk.
struct HostileFiles {
    // The four files come from the test helpers and are written once, when hostileFiles() first
    // builds this object.
    HostileFiles() {
        write("far-column.xlsx", testing::farColumnWorkbook());
        write("rows.csv", testing::millionsOfRowsCsv());
        write("empty-strings.xlsx", testing::emptyStringsWorkbook());
        write("padded.xlsx", testing::paddedRowsWorkbook());
    }
    void write(const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        // A file that cannot be opened is left unwritten. Its benchmark then reads a missing file.
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};
const HostileFiles& hostileFiles() {
    static const HostileFiles files;
    return files;
}

// Reads a line such as "VmRSS:   12345 kB" and returns the number after the field name, which is
// in kB. It returns 0 when the file or the field is not there.
qint64 statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(strlen(field))).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Sent through the pipe as raw bytes. Parent and child run the same program, so both sides agree
// on this trivially copyable layout.
struct ChildFigures {
    double ms = 0;
    double peakRiseMb = 0;
    bool refused = false;
};

// Runs `work` in a child; its figures come back through a pipe.
template <typename Work>
ChildFigures inChild(Work work) {
    int ends[2];
    ChildFigures figures;
    // Without a pipe the figures stay zero and `refused` stays false.
    if (pipe(ends) != 0) return figures;
    if (fork() == 0) {
        close(ends[0]);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));  // the peak starts again from here
        // Writing "5" to clear_refs resets the peak resident size (VmHWM) to the current size.
        // Only what `work` adds is then counted as the peak.
        if (clear.open(QIODevice::WriteOnly)) clear.write("5");
        clear.close();
        // Resident size before the work; the rise is measured from this value.
        const qint64 before = statusKb("VmRSS:");
        QElapsedTimer clock;
        clock.start();
        ChildFigures out;
        out.refused = work();
        out.ms = double(clock.nsecsElapsed()) / 1e6;
        // Peak minus start, in kB, divided by 1024 gives MB.
        out.peakRiseMb = double(statusKb("VmHWM:") - before) / 1024;
        if (::write(ends[1], &out, sizeof out) < 0) _exit(1);
        // _exit skips static destructors, which would otherwise remove the parent's temporary
        // folders, such as the hostile files, from inside the child.
        _exit(0);
    }
    // The parent closes its write end, so the read sees end of file if the child dies before
    // writing. A short read leaves zero figures. This also covers a failed fork, where this parent
    // branch runs with no child.
    close(ends[1]);
    if (read(ends[0], &figures, sizeof figures) != sizeof figures) figures = ChildFigures();
    close(ends[0]);
    // Reaps the child, so no zombie is left behind between iterations.
    wait(nullptr);
    return figures;
}

// The child's wall time becomes the iteration time, and both figures also show as counters from
// the last iteration.
void reportChild(benchmark::State& state, const ChildFigures& f) {
    state.SetIterationTime(f.ms / 1000);
    state.counters["ms"] = f.ms;
    state.counters["peak_rise_MB"] = f.peakRiseMb;
}

// The read runs in a child, so its memory never piles up in the benchmark process. Passing
// requires an error that begins with the too-large-or-malformed message.
void BM_HostileFileRefused(benchmark::State& state, const char* name) {
    const QString path = hostileFiles().path(name);
    for (auto _ : state) {
        const ChildFigures f = inChild([&] {
            return readSpreadsheet(path).error.startsWith(QStringLiteral("文件过大或格式异常，无法导入"));
        });
        if (!f.refused) state.SkipWithError("not refused with the message");
        reportChild(state, f);
    }
}

// The floor: the bytes alone.
void BM_HostileFileFloor(benchmark::State& state, const char* name) {
    const QString path = hostileFiles().path(name);
    for (auto _ : state) {
        reportChild(state, inChild([&] {
                        QFile file(path);
                        if (!file.open(QIODevice::ReadOnly)) return false;
                        // For the CSV, the floor is reading all of its bytes from disk.
                        if (path.endsWith(QStringLiteral(".csv"))) return !file.readAll().isEmpty();
                        file.close();
                        int error = 0;
                        zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
                        if (!zip) return false;
                        char buffer[65536];
                        // Each zip entry is inflated in 64 KB pieces that are thrown away, so
                        // memory stays at one buffer whatever size the entry inflates to.
                        for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
                            zip_file_t* part = zip_fopen_index(zip, zip_uint64_t(i), 0);
                            while (part && zip_fread(part, buffer, sizeof buffer) > 0) {
                            }
                            if (part) zip_fclose(part);
                        }
                        // zip_discard closes the archive without writing anything back.
                        zip_discard(zip);
                        return true;
                    }));
    }
}

// Each hostile file gets a pair of benchmarks, the refusal and its floor, named with the captured
// suffix so the two appear next to each other.
BENCHMARK_CAPTURE(BM_HostileFileRefused, far_column_xlsx, "far-column.xlsx")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_HostileFileFloor, far_column_xlsx, "far-column.xlsx")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_HostileFileRefused, rows_csv, "rows.csv")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_HostileFileFloor, rows_csv, "rows.csv")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_HostileFileRefused, empty_strings_xlsx, "empty-strings.xlsx")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_HostileFileFloor, empty_strings_xlsx, "empty-strings.xlsx")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_HostileFileRefused, padded_xlsx, "padded.xlsx")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_HostileFileFloor, padded_xlsx, "padded.xlsx")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

}  // namespace
