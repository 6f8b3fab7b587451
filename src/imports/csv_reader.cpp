#include "imports/csv_reader.h"

#include "common/pump.h"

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

bool blank(const QStringList& cells) {
    for (const QString& c : cells)
        if (!c.trimmed().isEmpty()) return false;
    return true;
}

}  // namespace

SheetRead parseCsv(const QString& text) {
    SheetRead read;
    const QChar separator = separatorOf(text);
    QStringList cells;
    QString cell;
    bool quoted = false;       // inside a quoted cell
    bool cellStarted = false;  // the cell has had a character (a quote only opens a fresh cell)
    int line = 1;
    int rowLine = 1;
    auto endRow = [&] {
        cells << cell;
        if (!blank(cells)) read.rows.push_back({rowLine, cells});
        cells.clear();
        cell.clear();
        cellStarted = false;
        pump();
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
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
            cells << cell;
            cell.clear();
            cellStarted = false;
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
