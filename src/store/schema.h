#pragma once
// The nine data files, their one table each and the columns the program reads and writes.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace tarvento {

enum class ColumnKind { Text, Number, Date };

struct ColumnDef {
    QString name;
    ColumnKind kind;
};

// In the order the program opens them.
enum class Table { Beiwanglu, Ruku, Chuku, Zonghui, Danwei, Lanzi, Xss, Kaizhi, Yunfei };
inline constexpr int kTableCount = 9;

struct TableDef {
    Table id;
    QString fileName;        // "beiwanglu.mdb"
    QString schemaName;      // name of the attachment: "beiwanglu" ("main" for the handle's main file)
    QString tableName;       // "备忘录"
    QString connectionName;  // "conn_beiwanglu"
    QString recordSetName;   // "rs_beiwanglu"
    std::vector<ColumnDef> columns;
};

const std::array<TableDef, kTableCount>& tableDefs();
const TableDef& tableDef(Table t);

// "select rowid, <every column> from <schema>.<table> [where <where>] order by [<orderBy>,] rowid": the
// rows of a record set, always in a definite order.
QString selectRowsSql(const TableDef& def, const QString& schema, const QString& where,
                      const QString& orderBy);

// The indexes on the columns the program's queries filter and sort by (a sold line's date, an
// article's code, a dealer's name, a freight row's date). The data-file maker makes them in new files
// and the store adds any that are missing when it opens a file. An index changes no query's result:
// every ordered query still breaks ties by row id.
struct IndexDef {
    Table table;
    QString name;    // "idx_chuku_date"
    QString column;  // "销售日期"
};
const std::vector<IndexDef>& indexDefs();
QString createIndexSql(const IndexDef& index, bool qualified);  // "create index if not exists ..."

// The seven files a backup copies and a restore replaces: all but the memo book and the basket.
const std::array<Table, 7>& backupTables();

// The basket always has ten rows; a free row holds this value in every column.
inline constexpr int kBasketRows = 10;
inline constexpr int kFreeBasketValue = 3351888;
inline const QString kFreeBasketText = QStringLiteral("3351888");

}  // namespace tarvento
