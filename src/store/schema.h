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

// The seven files a backup copies and a restore replaces: all but the memo book and the basket.
const std::array<Table, 7>& backupTables();

// The basket always has ten rows; a free row holds this value in every column.
inline constexpr int kBasketRows = 10;
inline constexpr int kFreeBasketValue = 3351888;
inline const QString kFreeBasketText = QStringLiteral("3351888");

}  // namespace tarvento
