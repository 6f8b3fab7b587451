#include "store/whole_table_load.h"

#include <sqlite3.h>

#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <thread>

#include "store/row_block.h"
#include "store/statement.h"
#include "store/store.h"

namespace tarvento {
namespace {

constexpr int kMostThreads = 4;
constexpr qint64 kMostSlicesPerTable = 64;

struct Slice {
    Table table;
    qint64 first = 0;  // row ids, both included
    qint64 last = 0;
    RowBlock rows;
    int reader = -1;  // the thread that read it, whose text pool its ids are in; -1: not read
};

// One thread's read-only connections, one per data file it has read from.
class Connections {
public:
    explicit Connections(const Store& store) : store_(store) {}
    ~Connections() {
        for (sqlite3* db : open_)
            if (db) sqlite3_close_v2(db);
    }
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;

    sqlite3* of(Table t) {
        sqlite3*& db = open_[static_cast<size_t>(t)];
        if (db) return db;
        const QByteArray uri = sqliteFileUri(store_.filePath(t), "ro").toUtf8();
        if (sqlite3_open_v2(uri.constData(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            throw StoreError(db ? sqliteError(db) : QStringLiteral("out of memory"));
        sqlite3_busy_timeout(db, 2000);
        return db;
    }

private:
    const Store& store_;
    std::array<sqlite3*, kTableCount> open_{};
};

// What one thread reads with: its connections, one per data file, and the pool of the texts it found.
// The store's own thread interns straight into the shared pool, which no other thread touches.
struct Reader {
    Reader(const Store& store, bool ownThread)
        : connections(store),
          own(ownThread ? nullptr : std::make_unique<TextPool>()),
          pool(ownThread ? textPool() : *own) {}
    Connections connections;
    std::unique_ptr<TextPool> own;
    TextPool& pool;
};

void readSlice(Slice& slice, Reader& reader, int readerIndex) {
    const TableDef& def = tableDef(slice.table);
    Statement st(
        reader.connections.of(slice.table),
        selectRowsSql(def, QStringLiteral("main"), QStringLiteral("rowid between ? and ?"), QString()));
    st.bind(1, slice.first);
    st.bind(2, slice.last);
    RowReader rows(def, reader.pool);
    while (st.step()) {
        slice.rows.rowIds.push_back(st.columnInt(0));
        rows.append(slice.rows, StatementRow(st), 1);
    }
    slice.reader = readerIndex;
}

// A read transaction on the store's handle: while it lasts, the shared locks it took keep every
// writer out of the files read.
class ReadLock {
public:
    explicit ReadLock(Store& store) : store_(store) { store_.exec(QStringLiteral("begin")); }
    ~ReadLock() {
        try {
            store_.exec(QStringLiteral("commit"));
        } catch (const StoreError&) {
        }
    }
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;

private:
    Store& store_;
};

// The tables cut into slices of row ids, in table order. Reading each table's first and last row id
// also takes the read lock on its file.
std::vector<Slice> slicesOf(Store& store, const std::vector<Table>& tables, qint64 rowsPerSlice) {
    std::vector<Slice> slices;
    for (Table t : tables) {
        const TableDef& def = tableDef(t);
        // Each on its own: SQLite finds a lone min() or max() of the row id without reading the table.
        const QString from =
            QStringLiteral("(rowid) from ") + quoted(def.schemaName) + u'.' + quoted(def.tableName);
        Statement lowest(store.handle(), QStringLiteral("select min") + from);
        Statement highest(store.handle(), QStringLiteral("select max") + from);
        lowest.step();
        highest.step();
        if (sqlite3_column_type(lowest.raw(), 0) == SQLITE_NULL) {  // an empty table
            slices.push_back(Slice{t, 0, -1, RowBlock(def.columns.size())});
            continue;
        }
        const qint64 low = lowest.columnInt(0), high = highest.columnInt(0);
        const quint64 span = static_cast<quint64>(high) - static_cast<quint64>(low);
        const qint64 count =
            std::clamp<qint64>(qint64(span / quint64(rowsPerSlice)) + 1, 1, kMostSlicesPerTable);
        const quint64 step = span / quint64(count);
        qint64 first = low;
        for (qint64 i = 0; i < count; ++i) {
            const qint64 last = i + 1 == count ? high : qint64(quint64(low) + step * quint64(i + 1));
            slices.push_back(Slice{t, first, last, RowBlock(def.columns.size())});
            first = last + 1;
        }
    }
    return slices;
}

bool loadOnThreads(Store& store, const std::vector<Table>& tables, int threads, qint64 rowsPerSlice) {
    for (Table t : tables)
        if (!store.connectionOpen(t)) return false;
    if (store.inTransaction()) return false;
    std::unique_ptr<ReadLock> lock;
    std::vector<Slice> slices;
    try {
        lock = std::make_unique<ReadLock>(store);
        slices = slicesOf(store, tables, rowsPerSlice);
    } catch (const StoreError&) {
        return false;
    }

    // Thread k reads slices k, k + threads, ... (the slices of a large table are alike, so each
    // thread gets its share of every one); a failed slice stops them all.
    std::vector<std::unique_ptr<Reader>> readers;
    for (int i = 0; i < threads; ++i) readers.push_back(std::make_unique<Reader>(store, i == 0));
    std::atomic<bool> failed{false};
    const auto work = [&](int index) {
        try {
            for (size_t i = static_cast<size_t>(index); i < slices.size() && !failed;
                 i += static_cast<size_t>(threads))
                readSlice(slices[i], *readers[static_cast<size_t>(index)], index);
        } catch (...) {
            failed = true;
        }
    };
    std::vector<std::thread> helpers;
    try {
        for (int i = 1; i < threads; ++i) helpers.emplace_back(work, i);
    } catch (const std::system_error&) {
        failed = true;  // a share would go unread: the helpers started stop, and the tables load one by one
    }
    if (!failed) work(0);
    for (std::thread& h : helpers) h.join();
    if (failed) return false;

    // Each reader's texts are found in the shared pool once, not once per row; the tables are then
    // joined slice after slice.
    std::vector<std::vector<TextId>> pooled(readers.size());
    for (size_t r = 0; r < readers.size(); ++r) {
        if (!readers[r]->own) continue;  // already in the shared pool
        const TextPool& pool = *readers[r]->own;
        pooled[r].resize(pool.size());
        for (TextId id = 0; id < pool.size(); ++id) pooled[r][id] = textPool().intern(pool.utf8(id));
    }
    readers.clear();
    size_t s = 0;
    for (Table t : tables) {
        std::vector<RowBlock> parts;
        std::vector<const std::vector<TextId>*> textIds;
        for (; s < slices.size() && slices[s].table == t; ++s) {
            parts.push_back(std::move(slices[s].rows));
            const int r = slices[s].reader;
            textIds.push_back(r <= 0 ? nullptr : &pooled[static_cast<size_t>(r)]);
        }
        store.recordSet(t).adoptWholeTable(RowBlock::joined(tableDef(t), parts, textIds));
    }
    return true;
}

}  // namespace

void loadWholeTables(Store& store, const std::vector<Table>& tables, const WholeTableLoad& how) {
    const int threads = how.threads > 0 ? how.threads : std::min(kMostThreads, QThread::idealThreadCount());
    if (threads > 1 && loadOnThreads(store, tables, threads, std::max<qint64>(how.rowsPerSlice, 1))) return;
    for (Table t : tables) store.recordSet(t).openStartup();
}

}  // namespace tarvento
