/*
 * Passes the server's row-field list and its field count through unchanged.
 */
#include "admin/server_copy_columns.h"

#include "store/server_sql.h"

namespace tarvento {

QString serverCopyColumns(const TableDef& def) {
    return serverRowFields(def);
}

int serverCopyFieldCount(const TableDef& def) {
    return serverRowFieldCount(def);
}

}  // namespace tarvento
