/*
 * Turns the store's SQLite-style query pieces into PostgreSQL for tables where each number column
 * is kept as two server columns: a double, and a text companion for values that are not numbers.
 * For a read, seatScopedQuery adds the seat condition, and serverSelectSql then builds the select
 * from serverRowFields. The where text goes through serverCondition, which renumbers ? marks into
 * $n and notes pinyin_contains calls for the engine to resolve. The order goes through
 * serverOrder. For writes, addServerFields splits each value into the fields that the same layout
 * expects.
 */
#include "store/server_sql.h"

#include <QRegularExpression>
#include <charconv>

#include "store/server_schema.h"
#include "store/statement.h"
#include "store/store_error.h"

namespace tarvento {

namespace {

// Null when no column has the name, so the caller can tell rowid from an unknown name.
const ColumnDef* columnNamed(const TableDef& def, const QString& name) {
    for (const ColumnDef& c : def.columns)
        if (c.name == name) return &c;
    return nullptr;
}

// The order terms of the files' SQL, each on the server.
QString serverOrder(const TableDef& def, const QString& orderBy) {
    // Capture 1 is a double-quoted name with "" for a quote, capture 2 a bare name, capture 3 an
    // optional direction; "Price" desc gives Price and desc.
    static const QRegularExpression term(
        QStringLiteral("^\\s*(?:\"((?:[^\"]|\"\")+)\"|([^\\s\"]+))\\s*(?:(asc|desc))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    QString sql;
    for (const QString& part : orderBy.split(u',', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = term.match(part);
        if (!m.hasMatch()) throw StoreError(QStringLiteral("an order the server cannot read: ") + orderBy);
        QString name = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        name.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        const bool descending = m.captured(3).compare(QStringLiteral("desc"), Qt::CaseInsensitive) == 0;
        const QString way = descending ? QStringLiteral(" desc") : QStringLiteral(" asc");
        const ColumnDef* column = columnNamed(def, name);
        if (!sql.isEmpty()) sql += QStringLiteral(", ");
        if (name == QStringLiteral("rowid")) {
            sql += QStringLiteral("rowid") + way;
        } else if (!column) {
            throw StoreError(QStringLiteral("no column %1 in %2").arg(name, def.tableName));
        } else if (column->kind == ColumnKind::Number) {
            const QString number = quoted(name), text = quoted(serverTextColumn(name));
            // The case term puts cells with neither part first, then numbers, then texts, which
            // follows SQLite's null, number, text order. Ties are then broken by the number and
            // after that by the text.
            sql += QStringLiteral("case when %1 is not null then 1 when %2 is not null then 2 else 0 end")
                       .arg(number, text) +
                   way + u',' + number + way + u',' + text + way;
        } else {
            // PostgreSQL puts nulls last when ascending while SQLite puts them first, so the null
            // position is stated for each direction.
            sql += quoted(name) + way + (descending ? QStringLiteral(" nulls last") : QStringLiteral(" nulls first"));
        }
    }
    return sql;
}

// The files' condition on the server: marks numbered, like as SQLite's, pinyin terms noted.
QString serverCondition(const QString& where, std::vector<PinyinTerm>& pinyin) {
    static const QRegularExpression pinyinCall(
        QStringLiteral("pinyin_contains\\(\\s*\"((?:[^\"]|\"\")+)\"\\s*,\\s*\\?\\s*\\)"));
    static const QRegularExpression likeWord(QStringLiteral("like\\s+\\?"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString out;
    // Counts the ? marks replaced so far; a pinyin term records the count before it is raised,
    // giving the zero-based index of its parameter.
    int mark = 0;
    for (qsizetype i = 0; i < where.size();) {
        const QChar ch = where[i];
        // Quoted text is copied whole, so a ? or instr( inside a literal is never rewritten; a
        // doubled quote stays inside, and an unclosed quote copies the rest.
        if (ch == u'\'' || ch == u'"') {  // a literal or a name, copied whole
            qsizetype end = i + 1;
            while (end < where.size()) {
                if (where[end] == ch) {
                    if (end + 1 < where.size() && where[end + 1] == ch) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            out += where.mid(i, end - i + 1);
            i = end + 1;
            continue;
        }
        // Rewrites happen only at a word's start, so a name such as xinstr( is left as it is.
        const bool wordStart = i == 0 || !(where[i - 1].isLetterOrNumber() || where[i - 1] == u'_');
        if (wordStart) {
            if (const QRegularExpressionMatch m = pinyinCall.match(where, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption); m.hasMatch()) {
                pinyin.push_back({m.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\"")), mark});
                // The typed text's parameter slot is later filled by the engine with the array of
                // the column's texts that match; the name keeps its doubled quotes here because it
                // goes back into SQL.
                out += QStringLiteral("\"%1\" = any($%2::text[])").arg(m.captured(1)).arg(++mark);
                i += m.capturedLength();
                continue;
            }
            // strpos takes the same argument order and, like instr, returns a 1-based position, or
            // 0 when the text is not found.
            if (where.mid(i, 6) == QStringLiteral("instr(")) {  // the position of a text in a text
                out += QStringLiteral("strpos(");
                i += 6;
                continue;
            }
            if (const QRegularExpressionMatch m = likeWord.match(where, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption); m.hasMatch()) {
                // ilike matches case-insensitively as SQLite's like does for ASCII, and escape ''
                // stops a backslash in the value from acting as an escape.
                out += QStringLiteral("ilike $%1 escape ''").arg(++mark);
                i += m.capturedLength();
                continue;
            }
        }
        if (ch == u'?') {
            out += u'$' + QString::number(++mark);
            ++i;
            continue;
        }
        out += ch;
        ++i;
    }
    return out;
}

}  // namespace

QString serverRowFields(const TableDef& def) {
    // The field order must match FieldLayout in the engine: columns (name text, price number) give
    // rowid,"name","price" and then price's text companion.
    QString fields = QStringLiteral("rowid");
    for (const ColumnDef& c : def.columns) {
        fields += u',' + quoted(c.name);
        if (c.kind == ColumnKind::Number) fields += u',' + quoted(serverTextColumn(c.name));
    }
    return fields;
}

int serverRowFieldCount(const TableDef& def) {
    // Agrees with serverRowFields: for the example above, 1 + 1 + 2 = 4.
    int fields = 1;
    for (const ColumnDef& c : def.columns) fields += c.kind == ColumnKind::Number ? 2 : 1;
    return fields;
}

Query seatScopedQuery(const TableDef& def, const Query& query, const QString& seat) {
    if (!keptPerSeat(def)) return query;
    Query scoped = query;
    // The seat test comes first and its value is prepended because marks are numbered left to
    // right. The caller's condition is parenthesized so an or in it cannot reach past the seat
    // test.
    scoped.where = quoted(serverSeatColumn()) + QStringLiteral(" = ?");
    if (!query.where.isEmpty()) scoped.where += QStringLiteral(" and (") + query.where + u')';
    scoped.params.prepend(seat);
    return scoped;
}

ServerQuery serverSelectSql(const TableDef& def, const Query& query) {
    ServerQuery q;
    q.sql = QStringLiteral("select ") + serverRowFields(def) + QStringLiteral(" from ") + quoted(def.tableName);
    if (!query.where.isEmpty()) q.sql += QStringLiteral(" where ") + serverCondition(query.where, q.pinyin);
    q.sql += QStringLiteral(" order by ");
    if (!query.orderBy.isEmpty()) q.sql += serverOrder(def, query.orderBy) + QStringLiteral(", ");
    // rowid always ends the order, so rows whose sort keys tie still come in a fixed order.
    q.sql += QStringLiteral("rowid");
    return q;
}

QVariant numericAffinity(const QVariant& value) {
    if (value.typeId() != QMetaType::QString) return value;
    // A well-formed decimal or real literal, blanks around it allowed, as SQLite converts it.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?\\s*$"));
    const QString text = value.toString();
    if (!number.match(text).hasMatch()) return value;
    const QByteArray latin = text.trimmed().toLatin1();
    const char* begin = latin.constData();
    // std::from_chars rejects a leading plus. Text such as " 12.5 " becomes 12.5, while "12abc",
    // or "1e999" whose result is out of range, stays text.
    if (*begin == '+') ++begin;
    double d = 0;
    const auto [end, error] = std::from_chars(begin, latin.constData() + latin.size(), d);
    if (error != std::errc() || end != latin.constData() + latin.size()) return value;
    return QVariant(d);
}

void addServerFields(const ColumnDef& column, const QVariant& value, std::vector<QVariant>& out) {
    // A text column takes one field, a number column two: the number, and the text companion, at
    // most one of them non-null. A bool is stored as 1 or 0.
    if (column.kind != ColumnKind::Number) {
        out.push_back(value.isNull() ? QVariant() : QVariant(value.toString()));
        return;
    }
    const QVariant v = numericAffinity(value);
    switch (v.typeId()) {
        case QMetaType::UnknownType:
            out.push_back(QVariant());
            out.push_back(QVariant());
            return;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Bool:
            out.push_back(QVariant(v.toDouble()));
            out.push_back(QVariant());
            return;
        default:
            out.push_back(QVariant());
            out.push_back(QVariant(v.toString()));
    }
}

QString serverTextArray(const QStringList& texts) {
    QString out = QStringLiteral("{");
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QString t = texts[i];
        // Each element is double-quoted, with backslash and quote escaped, so commas or braces
        // inside a text stay in one element; an empty list gives {}.
        t.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        out += (i ? QStringLiteral(",\"") : QStringLiteral("\"")) + t + u'"';
    }
    return out + u'}';
}

}  // namespace tarvento
