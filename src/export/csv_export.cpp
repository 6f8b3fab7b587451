/*
 * Turns an ExportTable into CSV text and writes it through QSaveFile. The output is a byte-order
 * mark, the header row, then the rows, converted to UTF-8 and written every 4096 rows. The target
 * is replaced only on commit, so a failed write or a cancel from the progress callback returns
 * before committing.
 */
#include "export/csv_export.h"

#include <QSaveFile>

namespace tarvento {

namespace {

constexpr int kRowsPerChunk = 4096;

bool startsLikeFormula(const QString& text) {
    if (text.isEmpty()) return false;
    const QChar first = text.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@';
}

}  // namespace

QString csvField(const QString& text, ExportKind kind) {
    QString field = text;
    // Only Text cells get the guard, so a number such as -5 is written as it is.
    if (kind == ExportKind::Text && startsLikeFormula(field)) field.prepend(u'\'');
    bool quote = false;
    for (QChar ch : field) {
        if (ch == u',' || ch == u'"' || ch == u'\n' || ch == u'\r') {
            quote = true;
            break;
        }
    }
    if (!quote) return field;
    // Inner quotes are doubled inside the surrounding quotes, so a"b becomes "a""b".
    field.replace(u'"', QStringLiteral("\"\""));
    return u'"' + field + u'"';
}

ExportResult writeCsv(const ExportTable& table, const QString& path, const ExportProgress& progress) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {ExportResult::Failed, file.errorString()};

    const std::vector<ExportKind> kinds = columnKinds(table);
    const int cols = table.columnCount();
    QString chunk;
    auto flush = [&] {
        const QByteArray bytes = chunk.toUtf8();
        chunk.clear();
        return file.write(bytes) == bytes.size();
    };
    chunk += QChar(0xFEFF);
    for (int c = 0; c < cols; ++c) {
        if (c) chunk += u',';
        chunk += csvField(table.headers[c], ExportKind::Text);
    }
    chunk += QStringLiteral("\r\n");
    for (int r = 0; r < table.rowCount; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (c) chunk += u',';
            chunk += csvField(table.cell(r, c), kinds[c]);
        }
        chunk += QStringLiteral("\r\n");
        if ((r + 1) % kRowsPerChunk == 0) {
            if (!flush()) return {ExportResult::Failed, file.errorString()};
            // Progress is reported only at whole chunks, so a table under 4096 rows never calls
            // it.
            if (progress && !progress(r + 1, table.rowCount)) return {ExportResult::Cancelled, {}};
        }
    }
    // The last flush writes the rows after the last whole chunk.
    if (!flush() || !file.commit()) return {ExportResult::Failed, file.errorString()};
    return {};
}

}  // namespace tarvento
