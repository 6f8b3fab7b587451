#include "store/recordset.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <numeric>
#include <unordered_map>

#include "common/numbers.h"
#include "common/text_rows.h"
#include "store/engine.h"
#include "store/statement.h"
#include "store/store.h"

namespace tarvento {

RecordSet::RecordSet(Store& store, Table table)
    : store_(store),
      table_(table),
      columns_(static_cast<int>(tableDef(table).columns.size())),
      rows_(static_cast<size_t>(columns_)),
      reader_(tableDef(table), textPool()) {}

const TableDef& RecordSet::def() const {
    return tableDef(table_);
}

// ---- cells ----------------------------------------------------------------------------------------

QVariant RecordSet::cellValue(size_t index, int column) const {
    const RowBlock::ColumnCells& c = rows_.columns[column];
    if (def().columns[column].kind == ColumnKind::Number) {
        const double d = c.numbers[index];
        if (cells::isOdd(d)) return rows_.odd[cells::oddIndex(d)];
        if (cells::readsAsWhole(d)) return QVariant(static_cast<qlonglong>(d));
        return QVariant(d);
    }
    const TextId id = c.texts[index];
    if (cells::isOdd(id)) return rows_.odd[cells::oddIndex(id)];
    return QVariant(textPool().text(id));
}

// ---- opening --------------------------------------------------------------------------------------

void RecordSet::open(const Query& query) {
    if (sortInPlace(query)) return;
    load(query);
}

// The rows held, as indexes in row-id order. Row ids are unique and mostly dense, so they are placed
// by their value rather than compared.
std::vector<quint32> RecordSet::rowIdOrder() const {
    const size_t n = rows_.rowIds.size();
    std::vector<quint32> order(n);
    std::iota(order.begin(), order.end(), 0u);
    if (std::is_sorted(rows_.rowIds.begin(), rows_.rowIds.end()) || n == 0) return order;
    const auto [low, high] = std::minmax_element(rows_.rowIds.begin(), rows_.rowIds.end());
    const quint64 span = static_cast<quint64>(*high) - static_cast<quint64>(*low) + 1;
    if (span > 4 * quint64(n) + 1024) {
        std::sort(order.begin(), order.end(),
                  [&](quint32 a, quint32 b) { return rows_.rowIds[a] < rows_.rowIds[b]; });
        return order;
    }
    constexpr quint32 kNone = 0xFFFFFFFFu;
    std::vector<quint32> at(static_cast<size_t>(span), kNone);
    for (quint32 i = 0; i < n; ++i) at[static_cast<size_t>(rows_.rowIds[i] - *low)] = i;
    size_t k = 0;
    for (quint32 i : at)
        if (i != kNone) order[k++] = i;
    return order;
}

// What SQLite's "order by" makes of one column's values: nothing first, then numbers by value, then
// texts by their bytes. Only columns without odd values are sorted here.
bool RecordSet::sortInPlace(const Query& query) {
    // Only a new order of the very rows held: the whole table loaded, nothing pending, and no write
    // to the files since the load other than this program's record sets' own.
    if (!open_ || adding_ || !pending_.empty() || !query_.where.isEmpty() || !query.where.isEmpty() ||
        !query.params.isEmpty() || !store_.connectionOpen(table_) || !rowsCurrent())
        return false;
    int column = -1;
    bool descending = false;
    if (!query.orderBy.isEmpty()) {
        static const QRegularExpression simple(QStringLiteral("^\"([^\"]+)\" (asc|desc)$"));
        const QRegularExpressionMatch m = simple.match(query.orderBy);
        if (!m.hasMatch()) return false;
        column = columnIndex(m.captured(1));
        descending = m.captured(2) == QStringLiteral("desc");
        if (column < 0) return false;
    }
    const size_t n = rows_.rowIds.size();
    std::vector<quint32> order = rowIdOrder();
    if (column >= 0 && def().columns[column].kind == ColumnKind::Number) {
        const std::vector<double>& v = rows_.columns[column].numbers;
        for (double d : v)
            if (cells::isOdd(d)) return false;
        // Stable over the row-id order: equal values keep their rows by row id.
        std::stable_sort(order.begin(), order.end(),
                         [&](quint32 a, quint32 b) { return descending ? v[a] > v[b] : v[a] < v[b]; });
    } else if (column >= 0) {
        // Each distinct text gets its rank among the column's texts once; the rows are then placed by
        // rank, counting, in row-id order within a rank.
        const std::vector<TextId>& v = rows_.columns[column].texts;
        constexpr quint32 kUnranked = 0xFFFFFFFFu;
        std::vector<quint32> rank(textPool().size(), kUnranked);
        std::vector<TextId> distinct;
        for (TextId id : v) {
            if (cells::isOdd(id)) return false;
            if (rank[id] == kUnranked) {
                rank[id] = 0;
                distinct.push_back(id);
            }
        }
        std::sort(distinct.begin(), distinct.end(),
                  [](TextId a, TextId b) { return textPool().utf8(a) < textPool().utf8(b); });
        const quint32 ranks = static_cast<quint32>(distinct.size());
        for (quint32 r = 0; r < ranks; ++r) rank[distinct[r]] = descending ? ranks - 1 - r : r;
        std::vector<quint32> firstOfRank(ranks + 1, 0);
        for (TextId id : v) ++firstOfRank[rank[id] + 1];
        std::partial_sum(firstOfRank.begin(), firstOfRank.end(), firstOfRank.begin());
        std::vector<quint32> byRank(n);
        for (quint32 i : order) byRank[firstOfRank[rank[v[i]]]++] = i;
        order.swap(byRank);
    }
    const auto permute = [&](auto& values) {
        if (values.empty()) return;
        std::remove_reference_t<decltype(values)> sorted;
        sorted.reserve(n);
        for (quint32 i : order) sorted.push_back(values[i]);
        values.swap(sorted);
    };
    permute(rows_.rowIds);
    for (RowBlock::ColumnCells& c : rows_.columns) {
        permute(c.numbers);
        permute(c.texts);
    }
    query_ = query;
    current_ = 0;
    afterDelete_ = false;
    return true;
}

bool RecordSet::rowsCurrent() const {
    return open_ && store_.outsideChanges() == outsideChangesAtLoad_ &&
           store_.fileVersion(table_) == fileVersionAtLoad_;
}

void RecordSet::load(const Query& query) {
    close();
    if (!store_.connectionOpen(table_))
        throw StoreError(QStringLiteral("connection closed: ") + def().connectionName);
    // Taken before the rows are read: a commit that lands while they are read then shows as a change.
    const qint64 version = store_.fileVersion(table_);
    Engine& engine = store_.engine();
    if (query.where.isEmpty()) {
        // A whole table: room for every row at once, instead of growing (and moving) row by row.
        const qint64 rows = engine.largestRowId(def());
        if (rows > 0 && rows < (qint64(1) << 28)) rows_.reserve(def(), static_cast<size_t>(rows));
    }
    engine.selectRows(def(), query, [&](const EngineRow& row) {
        rows_.rowIds.push_back(row.integer(0));
        reader_.append(rows_, row, 1);
    });
    rows_.shrinkIfSparse();  // many rows deleted since the table was filled
    query_ = query;
    open_ = true;
    current_ = 0;
    outsideChangesAtLoad_ = store_.outsideChanges();
    fileVersionAtLoad_ = version;
    ++loads_;
}

void RecordSet::adoptWholeTable(RowBlock&& rows) {
    close();
    rows_ = std::move(rows);
    query_ = Query{};
    open_ = true;
    outsideChangesAtLoad_ = store_.outsideChanges();
    fileVersionAtLoad_ = store_.fileVersion(table_);
    ++loads_;
}

void RecordSet::applyOutsideRows(const std::vector<qint64>& rowIds) {
    if (!open_ || adding_ || !pending_.empty()) return;
    // Only the whole table in table order can be mended in place; a set taken from it in another order
    // or by a filter no longer counts as current (its version is behind) and loads at its next opening.
    if (!isStartupQuery() || outsideChangesAtLoad_ != store_.outsideChanges()) return;
    const qint64 currentId = current_ < recordCount() ? rows_.rowIds[static_cast<size_t>(current_)] : -1;
    std::vector<qint64> ids = rowIds;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::vector<qint64> present;
    store_.engine().selectRowsById(def(), ids, [&](const EngineRow& row) {
        const qint64 id = row.integer(0);
        present.push_back(id);
        const auto at = std::lower_bound(rows_.rowIds.begin(), rows_.rowIds.end(), id);
        const size_t index = static_cast<size_t>(at - rows_.rowIds.begin());
        if (at == rows_.rowIds.end() || *at != id) rows_.insertAt(index, def(), id);
        reader_.store(rows_, row, 1, index);
    });
    for (qint64 id : ids) {
        if (std::binary_search(present.begin(), present.end(), id)) continue;
        const auto at = std::lower_bound(rows_.rowIds.begin(), rows_.rowIds.end(), id);
        if (at != rows_.rowIds.end() && *at == id) rows_.erase(static_cast<size_t>(at - rows_.rowIds.begin()));
    }
    // The same row stays current; one deleted elsewhere leaves the row that followed it current.
    const auto at = std::lower_bound(rows_.rowIds.begin(), rows_.rowIds.end(), currentId);
    if (currentId >= 0) current_ = static_cast<int>(at - rows_.rowIds.begin());
    fileVersionAtLoad_ = store_.fileVersion(table_);
}

void RecordSet::openStartup() {
    open(Query{});
}
// Always from the file: after a rollback the rows held are ahead of it.
void RecordSet::reopen() {
    load(Query(query_));
}

void RecordSet::close() {
    open_ = false;
    rows_.clear();
    current_ = 0;
    afterDelete_ = false;
    adding_ = false;
    pending_.clear();
}

// ---- navigation -----------------------------------------------------------------------------------

int RecordSet::recordCount() const {
    return static_cast<int>(rows_.rowIds.size());
}
bool RecordSet::eof() const {
    return !adding_ && current_ >= recordCount();
}

void RecordSet::moveFirst() {
    savePending();
    current_ = 0;
    afterDelete_ = false;
}

void RecordSet::moveNext() {
    savePending();
    if (afterDelete_)
        afterDelete_ = false;  // the row that followed the deleted one is already current
    else if (current_ < recordCount())
        ++current_;
}

int RecordSet::absolutePosition() const {
    if (adding_ || current_ >= recordCount()) return 0;
    return current_ + 1;
}

void RecordSet::setAbsolutePosition(int position) {
    savePending();
    if (position < 1 || position > recordCount())
        throw StoreError(
            QStringLiteral("no record at position %1 of %2").arg(position).arg(def().recordSetName));
    current_ = position - 1;
    afterDelete_ = false;
}

// ---- fields ---------------------------------------------------------------------------------------

int RecordSet::columnIndex(const QString& column) const {
    const auto& cols = def().columns;
    for (int i = 0; i < columns_; ++i)
        if (cols[i].name == column) return i;
    return -1;
}

static int requireColumn(const RecordSet& rs, const QString& column) {
    int i = rs.columnIndex(column);
    if (i < 0) throw StoreError(QStringLiteral("no column %1 in %2").arg(column, rs.def().tableName));
    return i;
}

void RecordSet::requireCurrent() const {
    if (!open_) throw StoreError(def().recordSetName + QStringLiteral(" is closed"));
    if (!adding_ && current_ >= recordCount())
        throw StoreError(def().recordSetName + QStringLiteral(": no current record"));
}

const QVariant* RecordSet::pendingValue(int column) const {
    for (const auto& [col, v] : pending_)
        if (col == column) return &v;
    return nullptr;
}

static QString textOfValue(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::UnknownType:
            return QString();
        case QMetaType::LongLong:
        case QMetaType::Int:
            return QString::number(v.toLongLong());
        case QMetaType::Double:
            return numberText(v.toDouble());
        default:
            return v.toString();
    }
}

QVariant RecordSet::valueOf(int c) const {
    requireCurrent();
    if (const QVariant* p = pendingValue(c)) return *p;
    if (adding_) return QVariant();
    return cellValue(static_cast<size_t>(current_), c);
}

QString RecordSet::textOf(int c) const {
    requireCurrent();
    if (const QVariant* p = pendingValue(c)) return textOfValue(*p);
    if (adding_) return QString();
    return textAt(current_, c);
}

double RecordSet::numberOf(int c) const {
    requireCurrent();
    if (const QVariant* p = pendingValue(c)) return leadingNumber(*p);
    if (adding_) return 0;
    return numberAt(current_, c);
}

void RecordSet::setValueOf(int c, const QVariant& v) {
    requireCurrent();
    for (auto& [col, pv] : pending_)
        if (col == c) {
            pv = v;
            return;
        }
    pending_.emplace_back(c, v);
}

QVariant RecordSet::value(const QString& column) const {
    return valueOf(requireColumn(*this, column));
}
QString RecordSet::text(const QString& column) const {
    return textOf(requireColumn(*this, column));
}
double RecordSet::number(const QString& column) const {
    return numberOf(requireColumn(*this, column));
}
void RecordSet::setValue(const QString& column, const QVariant& v) {
    setValueOf(requireColumn(*this, column), v);
}

QVariant RecordSet::valueAt(int index, int column) const {
    if (index < 0 || index >= recordCount() || column < 0 || column >= columns_) return QVariant();
    return cellValue(static_cast<size_t>(index), column);
}

QString RecordSet::textAt(int index, int column) const {
    if (index < 0 || index >= recordCount() || column < 0 || column >= columns_) return QString();
    const RowBlock::ColumnCells& c = rows_.columns[column];
    if (def().columns[column].kind == ColumnKind::Number) {
        const double d = c.numbers[index];
        return cells::isOdd(d) ? textOfValue(rows_.odd[cells::oddIndex(d)]) : storedNumberText(d);
    }
    const TextId id = c.texts[index];
    return cells::isOdd(id) ? textOfValue(rows_.odd[cells::oddIndex(id)]) : textPool().text(id);
}

double RecordSet::numberAt(int index, int column) const {
    if (index < 0 || index >= recordCount() || column < 0 || column >= columns_) return 0;
    const RowBlock::ColumnCells& c = rows_.columns[column];
    if (def().columns[column].kind == ColumnKind::Number) {
        const double d = c.numbers[index];
        return cells::isOdd(d) ? leadingNumber(rows_.odd[cells::oddIndex(d)]) : d;
    }
    const TextId id = c.texts[index];
    return cells::isOdd(id) ? leadingNumber(rows_.odd[cells::oddIndex(id)])
                            : leadingNumber(textPool().text(id));
}

void RecordSet::appendCellTo(TextRows& rows, int index, int column) const {
    if (index < 0 || index >= recordCount() || column < 0 || column >= columns_) {
        rows.addPooled(TextPool::kEmpty);
        return;
    }
    const RowBlock::ColumnCells& c = rows_.columns[column];
    if (def().columns[column].kind == ColumnKind::Number) {
        const double d = c.numbers[index];
        if (cells::isOdd(d))
            rows.addText(textOfValue(rows_.odd[cells::oddIndex(d)]));
        else
            rows.addNumber(d);
        return;
    }
    const TextId id = c.texts[index];
    if (cells::isOdd(id))
        rows.addText(textOfValue(rows_.odd[cells::oddIndex(id)]));
    else
        rows.addPooled(id);
}

int RecordSet::findTextIn(int column, const QString& text) const {
    const int n = recordCount();
    // A text cell reads as `text` exactly when it holds text's own bytes, that is its pool id, as long
    // as `text` comes back from UTF-8 unchanged and has no replacement character (which a cell of
    // broken UTF-8 also reads as). Anything else is compared as read.
    const QByteArray utf8 = text.toUtf8();
    if (def().columns[column].kind == ColumnKind::Number || text.contains(QChar::ReplacementCharacter) ||
        QString::fromUtf8(utf8) != text) {
        for (int i = 0; i < n; ++i)
            if (textAt(i, column) == text) return i;
        return -1;
    }
    const std::optional<TextId> id =
        textPool().find(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    const std::vector<TextId>& cellIds = rows_.columns[column].texts;
    for (int i = 0; i < n; ++i) {
        const TextId cell = cellIds[static_cast<size_t>(i)];
        if (cells::isOdd(cell) ? textAt(i, column) == text : id && cell == *id) return i;
    }
    return -1;
}

qint64 RecordSet::rowIdAt(int index) const {
    return rows_.rowIds.at(index);
}

// ---- writing --------------------------------------------------------------------------------------

void RecordSet::lockRows(const std::vector<qint64>& rowIds) {
    if (rowIds.empty()) return;
    if (!store_.inTransaction()) throw StoreError(QStringLiteral("lockRows needs a transaction"));
    std::unordered_map<qint64, size_t> heldAt;
    for (qint64 id : rowIds) heldAt.emplace(id, SIZE_MAX);
    for (size_t i = 0; i < rows_.rowIds.size(); ++i)
        if (auto it = heldAt.find(rows_.rowIds[i]); it != heldAt.end()) it->second = i;
    size_t found = 0;
    store_.engine().lockRows(def(), rowIds, [&](const EngineRow& row) {
        const auto it = heldAt.find(row.integer(0));
        if (it == heldAt.end()) return;
        ++found;
        if (it->second != SIZE_MAX) reader_.store(rows_, row, 1, it->second);
    });
    if (found < heldAt.size()) throw StoreError(kRowGoneElsewhere);
}

qint64 RecordSet::takeInNewKey(const QString& column, const QString& text) {
    if (!store_.inTransaction()) throw StoreError(QStringLiteral("takeInNewKey needs a transaction"));
    if (text.isEmpty()) return -1;
    store_.engine().lockNewKey(def().tableName + u'|' + column + u'|' + text);
    qint64 first = -1;
    store_.engine().selectRows(def(), Query{quoted(column) + QStringLiteral(" = ?"), {text}, {}},
                               [&](const EngineRow& row) {
                                   const qint64 id = row.integer(0);
                                   if (first < 0) first = id;
                                   // Only a whole table in table order takes a row at its end; its row ids
                                   // are in order, so whether it holds the row is a binary search.
                                   if (!isStartupQuery() ||
                                       std::binary_search(rows_.rowIds.begin(), rows_.rowIds.end(), id))
                                       return;
                                   markTouched();  // a rollback loads the set again
                                   rows_.rowIds.push_back(id);
                                   reader_.append(rows_, row, 1);
                               });
    return first;
}

void RecordSet::addNew() {
    savePending();
    if (!open_) throw StoreError(def().recordSetName + QStringLiteral(" is closed"));
    adding_ = true;
    afterDelete_ = false;
}

void RecordSet::markTouched() {
    if (store_.inTransaction()) store_.touched_.insert(this);
}

void RecordSet::savePending() {
    if (adding_) {
        update();
        return;
    }
    if (!pending_.empty()) update();
}

// Runs one write of the engine and counts the rows it changed as the record sets' own.
template <typename Write>
static void ownWrite(Store& store, qint64& ownChanges, Write write) {
    Engine& engine = store.engine();
    const qint64 before = engine.rowsWritten();
    write(engine);
    ownChanges += engine.rowsWritten() - before;
}

void RecordSet::update() {
    if (!open_) throw StoreError(def().recordSetName + QStringLiteral(" is closed"));
    const TableDef& d = def();
    if (adding_) {
        // Writers put 0 into the number columns they leave unset, and "" into the texts.
        std::vector<QVariant> row(columns_);
        for (int c = 0; c < columns_; ++c)
            row[c] = d.columns[c].kind == ColumnKind::Number ? QVariant(0) : QVariant(QString(""));
        for (const auto& [c, v] : pending_) row[c] = v.isNull() ? row[c] : v;
        // Touched before the write, so a failing first write still has its pending row dropped by the
        // rollback's re-open.
        markTouched();
        store_.countWrite();
        ownWrite(store_, store_.recordSetChanges_, [&](Engine& engine) {
            engine.insertRow(d, row, [&](const EngineRow& back) {
                rows_.rowIds.push_back(back.integer(0));
                reader_.append(rows_, back, 1);
            });
        });
        adding_ = false;
        pending_.clear();
        current_ = recordCount() - 1;
        return;
    }
    if (pending_.empty()) return;
    requireCurrent();
    ColumnValues values;
    for (const auto& [c, v] : pending_) values.emplace_back(c, v.isNull() ? QVariant(QString("")) : v);
    markTouched();
    store_.countWrite();
    ownWrite(store_, store_.recordSetChanges_, [&](Engine& engine) {
        engine.updateRow(d, rows_.rowIds[current_], values, [&](const EngineRow& back) {
            reader_.store(rows_, back, 1, static_cast<size_t>(current_));
        });
    });
    pending_.clear();
}

void RecordSet::deleteCurrent() {
    if (adding_) {  // deleting a row that was never saved just drops it
        adding_ = false;
        pending_.clear();
        return;
    }
    requireCurrent();
    pending_.clear();
    markTouched();
    store_.countWrite();
    ownWrite(store_, store_.recordSetChanges_,
             [&](Engine& engine) { engine.deleteRow(def(), rows_.rowIds[current_]); });
    rows_.erase(static_cast<size_t>(current_));
    afterDelete_ = true;
}

}  // namespace tarvento
