#pragma once
// One cell of a data file's row, handed to the server in a binary COPY as the server keeps its column
// (store/server_schema.h): a text column one field, a number column two (the number, or NULL and the
// text kept aside). Moving a shop's files onto a server and restoring a backup onto one both copy rows
// this way.

#include <sqlite3.h>

#include <QString>
#include <functional>

#include "store/pg_copy.h"
#include "store/schema.h"

namespace tarvento {

enum class CopiedCell { Null, Text, AsideText, Number };

// Adds the cell at column `at` of the statement's current row. A value the server cannot keep exactly
// (binary data, a whole number beyond 2^53) goes to `refuse` with why (Chinese), which must throw.
// `number` receives a number cell's value.
CopiedCell copyFileCell(PgCopyWriter& out, sqlite3_stmt* row, int at, const ColumnDef& column, double* number,
                        const std::function<void(const QString& why)>& refuse);

}  // namespace tarvento
