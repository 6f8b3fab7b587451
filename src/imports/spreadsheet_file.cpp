#include "imports/spreadsheet_file.h"

#include <QFile>
#include <QFileInfo>

#include "imports/csv_reader.h"
#include "imports/text_decoding.h"
#include "imports/xlsx_reader.h"

namespace tarvento {

namespace {

SheetRead failed(const QString& why) {
    SheetRead read;
    read.error = why;
    return read;
}

SheetRead emptyText() {
    return failed(QStringLiteral("文件是空的，没有可导入的数据。"));
}

// A CSV is decoded whole, so its size is capped before it is read.
void checkCsvSize(qint64 size, const ReadBudget& budget) {
    if (size > budget.limits().csvBytes)
        throw ReadTooLarge{QStringLiteral("CSV 文件超过 %1 MB").arg(budget.limits().csvBytes >> 20)};
}

// The bytes are let go once decoded, so the file is never held twice while its rows are read.
SheetRead readCsv(QByteArray bytes, ReadBudget& budget) {
    checkCsvSize(bytes.size(), budget);
    const DecodedText decoded = decodeCsvBytes(bytes);
    bytes = QByteArray();
    if (decoded.badLine > 0)
        return failed(QStringLiteral("文件第 %1 行的文字既不是 UTF-8 也不是 GB18030（GBK）编码，无法读取。")
                          .arg(decoded.badLine));
    return parseCsv(decoded.text, budget);
}

// A reading that passed a cap or was cancelled ends here, with nothing of its rows kept.
template <typename Read>
SheetRead guarded(Read read) {
    SheetRead sheet;
    try {
        sheet = read();
    } catch (const ReadTooLarge& e) {
        return failed(tooLargeText(e.why));
    } catch (const ReadCancelled&) {
        sheet = SheetRead();
        sheet.cancelled = true;
        return sheet;
    }
    if (sheet.ok() && sheet.rows.empty()) return emptyText();
    return sheet;
}

}  // namespace

SheetRead readSpreadsheet(const QString& path, const ReadProgress& progress, const ReadLimits& limits) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != u"xlsx" && suffix != u"csv")
        return failed(QStringLiteral("只能导入 Excel 表格（.xlsx）或 CSV 文件（.csv）。"));
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("无法打开文件：") + QFileInfo(path).fileName());
    if (file.size() == 0) return emptyText();
    if (file.size() > kMaxSpreadsheetBytes) return failed(QStringLiteral("文件太大，无法导入。"));

    ReadBudget budget(limits, progress);
    if (suffix == u"xlsx") {
        // A workbook is a zip; anything else named .xlsx is not read further.
        if (file.peek(4) != QByteArrayLiteral("PK\x03\x04"))
            return failed(QStringLiteral("这个文件不是有效的 Excel 表格（.xlsx），无法读取。"));
        file.close();
        return guarded([&] { return readXlsxFile(path, budget); });
    }
    return guarded([&] {
        checkCsvSize(file.size(), budget);
        return readCsv(file.readAll(), budget);
    });
}

SheetRead readSpreadsheetBytes(const QByteArray& bytes, SheetFormat format, const ReadLimits& limits) {
    if (bytes.isEmpty()) return emptyText();
    ReadBudget budget(limits);
    if (format == SheetFormat::Xlsx) return guarded([&] { return readXlsxBytes(bytes, budget); });
    return guarded([&] { return readCsv(bytes, budget); });
}

}  // namespace tarvento
