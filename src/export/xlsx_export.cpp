#include "export/xlsx_export.h"

#include <dlfcn.h>
#include <xlsxwriter.h>
#include <zlib.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

// libxlsxwriter packs a workbook at zlib's default level, which spends about half of a big export's
// time compressing the sheet. The fastest level makes a file about a third bigger in a fraction of
// the time, and every spreadsheet reads it the same. The library (Debian's build) reaches minizip
// through the dynamic linker, so this definition takes its place and hands on with that level.
extern "C" int zipOpenNewFileInZip4_64(void* file, const char* filename, const void* zipfi,
                                       const void* extrafield_local, unsigned size_extrafield_local,
                                       const void* extrafield_global, unsigned size_extrafield_global,
                                       const char* comment, int method, int level, int raw, int windowBits,
                                       int memLevel, int strategy, const char* password,
                                       unsigned long crcForCrypting, unsigned long versionMadeBy,
                                       unsigned long flagBase, int zip64) {
    using Open =
        int (*)(void*, const char*, const void*, const void*, unsigned, const void*, unsigned, const char*,
                int, int, int, int, int, int, const char*, unsigned long, unsigned long, unsigned long, int);
    static const Open minizip = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "zipOpenNewFileInZip4_64"));
    if (!minizip) return -104;  // minizip's ZIP_INTERNALERROR: no library to hand on to
    if (level == Z_DEFAULT_COMPRESSION) level = Z_BEST_SPEED;
    return minizip(file, filename, zipfi, extrafield_local, size_extrafield_local, extrafield_global,
                   size_extrafield_global, comment, method, level, raw, windowBits, memLevel, strategy,
                   password, crcForCrypting, versionMadeBy, flagBase, zip64);
}

namespace tarvento {

namespace {

constexpr int kRowsPerProgress = 4096;
constexpr double kMaxWidth = 60;

// Width in Excel's character units: East Asian characters take two.
int displayWidth(const QString& text) {
    int w = 0;
    for (QChar ch : text) w += ch.unicode() >= 0x1100 ? 2 : 1;
    return w;
}

// A number cell's value, read from its plain decimal text without Qt's locale-aware parser.
double plainValue(const QString& text) {
    char digits[32];
    const qsizetype n = std::min<qsizetype>(text.size(), sizeof digits);
    for (qsizetype i = 0; i < n; ++i) digits[i] = static_cast<char>(text[i].unicode());
    double value = 0;
    std::from_chars(digits, digits + n, value);
    return value;
}

QString libraryError(lxw_error e) {
    return QString::fromUtf8(lxw_strerror(e));
}

class Workbook {
public:
    explicit Workbook(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        book_ = workbook_new_opt(name.constData(), &options);
    }
    ~Workbook() {
        if (book_) lxw_workbook_free(book_);
    }
    lxw_workbook* get() const { return book_; }
    lxw_error close() {
        lxw_error e = workbook_close(book_);
        book_ = nullptr;  // closing frees it
        return e;
    }

private:
    lxw_workbook* book_ = nullptr;
};

}  // namespace

QString sheetName(const QString& title) {
    QString name = title;
    for (QChar& ch : name)
        if (QStringLiteral("[]:*?/\\").contains(ch)) ch = u'_';
    name = name.trimmed().left(31);
    if (name.startsWith(u'\'')) name[0] = u'_';
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

ExportResult writeXlsx(const ExportTable& table, const QString& path, const ExportProgress& progress) {
    const int cols = table.columnCount();
    const qint64 lastRow = table.rowCount + (table.totals.empty() ? 0 : 1 + qint64(table.totals.size()));
    if (lastRow >= LXW_ROW_MAX)
        return {ExportResult::Failed, QStringLiteral("Excel 的一张表最多 %1 行").arg(LXW_ROW_MAX)};

    // The workbook is written under a temporary name beside the target, so a cancel or a failure
    // never leaves a half-written file where the user expects one.
    const QFileInfo target(path);
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temp.open()) return {ExportResult::Failed, temp.errorString()};
    const QString tempPath = temp.fileName();
    temp.close();

    Workbook book(tempPath);
    if (!book.get()) return {ExportResult::Failed, QStringLiteral("无法创建文件 ") + path};
    const QByteArray sheetUtf8 = sheetName(table.title).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), sheetUtf8.constData());
    if (!sheet) return {ExportResult::Failed, QStringLiteral("工作表名称无效")};

    lxw_format* bold = workbook_add_format(book.get());
    format_set_bold(bold);
    lxw_format* dateFormat = workbook_add_format(book.get());
    format_set_num_format(dateFormat, "yyyy-mm-dd");
    std::array<lxw_format*, 16> numberFormats{};
    auto numberFormat = [&](int decimals) {
        lxw_format*& f = numberFormats[std::min(decimals, 15)];
        if (!f) {
            f = workbook_add_format(book.get());
            const QByteArray pattern = decimals > 0 ? "0." + QByteArray(decimals, '0') : QByteArray("0");
            format_set_num_format(f, pattern.constData());
        }
        return f;
    };

    const std::vector<ExportKind> kinds = columnKinds(table);
    std::vector<int> widths(cols, 0);
    lxw_error e = LXW_NO_ERROR;
    for (int c = 0; c < cols && !e; ++c) {
        e = worksheet_write_string(sheet, 0, lxw_col_t(c), table.headers[c].toUtf8().constData(), bold);
        widths[c] = displayWidth(table.headers[c]) + 1;
    }
    worksheet_freeze_panes(sheet, 1, 0);

    auto writeText = [&](lxw_row_t row, lxw_col_t col, const QString& text, lxw_format* f) {
        return worksheet_write_string(sheet, row, col, text.toUtf8().constData(), f);
    };
    for (int r = 0; r < table.rowCount && !e; ++r) {
        const lxw_row_t row = lxw_row_t(r + 1);
        for (int c = 0; c < cols && !e; ++c) {
            const QString text = table.cell(r, c);
            if (text.isEmpty()) continue;
            widths[c] = std::max(widths[c], displayWidth(text));
            int decimals = 0;
            if (kinds[c] == ExportKind::Number && isPlainNumber(text, &decimals)) {
                e = worksheet_write_number(sheet, row, lxw_col_t(c), plainValue(text),
                                           numberFormat(decimals));
            } else if (kinds[c] == ExportKind::Date) {
                const QDate d = plainDate(text);
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                e = worksheet_write_datetime(sheet, row, lxw_col_t(c), &dt, dateFormat);
            } else {
                e = writeText(row, lxw_col_t(c), text, nullptr);
            }
        }
        if ((r + 1) % kRowsPerProgress == 0 && progress && !progress(r + 1, table.rowCount))
            return {ExportResult::Cancelled, {}};
    }

    // The screen's totals, under a blank row: caption, then its value.
    lxw_row_t row = lxw_row_t(table.rowCount + 2);
    for (const ExportTotal& total : table.totals) {
        if (e) break;
        e = writeText(row, 0, total.caption, bold);
        int decimals = 0;
        if (!e && isPlainNumber(total.value, &decimals))
            e = worksheet_write_number(sheet, row, 1, total.value.toDouble(), numberFormat(decimals));
        else if (!e && !total.value.isEmpty())
            e = writeText(row, 1, total.value, nullptr);
        ++row;
    }
    if (e) return {ExportResult::Failed, libraryError(e)};

    for (int c = 0; c < cols; ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::min<double>(widths[c] + 2, kMaxWidth),
                             nullptr);

    e = book.close();
    if (e) return {ExportResult::Failed, libraryError(e)};
    // rename() replaces an existing file in one step.
    if (std::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(path).constData()) != 0)
        return {ExportResult::Failed, QStringLiteral("无法写入 ") + path};
    temp.setAutoRemove(false);
    return {};
}

}  // namespace tarvento
