#pragma once
// The columns of one table of the books as a binary COPY to or from the server carries them: the row
// id, then every column in the files' order, each number column followed by the text kept beside it
// (a value that is no number).

#include <QString>

#include "store/schema.h"

namespace tarvento {

QString serverCopyColumns(const TableDef& def);  // "rowid,\"编码\",\"进货价\",\"进货价_text\",..."
int serverCopyFieldCount(const TableDef& def);

}  // namespace tarvento
