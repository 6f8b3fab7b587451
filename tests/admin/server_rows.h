#pragma once
// A table's rows in one comparable form on either side, books in a data file or on a server:
// "rowid|cell|cell...", a number as "n" and its double's bits, a text as "t" and the text, NULL empty.

#include <QStringList>

#include "store/pg_connection.h"
#include "store/schema.h"

namespace tarvento::testing {

QStringList fileRows(const QString& path, const TableDef& def);
QStringList serverRows(PgConnection& connection, const TableDef& def);

// A file's rows with each cell's storage type as well: i (integer), r (real, by its bits), t (text),
// - (NULL).
QStringList fileRowsWithTypes(const QString& path, const TableDef& def);

}  // namespace tarvento::testing
