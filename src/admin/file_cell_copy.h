#pragma once
// A data file's rows, handed to the server in a binary COPY as the server keeps its columns
// (store/server_schema.h): the row id, then for a text column one field, for a number column two (the
// number, or NULL and the text kept aside). Moving a shop's files onto a server and restoring a backup
// onto one both copy rows this way.

#include <sqlite3.h>

#include <QString>
#include <functional>

#include "store/pg_copy.h"
#include "store/schema.h"

namespace tarvento {

class PgConnection;
class Statement;

enum class CopiedCell { Null, Text, AsideText, Number };

// Adds the cell at column `at` of the statement's current row. A value the server cannot keep exactly
// (binary data, a whole number beyond 2^53) goes to `refuse` with why (Chinese), which must throw.
// `number` receives a number cell's value.
CopiedCell copyFileCell(PgCopyWriter& out, sqlite3_stmt* row, int at, const ColumnDef& column, double* number,
                        const std::function<void(const QString& why)>& refuse);

// Copies every row `read` steps through (the row id first, then the table's columns, as
// selectRowsSql reads them) into `def`'s table on the server in one binary COPY. A cell the server
// cannot keep goes to `refuse` (which must throw); `cell` sees each copied cell of a row (column index,
// what it was, a number's value). Returns the rows copied.
qint64 copyRowsToServer(PgConnection& server, const TableDef& def, Statement& read,
                        const std::function<void(const ColumnDef&, qint64 rowid, const QString& why)>& refuse,
                        const std::function<void(size_t column, CopiedCell, double number)>& cell = {});

}  // namespace tarvento
