#pragma once
// The floor of the program's commits: the same writes made by the engine alone, without the program's
// record sets, checks and read-backs. The same statements run on the files (SQLite, over a store's
// own handle, so with the program's journal and sync settings) and on the server (libpq, over a
// connection of its own); rows are found by their row ids before the clock runs.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

#include "store/schema.h"

struct sqlite3;

namespace tarvento {
class PgConnection;
}

namespace tarvento::bench {

class BareEngine {
public:
    virtual ~BareEngine() = default;
    virtual void begin() = 0;
    virtual void commit() = 0;
    // A statement with `values` bound in order to its "?" marks; the cells of its first row (none
    // when it gives no row).
    virtual QVariantList firstRow(const QString& sql, const QVariantList& values = {}) = 0;
    // The first cell of every row of a statement.
    virtual QVariantList firstColumn(const QString& sql) = 0;
    // How the statements name a table of the books.
    virtual QString table(const TableDef& def) const = 0;
};

std::unique_ptr<BareEngine> bareSqlite(sqlite3* db);
std::unique_ptr<BareEngine> bareServer(PgConnection& connection);

// A ten-line sale as the commit writes it: the freight and its log entry, then for each line the
// article's stock, the sold line, the dealer's totals and the log entry, and the ten basket rows
// emptied, in one transaction.
class SaleWrites {
public:
    explicit SaleWrites(BareEngine& engine);  // finds the dealer and the basket rows
    struct Article {
        QString code;
        qint64 row = -1;
    };
    std::vector<Article> find(const QStringList& codes);  // before the clock
    void write(const std::vector<Article>& lines);

private:
    BareEngine& engine_;
    qint64 dealer_ = -1;
    QVariantList basketRows_;
};

// A return as the returns screen writes it: the stock back, the dealer's totals down, the log entry
// and the sold line deleted, in one transaction.
class ReturnWrites {
public:
    explicit ReturnWrites(BareEngine& engine) : engine_(engine) {}
    struct SoldLine {
        qint64 row = -1, article = -1, dealer = -1;
        double quantity = 0, price = 0, cost = 0;
        bool paid = false;
        QString code, dealerName;
    };
    SoldLine firstBySaleDate();  // the line the returns list shows first; before the clock
    void write(const SoldLine& line);

private:
    BareEngine& engine_;
};

// `count` articles spread over the stock summary, each holding at least `least` pieces: enough stock
// for every sale of a run, so no sale is refused for want of it.
QStringList articlesInStock(BareEngine& engine, int count, double least);

}  // namespace tarvento::bench
