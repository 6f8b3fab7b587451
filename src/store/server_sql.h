#pragma once
// The server's SQL for what the store asks of the books, in one place: a record set's query (written
// as for the files, store/query.h) said in PostgreSQL, and the statements that read and write rows.
//
// - "?" marks become $1, $2, ...
// - "like" matches as SQLite's does: ASCII letters without regard to case (ilike under the "C"
//   collation), and no escape character ('\' is a plain character).
// - pinyin_contains(column, ?) becomes "column = any($n::text[])": the caller finds the column's
//   distinct texts whose pinyin keys hold the typed text (the pinyin readings live in the program).
// - An order by a number column sorts as the files do: nothing first, then numbers, then the texts
//   kept aside in "<column>_text"; an order by a text sorts nothing first.
// Each number column is read as two fields (its number and its kept-aside text).

#include <QString>
#include <QVariant>
#include <vector>

#include "store/query.h"
#include "store/schema.h"

namespace tarvento {

// The columns the server reads for a table's rows: rowid, then each column (two for a number).
QString serverRowFields(const TableDef& def);
int serverRowFieldCount(const TableDef& def);

// A pinyin condition found in a query: the column and the index of its parameter.
struct PinyinTerm {
    QString column;
    int param = -1;
};

struct ServerQuery {
    QString sql;                    // select of the rows, with $n marks
    std::vector<PinyinTerm> pinyin;  // parameters to turn into the list of matching texts
};

// The query limited to `seat`'s own rows where the table is kept per seat (the basket); any other
// table's query as it is.
Query seatScopedQuery(const TableDef& def, const Query& query, const QString& seat);

// The select of a record set's query on the server. StoreError on an order it cannot read.
ServerQuery serverSelectSql(const TableDef& def, const Query& query);

// A value as the column of a file would store it: a number column's text that reads as a number
// becomes that number; anything else stays as it is (SQLite's numeric affinity).
QVariant numericAffinity(const QVariant& value);

// The fields a value of a column takes on the server, added to `out`: a text column one, a number
// column two (the number, or NULL and the text kept aside).
void addServerFields(const ColumnDef& column, const QVariant& value, std::vector<QVariant>& out);

// A text list as the server reads a text[] value ('{"a","b"}').
QString serverTextArray(const QStringList& texts);

}  // namespace tarvento
