#include "oplog/operations_log.h"

#include <QDate>
#include <QDateTime>

#include "common/numbers.h"
#include "common/seams.h"
#include "store/server_schema.h"
#include "store/statement.h"
#include "store/store.h"

namespace tarvento {

namespace {

const QString kTableName = QStringLiteral("操作日志");
const QString kTable = quoted(kOperationsLogSchema) + u'.' + quoted(kTableName);

// The log's columns after its number 序号, in the order an entry is written and read. New columns go
// last: a log file made before them gets them added at the end when it is attached.
struct LogColumn {
    QString name;
    bool number;
    QString constraint;  // the same in the file and on a server
};
const std::vector<LogColumn>& logColumns() {
    const QString text = QStringLiteral(" not null default ''");
    static const std::vector<LogColumn> columns = {
        {QStringLiteral("时间"), false, QStringLiteral(" not null")},
        {QStringLiteral("操作"), false, QStringLiteral(" not null")},
        {QStringLiteral("编码"), false, text},
        {QStringLiteral("名称"), false, text},
        {QStringLiteral("往来"), false, text},
        {QStringLiteral("数量"), true, {}},
        {QStringLiteral("金额"), true, {}},
        {QStringLiteral("库存前"), true, {}},
        {QStringLiteral("库存后"), true, {}},
        {QStringLiteral("欠款前"), true, {}},
        {QStringLiteral("欠款后"), true, {}},
        {QStringLiteral("说明"), false, text},
        {QStringLiteral("电脑"), false, text},  // the seat that wrote the entry
    };
    return columns;
}

// The texts the keyword filter looks in.
const QStringList kSearchedColumns = {QStringLiteral("操作"), QStringLiteral("编码"), QStringLiteral("名称"),
                                      QStringLiteral("往来"), QStringLiteral("说明"), QStringLiteral("电脑")};

QString fileColumnSql(const LogColumn& c) {
    return quoted(c.name) + (c.number ? QStringLiteral(" numeric") : QStringLiteral(" text")) + c.constraint;
}

QString timeIndexSql(const QString& schemaPrefix) {
    return QStringLiteral("create index if not exists ") + schemaPrefix +
           quoted(kTableName + QStringLiteral("_时间")) + QStringLiteral(" on ") + quoted(kTableName) + u'(' +
           quoted(QStringLiteral("时间")) + u')';
}

// A figure for the screen: empty when it does not apply.
QString figureText(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return QString();
    if (v.typeId() == QMetaType::QString) return v.toString();
    return numberText(v.toDouble());
}

// "库存 10；欠款 200" from whichever of the two figures the entry has.
QString figuresText(const QVariant& stock, const QVariant& owed) {
    QStringList parts;
    if (!figureText(stock).isEmpty()) parts << QStringLiteral("库存 ") + figureText(stock);
    if (!figureText(owed).isEmpty()) parts << QStringLiteral("欠款 ") + figureText(owed);
    return parts.join(QStringLiteral("；"));
}

// A number column takes a number or nothing, never a text that merely looks like one.
QVariant figure(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QVariant();
    if (v.typeId() == QMetaType::QString) return leadingNumber(v.toString());
    return v.toDouble();
}

}  // namespace

// The log as a table the store's engine writes and reads (in the log file, or on the books' server).
const TableDef& operationsLogTable() {
    static const TableDef def = [] {
        TableDef d{Table::Beiwanglu, kOperationsLogFile, kOperationsLogSchema, kTableName, QString(), QString(), {}};
        for (const LogColumn& c : logColumns())
            d.columns.push_back({c.name, c.number ? ColumnKind::Number : ColumnKind::Text});
        return d;
    }();
    return def;
}

void prepareOperationsLog(Store& s) {
    const QString schema = quoted(kOperationsLogSchema);
    s.exec(QStringLiteral("pragma ") + schema + QStringLiteral(".journal_mode=delete"));
    s.exec(QStringLiteral("pragma ") + schema + QStringLiteral(".synchronous=full"));
    QStringList columns{QStringLiteral("\"序号\" integer primary key autoincrement")};
    for (const LogColumn& c : logColumns()) columns << fileColumnSql(c);
    s.exec(QStringLiteral("create table if not exists ") + kTable + u'(' + columns.join(u',') + u')');
    // A log begun by an earlier version lacks the newer columns; its old entries read them empty.
    QStringList present;
    Statement info(s.handle(), QStringLiteral("select name from pragma_table_info(?, ?)"));
    info.bind(1, kTableName);
    info.bind(2, kOperationsLogSchema);
    while (info.step()) present << info.column(0).toString();
    for (const LogColumn& c : logColumns())
        if (!present.contains(c.name))
            s.exec(QStringLiteral("alter table ") + kTable + QStringLiteral(" add column ") +
                   fileColumnSql(c));
    s.exec(timeIndexSql(schema + u'.'));
}

QStringList serverOperationsLogCreateSql() {
    QString table = QStringLiteral("create table if not exists ") + quoted(kTableName) +
                    QStringLiteral(
                        "(rowid bigint generated by default as identity primary key,"
                        " \"序号\" bigint generated always as (rowid) stored");
    for (const LogColumn& c : logColumns()) {
        if (c.number)
            table += u',' + quoted(c.name) + QStringLiteral(" double precision,") +
                     quoted(serverTextColumn(c.name)) + QStringLiteral(" text collate \"C\"");
        else
            table += u',' + quoted(c.name) + QStringLiteral(" text collate \"C\"") + c.constraint;
    }
    return {table + u')', timeIndexSql(QString())};
}

void logOperation(const LogEntry& e) {
    Store& s = store();
    if (!s.inTransaction())
        throw StoreError(QStringLiteral("an operations log entry needs its operation's unit of work"));
    if (!s.operationsLogOpen()) throw StoreError(s.operationsLogProblem());
    if (storeFaults().failOperationsLog) throw StoreError(QStringLiteral("操作日志写入失败 (injected)"));
    std::vector<QVariant> values{now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
    for (const QString* text : {&e.action, &e.code, &e.name, &e.party}) values.emplace_back(*text);
    for (const QVariant* v :
         {&e.quantity, &e.amount, &e.stockBefore, &e.stockAfter, &e.owedBefore, &e.owedAfter})
        values.push_back(figure(*v));
    values.emplace_back(e.note);
    values.emplace_back(s.seat());
    s.addRowBesideTheBooks(operationsLogTable(), values);
}

void logOperationAlone(const LogEntry& entry) {
    Transaction tx(store());
    logOperation(entry);
    tx.commit();
}

std::vector<QStringList> operationsLogRows(const QString& from, const QString& to, const QString& keyword) {
    Store& s = store();
    if (!s.operationsLogOpen()) throw StoreError(s.operationsLogProblem());
    QStringList tests;
    QVariantList args;
    if (!from.isEmpty()) {
        tests << QStringLiteral("\"时间\">=?");
        args << from;
    }
    if (!to.isEmpty()) {
        // Every time of the last day sorts before the next day's date.
        const QDate last = QDate::fromString(to, QStringLiteral("yyyy-MM-dd"));
        tests << QStringLiteral("\"时间\"<?");
        args << (last.isValid() ? last.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) : to);
    }
    if (!keyword.isEmpty()) {
        // instr, not like: a "%" or "_" typed into the filter is looked for as it stands.
        QStringList anyColumn;
        for (const QString& column : kSearchedColumns) {
            anyColumn << QStringLiteral("instr(") + quoted(column) + QStringLiteral(",?)>0");
            args << keyword;
        }
        tests << u'(' + anyColumn.join(QStringLiteral(" or ")) + u')';
    }
    // The row id is the entry's number 序号.
    const Query query{tests.join(QStringLiteral(" and ")), args, QStringLiteral("rowid desc")};
    std::vector<QStringList> rows;
    s.engine().selectRows(operationsLogTable(), query, [&](const EngineRow& row) {
        const auto cell = [&](int c) { return row.value(c + 1); };  // column 0 is the row id
        QStringList cells;
        for (int c = 0; c < 5; ++c) cells << cell(c).toString();
        cells << figureText(cell(5)) << figureText(cell(6)) << figuresText(cell(7), cell(9))
              << figuresText(cell(8), cell(10)) << cell(11).toString() << cell(12).toString();
        rows.push_back(cells);
    });
    return rows;
}

}  // namespace tarvento
