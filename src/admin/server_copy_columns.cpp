#include "admin/server_copy_columns.h"

#include "store/server_schema.h"
#include "store/statement.h"

namespace tarvento {

QString serverCopyColumns(const TableDef& def) {
    QString columns = QStringLiteral("rowid");
    for (const ColumnDef& c : def.columns) {
        columns += u',' + quoted(c.name);
        if (c.kind == ColumnKind::Number) columns += u',' + quoted(serverTextColumn(c.name));
    }
    return columns;
}

int serverCopyFieldCount(const TableDef& def) {
    int fields = 1;
    for (const ColumnDef& c : def.columns) fields += c.kind == ColumnKind::Number ? 2 : 1;
    return fields;
}

}  // namespace tarvento
