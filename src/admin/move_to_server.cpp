#include "admin/move_to_server.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <bit>
#include <cmath>

#include "admin/file_cell_copy.h"
#include "shell/single_instance.h"
#include "store/change_feed.h"
#include "store/pg_connection.h"
#include "store/server_schema.h"
#include "store/server_settings.h"
#include "store/server_sql.h"
#include "store/statement.h"

namespace tarvento {

namespace {

// Whole numbers beyond this lose their last digits as doubles (the server's number type).

// What a table holds, as counted on either side: rows, values kept aside as texts, and the sum of each
// number column in row-id order (the same additions in the same order, so equal books give equal bits).
struct Tally {
    qint64 rows = 0;
    qint64 asideTexts = 0;
    std::vector<double> sums;

    bool operator==(const Tally& o) const {
        if (rows != o.rows || asideTexts != o.asideTexts || sums.size() != o.sums.size()) return false;
        for (size_t i = 0; i < sums.size(); ++i)
            if (std::bit_cast<quint64>(sums[i]) != std::bit_cast<quint64>(o.sums[i])) return false;
        return true;
    }
};

std::vector<const ColumnDef*> numberColumns(const TableDef& def) {
    std::vector<const ColumnDef*> numbers;
    for (const ColumnDef& c : def.columns)
        if (c.kind == ColumnKind::Number) numbers.push_back(&c);
    return numbers;
}

// The nine files, opened read-only on one handle and read in one read transaction: one consistent
// picture of the books, and not a byte of them written.
class FileBooks {
public:
    explicit FileBooks(const QString& programFolder) {
        const QDir data(QDir(programFolder).filePath(QStringLiteral("data")));
        for (const TableDef& d : tableDefs())
            if (!QFileInfo::exists(data.filePath(d.fileName)))
                throw StoreError(QStringLiteral("%1 里没有账本文件 %2，没有一套完整的账本可搬。")
                                     .arg(QDir::toNativeSeparators(data.path()), d.fileName));
        const QString main = data.filePath(tableDef(Table::Beiwanglu).fileName);
        if (sqlite3_open_v2(sqliteFileUri(main, "ro").toUtf8().constData(), &db_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
            fail(main);
        for (const TableDef& d : tableDefs()) {
            if (d.id == Table::Beiwanglu) continue;
            Statement attach(db_, QStringLiteral("attach database ? as ") + quoted(d.schemaName));
            attach.bind(1, sqliteFileUri(data.filePath(d.fileName), "ro"));
            try {
                attach.step();
            } catch (const StoreError&) {
                fail(data.filePath(d.fileName));
            }
        }
        Statement(db_, QStringLiteral("begin")).step();
    }
    ~FileBooks() { sqlite3_close_v2(db_); }  // ends the read transaction
    FileBooks(const FileBooks&) = delete;
    FileBooks& operator=(const FileBooks&) = delete;

    sqlite3* handle() const { return db_; }

private:
    [[noreturn]] void fail(const QString& path) {
        throw StoreError(QStringLiteral("打不开账本文件 %1：%2")
                             .arg(QDir::toNativeSeparators(path), db_ ? sqliteError(db_) : QString()));
    }
    sqlite3* db_ = nullptr;
};

[[noreturn]] void unmovable(const TableDef& def, const ColumnDef& column, qint64 rowid, const QString& why) {
    throw StoreError(
        QStringLiteral("表“%1”第 %2 行（row id）的“%3”%4，搬不到服务器上。账本没有搬，服务器上什么也没留下。")
            .arg(def.tableName)
            .arg(rowid)
            .arg(column.name, why));
}

// Copies one table's rows, row ids included, from the files into its empty table on the server; returns
// what it copied.
Tally copyTable(FileBooks& files, PgConnection& server, const TableDef& def) {
    Tally tally;
    tally.sums.assign(numberColumns(def).size(), 0.0);
    std::vector<int> sumOf(def.columns.size(), -1);  // a number column's place among the sums
    for (size_t i = 0, number = 0; i < def.columns.size(); ++i)
        if (def.columns[i].kind == ColumnKind::Number) sumOf[i] = int(number++);
    Statement read(files.handle(), selectRowsSql(def, def.schemaName, QString(), QString()));
    tally.rows = copyRowsToServer(
        server, def, read, [&](const ColumnDef& c, qint64 rowid, const QString& why) { unmovable(def, c, rowid, why); },
        [&](size_t column, CopiedCell copied, double value) {
            if (sumOf[column] < 0) return;
            if (copied == CopiedCell::AsideText) ++tally.asideTexts;
            if (copied == CopiedCell::Number) tally.sums[size_t(sumOf[column])] += value;
        });
    return tally;
}

// The same count of what the server now holds in the table.
Tally tallyOnServer(PgConnection& server, const TableDef& def) {
    const auto numbers = numberColumns(def);
    Tally tally;
    tally.sums.assign(numbers.size(), 0.0);
    QString columns = QStringLiteral("rowid");
    for (const ColumnDef* c : numbers)
        columns += u',' + quoted(c->name) + u',' + quoted(serverTextColumn(c->name));
    server.copyOut(QStringLiteral("copy (select ") + columns + QStringLiteral(" from ") +
                       quoted(def.tableName) + QStringLiteral(" order by rowid) to stdout (format binary)"),
                   [&](const PgCopyRow& row) {
                       ++tally.rows;
                       for (size_t i = 0; i < numbers.size(); ++i) {
                           const int at = 1 + 2 * static_cast<int>(i);
                           if (!row.isNull(at)) tally.sums[i] += row.float8(at);
                           if (!row.isNull(at + 1)) ++tally.asideTexts;
                       }
                   });
    return tally;
}

QString describeTally(const TableDef& def, const Tally& tally) {
    QString line = QStringLiteral("%1：%2 行").arg(def.tableName).arg(tally.rows);
    const auto numbers = numberColumns(def);
    for (size_t i = 0; i < numbers.size(); ++i)
        line += QStringLiteral("，%1合计 %2").arg(numbers[i]->name, QString::number(tally.sums[i], 'f', 2));
    return line;
}

}  // namespace

MoveResult moveBooksToServer(const QString& programFolder, const QString& address, const QString& seat) {
    MoveResult result;
    if (const QString problem = serverAddressProblem(address); !problem.isEmpty()) {
        result.error = problem;
        return result;
    }
    QLockFile lock(programFolderLockPath(programFolder));
    lock.setStaleLockTime(0);  // as the program's own lock: only a holder that no longer runs is stale
    if (!lock.tryLock(0)) {
        result.error =
            lock.error() == QLockFile::LockFailedError
                ? QStringLiteral("程序正在用 %1 的账本，不能搬。请先在每台电脑上关掉程序，再搬账本。")
                      .arg(QDir::toNativeSeparators(programFolder))
                : QStringLiteral("程序文件夹 %1 写不进去（锁文件 tarvento.lock），不能搬。")
                      .arg(QDir::toNativeSeparators(programFolder));
        return result;
    }
    QStringList lines;
    try {
        FileBooks files(programFolder);
        const auto server = PgConnection::open(address, seat);
        PgTransaction tx(*server);
        createServerTables(*server);
        for (const TableDef& def : tableDefs()) {
            const Tally copied = copyTable(files, *server, def);
            continueServerRowIds(*server, def);
            if (!(tallyOnServer(*server, def) == copied))
                throw StoreError(
                    QStringLiteral("表“%1”搬到服务器后核对不上（行数或金额合计与文件不同）。账本没有搬，"
                                   "服务器上什么也没留下。")
                        .arg(def.tableName));
            lines << describeTally(def, copied);
        }
        // The basket that was this PC's stays this PC's; every other seat gets its own.
        prepareSeatBasket(*server, seat);
        layOutChangeFeed(*server);
        tx.commit();
    } catch (const StoreError& e) {
        result.error = e.text();
        return result;
    }
    if (const QString problem = writeServerAddress(programFolder, address); !problem.isEmpty()) {
        result.error = QStringLiteral(
                           "账本已经搬到服务器，核对无误，但%1。请把下面两行加到 tarvento.ini 里：\n"
                           "[server]\naddress=\"%2\"")
                           .arg(problem, address);
        return result;
    }
    result.tables = lines;
    return result;
}

}  // namespace tarvento
