#include "imports/csv_reader.h"

#include "common/pump.h"
#include "imports/sheet_rows.h"

namespace tarvento {

namespace {

QChar separatorOf(const QString& text) {
    int commas = 0, tabs = 0;
    bool quoted = false;
    for (QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u'\t')
            ++tabs;
    }
    return tabs > commas ? u'\t' : u',';
}

}  // namespace

SheetRead parseCsv(const QString& text, ReadBudget& budget) {
    SheetRead read;
    SheetRows rows(budget, &read);
    const QChar separator = separatorOf(text);
    QStringList cells;
    QString cell;
    bool quoted = false;       // inside a quoted cell
    bool cellStarted = false;  // the cell has had a character (a quote only opens a fresh cell)
    int line = 1;
    int rowLine = 1;
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Cells past the header's width are never kept, however many separators a line holds.
    auto endCell = [&] {
        budget.countCell();
        if (rows.keeps(cells.size(), cell.trimmed().isEmpty())) cells << cell;
        cell.clear();
        cellStarted = false;
    };
    auto endRow = [&] {
        endCell();
        rows.add(rowLine, std::move(cells));
        cells = QStringList();
        budget.tick(i, n);
        pump();
    };
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n') ++line;
                cell += c;
            }
            continue;
        }
        if (c == u'"' && !cellStarted) {
            quoted = true;
            cellStarted = true;
        } else if (c == separator) {
            endCell();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
            endRow();
            rowLine = ++line;
        } else {
            // A quote inside an unquoted cell, or text after a closing quote, is taken as it stands.
            cell += c;
            cellStarted = true;
        }
    }
    if (quoted) {
        read.rows.clear();
        read.error = QStringLiteral("第 %1 行的引号没有结束，文件无法读取。").arg(rowLine);
        return read;
    }
    if (!cell.isEmpty() || !cells.isEmpty()) endRow();
    return read;
}

}  // namespace tarvento
