/*
 * Builds a table of the plan's refused rows for the user to correct and re-import, then writes it
 * out. The sheet's own columns are kept in file order and the preview columns are dropped, with
 * each row's reason appended as the last column.
 */
#include "imports/refused_rows.h"

#include "export/csv_export.h"
#include "export/xlsx_export.h"

namespace tarvento {

ExportTable refusedRowsTable(const ImportPlan& plan) {
    std::vector<qsizetype> columns;
    QStringList headers;
    for (qsizetype c = 0; c < plan.headers.size(); ++c)
        if (!isPreviewColumn(plan.headers[c])) {
            columns.push_back(c);
            headers << plan.headers[c];
        }
    headers << kReasonColumn;
    std::vector<QStringList> rows;
    for (const PlannedRow& row : plan.rows) {
        if (row.verdict != RowVerdict::Refuse) continue;
        QStringList cells;
        // value() gives an empty text where a row is shorter than the header.
        for (qsizetype c : columns) cells << row.cells.value(c);
        cells << row.reason;
        rows.push_back(std::move(cells));
    }
    return ExportTable::fromRows(QStringLiteral("被拒绝的行"), headers, std::move(rows));
}

ExportResult writeRefusedRows(const ImportPlan& plan, const QString& path) {
    const ExportTable table = refusedRowsTable(plan);
    // A path ending in ".csv", in any case, is written as CSV; any other ending, or none, is
    // written as xlsx.
    return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? writeCsv(table, path)
                                                                      : writeXlsx(table, path);
}

}  // namespace tarvento
