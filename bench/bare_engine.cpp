/*
 * Runs the same benchmark writes on two engines: one BareEngine works over a raw sqlite3 handle
 * through Statement, the other over a PgConnection. The two differ only in how they open a
 * transaction, number their placeholders and name their tables. SaleWrites and ReturnWrites look
 * up every row id they need ahead of time, in the constructor, find() and firstBySaleDate(). Their
 * write() then issues only rowid-addressed updates, inserts and deletes between begin() and
 * commit(). logEntry adds one operations-log row inside each transaction, and articlesInStock
 * picks evenly spaced article codes that still have enough stock.
 */
#include "bare_engine.h"

#include <sqlite3.h>

#include "generator.h"
#include "oplog/operations_log.h"
#include "store/pg_connection.h"
#include "store/statement.h"

namespace tarvento::bench {
namespace {

// The sqlite3 handle is borrowed: nothing in this class closes it, so it must outlive the engine.
class BareSqlite final : public BareEngine {
public:
    explicit BareSqlite(sqlite3* db) : db_(db) {}
    // Taking the write lock at begin means a competing writer is turned away here rather than at
    // the first write inside the transaction.
    void begin() override {
        Statement(db_, QStringLiteral("begin immediate")).step();
    }  // as the program begins
    void commit() override { Statement(db_, QStringLiteral("commit")).step(); }
    // Binds the values to positions 1..n and steps exactly once, copying every column of that row.
    // For an insert, update or delete, that single step is what executes it, and the result is
    // empty.
    QVariantList firstRow(const QString& sql, const QVariantList& values) override {
        Statement q(db_, sql);
        for (int k = 0; k < values.size(); ++k) q.bind(k + 1, values[k]);
        QVariantList cells;
        if (q.step())
            for (int c = 0; c < sqlite3_column_count(q.raw()); ++c) cells << q.column(c);
        return cells;
    }
    QVariantList firstColumn(const QString& sql) override {
        QVariantList cells;
        // Steps until the statement gives no more rows, keeping only column 0 of each.
        for (Statement q(db_, sql); q.step();) cells << q.column(0);
        return cells;
    }
    // On the files a table is reached through the schema its file is attached under, as
    // schema.table, with only the table name passed through quoted.
    QString table(const TableDef& def) const override {
        return def.schemaName + u'.' + quoted(def.tableName);
    }

private:
    sqlite3* db_;
};

class BareServer final : public BareEngine {
public:
    explicit BareServer(PgConnection& connection) : connection_(connection) {}
    void begin() override { connection_.exec(QStringLiteral("begin")); }
    void commit() override { connection_.exec(QStringLiteral("commit")); }
    // Rewrites the "?" marks to $n and copies the values into the vector the connection takes.
    // Only row 0 of the result is read.
    QVariantList firstRow(const QString& sql, const QVariantList& values) override {
        const PgResult r =
            connection_.run(numbered(sql), std::vector<QVariant>(values.begin(), values.end()));
        QVariantList cells;
        if (r.rowCount() > 0)
            for (int c = 0; c < r.columnCount(); ++c) cells << r.value(0, c);
        return cells;
    }
    QVariantList firstColumn(const QString& sql) override {
        const PgResult r = connection_.run(sql);
        QVariantList cells;
        for (int row = 0; row < r.rowCount(); ++row) cells << r.value(row, 0);
        return cells;
    }
    // On the server the table name stands alone, without the file's schema name.
    QString table(const TableDef& def) const override { return quoted(def.tableName); }

private:
    // "?" marks as the server numbers them ($1, $2, ...); the statements here hold no "?" in a text.
    static QString numbered(const QString& sql) {
        QString out;
        int n = 0;
        // For "a = ? and b = ?" this gives "a = $1 and b = $2"; every other character is copied
        // unchanged.
        for (QChar c : sql) out += c == u'?' ? QStringLiteral("$%1").arg(++n) : QString(c);
        return out;
    }
    PgConnection& connection_;
};

// Every sale and return written here books to this dealer name, and SaleWrites looks up the
// dealer's row by it.
const QString kDealer = QStringLiteral("老王汽修");
// Written as the date on the freight row and on every sold line.
const QString kDay = QStringLiteral("2026-12-13");

// Inserts one operations-log row with twelve values in column order. The time, name, quantities
// and amounts are fixed, and only the action, code and party vary.
void logEntry(BareEngine& engine, const QString& action, const QString& code, const QString& party) {
    engine.firstRow(
        QStringLiteral("insert into ") + engine.table(operationsLogTable()) +
            QStringLiteral("(时间,操作,编码,名称,往来,数量,金额,库存前,库存后,欠款前,欠款后,说明) "
                           "values(?,?,?,?,?,?,?,?,?,?,?,?)"),
        {QStringLiteral("2026-12-13 10:00:00"), action, code, articleName(0), party, 1, 25, 10, 9, 0, 25,
         QStringLiteral("销售价 25")});
}

qint64 rowIdOf(BareEngine& engine, const QString& sql, const QVariant& key) {
    const QVariantList row = engine.firstRow(sql, {key});
    // -1 when no row matches; the callers keep -1 as the row id and write with it as it stands.
    return row.isEmpty() ? -1 : row[0].toLongLong();
}

}  // namespace

// The returned engine only holds the pointer.
std::unique_ptr<BareEngine> bareSqlite(sqlite3* db) {
    return std::make_unique<BareSqlite>(db);
}

// The connection is held by reference, so it must outlive the returned engine.
std::unique_ptr<BareEngine> bareServer(PgConnection& connection) {
    return std::make_unique<BareServer>(connection);
}

// Both lookups run here, before any timing: the dealer's row id by name, and every basket row id
// in rowid order, which write() later resets one by one.
SaleWrites::SaleWrites(BareEngine& engine) : engine_(engine) {
    dealer_ = rowIdOf(engine,
                      QStringLiteral("select rowid from ") + engine.table(tableDef(Table::Xss)) +
                          QStringLiteral(" where 销售商 = ?"),
                      kDealer);
    basketRows_ =
        engine.firstColumn(QStringLiteral("select rowid from ") + engine.table(tableDef(Table::Lanzi)) +
                           QStringLiteral(" order by rowid"));
}

// One lookup per code, in order. An unknown code is kept with row -1, so the result always has one
// entry per code.
std::vector<SaleWrites::Article> SaleWrites::find(const QStringList& codes) {
    std::vector<Article> lines;
    for (const QString& code : codes)
        lines.push_back(
            {code, rowIdOf(engine_,
                           QStringLiteral("select rowid from ") + engine_.table(tableDef(Table::Zonghui)) +
                               QStringLiteral(" where 编码 = ?"),
                           code)});
    return lines;
}

// Mirrors the program's commit order inside one begin/commit: freight and its log entry, four
// writes per line, then the basket reset. Ten lines and ten basket rows make 2 + 40 + 10 = 52
// statements.
void SaleWrites::write(const std::vector<Article>& lines) {
    BareEngine& e = engine_;
    e.begin();
    e.firstRow(QStringLiteral("insert into ") + e.table(tableDef(Table::Yunfei)) +
                   QStringLiteral("(运费, 日期) values(?, ?)"),
               {15, kDay});
    logEntry(e, QStringLiteral("销售运费"), QString(), kDealer);
    for (const Article& line : lines) {
        e.firstRow(QStringLiteral("update ") + e.table(tableDef(Table::Zonghui)) +
                       QStringLiteral(" set 库存量 = 库存量 - 1, 销售量 = 销售量 + 1 where rowid = ?"),
                   {line.row});
        e.firstRow(QStringLiteral("insert into ") + e.table(tableDef(Table::Chuku)) +
                       QStringLiteral(
                           "(编码,名称,销售价,数量,库存均价,销售商,货款,销售日期) values(?,?,?,?,?,?,?,?)"),
                   {line.code, articleName(0), 25, 1, 12.5, kDealer, QStringLiteral("已付款"), kDay});
        // The dealer's totals move by the fixed values of the inserted line: one piece, profit
        // 12.5 (price 25 minus cost 12.5) and 25 paid.
        e.firstRow(QStringLiteral("update ") + e.table(tableDef(Table::Xss)) +
                       QStringLiteral(" set 销售数量 = 销售数量 + 1, 销售利润 = 销售利润 + 12.5, "
                                      "货款已付金额 = 货款已付金额 + 25 where rowid = ?"),
                   {dealer_});
        logEntry(e, QStringLiteral("销售出库"), line.code, kDealer);
    }
    // Every basket row is overwritten with kFreeBasketText and kFreeBasketValue, whatever it held.
    for (const QVariant& row : basketRows_)
        e.firstRow(
            QStringLiteral("update ") + e.table(tableDef(Table::Lanzi)) +
                QStringLiteral(" set 编码 = ?, 名称 = ?, 销售价 = ?, 销售数量 = ?, 销售商 = ?, 货款 = ? "
                               "where rowid = ?"),
            {kFreeBasketText, kFreeBasketText, kFreeBasketValue, kFreeBasketValue, kFreeBasketText,
             kFreeBasketText, row});
    e.commit();
}

// Takes the sold line with the earliest 销售日期, breaking ties by rowid, then finds the article by
// code and the dealer by name. With no sold lines it returns the default SoldLine, with every row
// id -1. paid is true only for the exact text 已付款.
ReturnWrites::SoldLine ReturnWrites::firstBySaleDate() {
    SoldLine line;
    const QVariantList sold = engine_.firstRow(
        QStringLiteral("select rowid, 编码, 销售商, 数量, 销售价, 库存均价, 货款 from ") +
        engine_.table(tableDef(Table::Chuku)) + QStringLiteral(" order by 销售日期, rowid limit 1"));
    if (sold.isEmpty()) return line;
    line.row = sold[0].toLongLong();
    line.code = sold[1].toString();
    line.dealerName = sold[2].toString();
    line.quantity = sold[3].toDouble();
    line.price = sold[4].toDouble();
    line.cost = sold[5].toDouble();
    line.paid = sold[6].toString() == QStringLiteral("已付款");
    line.article = rowIdOf(engine_,
                           QStringLiteral("select rowid from ") + engine_.table(tableDef(Table::Zonghui)) +
                               QStringLiteral(" where 编码 = ?"),
                           line.code);
    line.dealer = rowIdOf(engine_,
                          QStringLiteral("select rowid from ") + engine_.table(tableDef(Table::Xss)) +
                              QStringLiteral(" where 销售商 = ?"),
                          line.dealerName);
    return line;
}

// Undoes one sold line in one transaction: stock back, dealer totals down, a log entry, and
// finally the sold row deleted by its rowid.
void ReturnWrites::write(const SoldLine& line) {
    BareEngine& e = engine_;
    e.begin();
    e.firstRow(QStringLiteral("update ") + e.table(tableDef(Table::Zonghui)) +
                   QStringLiteral(" set 库存量 = 库存量 + ?, 销售量 = 销售量 - ? where rowid = ?"),
               {line.quantity, line.quantity, line.article});
    // The amount comes off the paid or the unpaid column, chosen by the line's flag. The column
    // name is spliced into the SQL text, because a column cannot be a bound value.
    const QString amount = line.paid ? QStringLiteral("货款已付金额") : QStringLiteral("货款未付金额");
    // With price 25, cost 12.5 and quantity 2, profit drops by 25, the amount by 50 and 销售数量 by 2.
    e.firstRow(
        QStringLiteral("update ") + e.table(tableDef(Table::Xss)) +
            QStringLiteral(" set 销售利润 = 销售利润 - ?, ") + amount + QStringLiteral(" = ") + amount +
            QStringLiteral(" - ?, 销售数量 = 销售数量 - ? where rowid = ?"),
        {(line.price - line.cost) * line.quantity, line.price * line.quantity, line.quantity, line.dealer});
    logEntry(e, QStringLiteral("客户退货"), line.code, line.dealerName);
    e.firstRow(
        QStringLiteral("delete from ") + e.table(tableDef(Table::Chuku)) + QStringLiteral(" where rowid = ?"),
        {line.row});
    e.commit();
}

// Reads every code with 库存量 of at least `least`, in rowid order, then takes every step-th one,
// where step = size / count with a floor of 1, until count are picked. For example, 50000 codes
// and count 40 give step 1250: codes 0, 1250, 2500 and so on. Fewer codes than count give step 1,
// so all of them are returned.
QStringList articlesInStock(BareEngine& engine, int count, double least) {
    const QVariantList codes = engine.firstColumn(
        QStringLiteral("select 编码 from ") + engine.table(tableDef(Table::Zonghui)) +
        QStringLiteral(" where 库存量 >= ") + QString::number(least) + QStringLiteral(" order by rowid"));
    QStringList picked;
    if (codes.isEmpty()) return picked;
    const qsizetype step = std::max<qsizetype>(1, codes.size() / count);
    for (qsizetype i = 0; i < codes.size() && picked.size() < count; i += step) picked << codes[i].toString();
    return picked;
}

}  // namespace tarvento::bench
