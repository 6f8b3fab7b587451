#include "store/recordset.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <numeric>

#include "common/numbers.h"
#include "common/text_rows.h"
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
    Statement st(store_.handle(), selectRowsSql(def(), def().schemaName, query.where, query.orderBy));
    for (int i = 0; i < query.params.size(); ++i) st.bind(i + 1, query.params[i]);
    if (query.where.isEmpty()) {
        // A whole table: room for every row at once, instead of growing (and moving) row by row.
        Statement last(store_.handle(), QStringLiteral("select max(rowid) from ") + quoted(def().schemaName) +
                                            u'.' + quoted(def().tableName));
        const qint64 rows = last.step() ? last.columnInt(0) : 0;
        if (rows > 0 && rows < (qint64(1) << 28)) rows_.reserve(def(), static_cast<size_t>(rows));
    }
    while (st.step()) {
        rows_.rowIds.push_back(st.columnInt(0));
        reader_.append(rows_, st, 1);
    }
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

void RecordSet::addNew() {
    savePending();
    if (!open_) throw StoreError(def().recordSetName + QStringLiteral(" is closed"));
    adding_ = true;
    afterDelete_ = false;
}

void RecordSet::markTouched() {
    if (store_.inTransaction()) store_.touched_.insert(this);
}

// Reads one row back from the file, so the loaded copy holds what the column affinity made of it.
static void readBack(sqlite3* db, StatementCache& cache, const TableDef& def, qint64 rowId,
                     const std::function<void(const Statement&)>& row) {
    QString sql = QStringLiteral("select ");
    for (size_t i = 0; i < def.columns.size(); ++i)
        sql += (i ? QStringLiteral(",") : QString()) + quoted(def.columns[i].name);
    sql += QStringLiteral(" from ") + quoted(def.schemaName) + u'.' + quoted(def.tableName) +
           QStringLiteral(" where rowid=?");
    Statement st(db, cache, sql);
    st.bind(1, rowId);
    if (!st.step()) throw StoreError(QStringLiteral("row vanished from ") + def.tableName);
    row(st);
}

void RecordSet::savePending() {
    if (adding_) {
        update();
        return;
    }
    if (!pending_.empty()) update();
}

void RecordSet::update() {
    if (!open_) throw StoreError(def().recordSetName + QStringLiteral(" is closed"));
    const TableDef& d = def();
    const QString target = quoted(d.schemaName) + u'.' + quoted(d.tableName);
    if (adding_) {
        // Writers put 0 into the number columns they leave unset, and "" into the texts.
        std::vector<QVariant> row(columns_);
        for (int c = 0; c < columns_; ++c)
            row[c] = d.columns[c].kind == ColumnKind::Number ? QVariant(0) : QVariant(QString(""));
        for (const auto& [c, v] : pending_) row[c] = v.isNull() ? row[c] : v;
        QString cols, marks;
        for (int c = 0; c < columns_; ++c) {
            cols += (c ? QStringLiteral(",") : QString()) + quoted(d.columns[c].name);
            marks += c ? QStringLiteral(",?") : QStringLiteral("?");
        }
        // Touched before the write, so a failing first write still has its pending row dropped by the
        // rollback's re-open.
        markTouched();
        store_.countWrite();
        Statement st(store_.handle(), store_.statements_,
                     QStringLiteral("insert into ") + target + u'(' + cols + QStringLiteral(") values(") +
                         marks + u')');
        for (int c = 0; c < columns_; ++c) st.bind(c + 1, row[c]);
        st.step();
        store_.recordSetChanges_ += sqlite3_changes64(store_.handle());
        const qint64 id = sqlite3_last_insert_rowid(store_.handle());
        readBack(store_.handle(), store_.statements_, d, id, [&](const Statement& back) {
            rows_.rowIds.push_back(id);
            reader_.append(rows_, back, 0);
        });
        adding_ = false;
        pending_.clear();
        current_ = recordCount() - 1;
        return;
    }
    if (pending_.empty()) return;
    requireCurrent();
    QString sets;
    for (size_t i = 0; i < pending_.size(); ++i)
        sets += (i ? QStringLiteral(",") : QString()) + quoted(d.columns[pending_[i].first].name) +
                QStringLiteral("=?");
    markTouched();
    store_.countWrite();
    Statement st(store_.handle(), store_.statements_,
                 QStringLiteral("update ") + target + QStringLiteral(" set ") + sets +
                     QStringLiteral(" where rowid=?"));
    int k = 1;
    for (const auto& [c, v] : pending_) st.bind(k++, v.isNull() ? QVariant(QString("")) : v);
    st.bind(k, rows_.rowIds[current_]);
    st.step();
    store_.recordSetChanges_ += sqlite3_changes64(store_.handle());
    pending_.clear();
    readBack(store_.handle(), store_.statements_, d, rows_.rowIds[current_],
             [&](const Statement& back) { reader_.store(rows_, back, 0, static_cast<size_t>(current_)); });
}

void RecordSet::deleteCurrent() {
    if (adding_) {  // deleting a row that was never saved just drops it
        adding_ = false;
        pending_.clear();
        return;
    }
    requireCurrent();
    pending_.clear();
    const TableDef& d = def();
    markTouched();
    store_.countWrite();
    Statement st(store_.handle(), store_.statements_,
                 QStringLiteral("delete from ") + quoted(d.schemaName) + u'.' + quoted(d.tableName) +
                     QStringLiteral(" where rowid=?"));
    st.bind(1, rows_.rowIds[current_]);
    st.step();
    store_.recordSetChanges_ += sqlite3_changes64(store_.handle());
    rows_.erase(static_cast<size_t>(current_));
    afterDelete_ = true;
}

}  // namespace tarvento
