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

}  // namespace

SheetRead readSpreadsheet(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != u"xlsx" && suffix != u"csv")
        return failed(QStringLiteral("只能导入 Excel 表格（.xlsx）或 CSV 文件（.csv）。"));
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("无法打开文件：") + QFileInfo(path).fileName());
    if (file.size() == 0) return failed(QStringLiteral("文件是空的，没有可导入的数据。"));
    if (file.size() > kMaxSpreadsheetBytes) return failed(QStringLiteral("文件太大，无法导入。"));

    SheetRead read;
    if (suffix == u"xlsx") {
        // A workbook is a zip; anything else named .xlsx is not read further.
        if (file.peek(4) != QByteArrayLiteral("PK\x03\x04"))
            return failed(QStringLiteral("这个文件不是有效的 Excel 表格（.xlsx），无法读取。"));
        file.close();
        read = readXlsxFirstSheet(path);
    } else {
        const DecodedText decoded = decodeCsvBytes(file.readAll());
        if (decoded.badLine > 0)
            return failed(
                QStringLiteral("文件第 %1 行的文字既不是 UTF-8 也不是 GB18030（GBK）编码，无法读取。")
                    .arg(decoded.badLine));
        read = parseCsv(decoded.text);
    }
    if (read.ok() && read.rows.empty()) return failed(QStringLiteral("文件是空的，没有可导入的数据。"));
    return read;
}

}  // namespace tarvento
