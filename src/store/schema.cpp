/*
 * Builds, once, the nine table definitions from a short file stem and the column lists, and
 * produces the SQL that reads a table's rows and creates its indexes. tableDef() looks a
 * definition up by the enum's value, so the array must list the tables in enum order.
 * selectRowsSql() always ends its ordering with rowid, which makes every result order definite.
 * The index and backup lists are fixed statics returned by reference.
 */
#include "store/schema.h"

#include "store/statement.h"

namespace tarvento {
namespace {

// These one-letter aliases keep the column lists below on a few lines.
constexpr auto T = ColumnKind::Text;
constexpr auto N = ColumnKind::Number;
constexpr auto D = ColumnKind::Date;

// For example, stem "ruku" gives "ruku.mdb", schema "ruku", "conn_ruku" and "rs_ruku"; only
// Beiwanglu takes the schema "main".
TableDef make(Table id, const char* stem, const char* table, std::vector<ColumnDef> columns) {
    const QString s = QString::fromLatin1(stem);
    return TableDef{id,
                    s + QStringLiteral(".mdb"),
                    id == Table::Beiwanglu ? QStringLiteral("main") : s,
                    QString::fromUtf8(table),
                    QStringLiteral("conn_") + s,
                    QStringLiteral("rs_") + s,
                    std::move(columns)};
}

ColumnDef c(const char* name, ColumnKind kind) {
    return ColumnDef{QString::fromUtf8(name), kind};
}

}  // namespace

const std::array<TableDef, kTableCount>& tableDefs() {
    // The entries must follow the Table enum's order, because tableDef() indexes this array by the
    // enum value. The array is built once, on the first call.
    static const std::array<TableDef, kTableCount> defs = {
        make(Table::Beiwanglu, "beiwanglu", "备忘录", {c("关键词", T), c("提示时间", T), c("详细内容", T)}),
        make(Table::Ruku, "ruku", "货品入库",
             {c("编码", T), c("名称", T), c("进货价", N), c("数量", N), c("单位", T), c("车型", T),
              c("货款", T), c("进货日期", D)}),
        make(Table::Chuku, "chuku", "货品出库",
             {c("编码", T), c("名称", T), c("销售价", N), c("数量", N), c("库存均价", N), c("销售商", T),
              c("货款", T), c("销售日期", D)}),
        make(Table::Zonghui, "zonghui", "货品总汇",
             {c("编码", T), c("名称", T), c("库存量", N), c("库存均价", N), c("销售量", N), c("车型", T)}),
        make(Table::Danwei, "danwei", "供应商信息",
             {c("编码", T), c("单位", T), c("地址", T), c("联系电话", T)}),
        make(Table::Lanzi, "lanzi", "篮子",
             {c("编码", T), c("名称", T), c("销售价", N), c("销售数量", N), c("销售商", T), c("货款", T)}),
        make(Table::Xss, "xss", "销售商",
             {c("销售商", T), c("销售数量", N), c("销售利润", N), c("货款已付金额", N), c("货款未付金额", N),
              c("余额", N), c("销售商基本资料", T)}),
        make(Table::Kaizhi, "kaizhi", "开支", {c("日期", D), c("用处", T), c("价钱", N), c("备注", T)}),
        make(Table::Yunfei, "yunfei", "运费", {c("日期", D), c("运费", N)}),
    };
    return defs;
}

const TableDef& tableDef(Table t) {
    // There is no range check: a table's enum value is its position in tableDefs().
    return tableDefs()[static_cast<int>(t)];
}

QString selectRowsSql(const TableDef& def, const QString& schema, const QString& where,
                      const QString& orderBy) {
    // rowid comes first and the columns follow in definition order, so the table's columns start
    // at result column 1.
    QString sql = QStringLiteral("select rowid");
    for (const auto& c : def.columns) sql += u',' + quoted(c.name);
    sql += QStringLiteral(" from ") + quoted(schema) + u'.' + quoted(def.tableName);
    // where and orderBy are inserted as given.
    if (!where.isEmpty()) sql += QStringLiteral(" where ") + where;
    sql += QStringLiteral(" order by ");
    if (!orderBy.isEmpty()) sql += orderBy + QStringLiteral(", ");
    // rowid is always the last sort key. For example, orderBy "x" gives "order by x, rowid", and
    // an empty orderBy gives table order.
    return sql + QStringLiteral("rowid");
}

const std::vector<IndexDef>& indexDefs() {
    static const std::vector<IndexDef> defs = {
        {Table::Chuku, QStringLiteral("idx_chuku_date"), QStringLiteral("销售日期")},
        {Table::Zonghui, QStringLiteral("idx_zonghui_code"), QStringLiteral("编码")},
        {Table::Xss, QStringLiteral("idx_xss_dealer"), QStringLiteral("销售商")},
        {Table::Yunfei, QStringLiteral("idx_yunfei_date"), QStringLiteral("日期")},
    };
    return defs;
}

QString createIndexSql(const IndexDef& index, bool qualified) {
    const TableDef& d = tableDef(index.table);
    const auto quote = [](const QString& name) {
        // Any double quote inside a name is doubled before the name is wrapped in double quotes.
        return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
    };
    return QStringLiteral("create index if not exists ") +
           (qualified ? quote(d.schemaName) + u'.' : QString()) + quote(index.name) + QStringLiteral(" on ") +
           quote(d.tableName) + u'(' + quote(index.column) + u')';
}

const std::array<Table, 7>& backupTables() {
    static const std::array<Table, 7> tables = {Table::Ruku, Table::Chuku,  Table::Zonghui, Table::Danwei,
                                                Table::Xss,  Table::Kaizhi, Table::Yunfei};
    return tables;
}

}  // namespace tarvento
