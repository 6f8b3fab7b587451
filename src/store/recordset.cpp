#include "store/recordset.h"

#include "common/numbers.h"
#include "store/statement.h"
#include "store/store.h"

namespace tarvento {

RecordSet::RecordSet(Store& store, Table table)
    : store_(store), table_(table), columns_(static_cast<int>(tableDef(table).columns.size())) {}

const TableDef& RecordSet::def() const { return tableDef(table_); }

static QString selectSql(const TableDef& def, const Query& query) {
    QString sql = QStringLiteral("select rowid");
    for (const auto& c : def.columns) sql += u',' + quoted(c.name);
    sql += QStringLiteral(" from ") + quoted(def.schemaName) + u'.' + quoted(def.tableName);
    if (!query.where.isEmpty()) sql += QStringLiteral(" where ") + query.where;
    sql += QStringLiteral(" order by ");
    if (!query.orderBy.isEmpty()) sql += query.orderBy + QStringLiteral(", ");
    sql += QStringLiteral("rowid");
    return sql;
}

void RecordSet::open(const Query& query) {
    close();
    if (!store_.connectionOpen(table_))
        throw StoreError(QStringLiteral("connection closed: ") + def().connectionName);
    Statement st(store_.handle(), selectSql(def(), query));
    for (int i = 0; i < query.params.size(); ++i) st.bind(i + 1, query.params[i]);
    if (query.where.isEmpty()) {
        // A whole table: room for every row at once, instead of growing (and moving) row by row.
        Statement last(store_.handle(), QStringLiteral("select max(rowid) from ") + quoted(def().schemaName) + u'.' +
                                            quoted(def().tableName));
        const qint64 rows = last.step() ? last.columnInt(0) : 0;
        if (rows > 0 && rows < (qint64(1) << 28) / columns_) {
            rowIds_.reserve(static_cast<size_t>(rows));
            values_.reserve(static_cast<size_t>(rows) * columns_);
        }
    }
    std::vector<TextPool> pools(columns_);
    while (st.step()) {
        rowIds_.push_back(st.columnInt(0));
        for (int c = 0; c < columns_; ++c) values_.push_back(st.column(c + 1, pools[c]));
    }
    if (values_.capacity() > 2 * values_.size() + 1024) {  // many rows deleted since the table was filled
        rowIds_.shrink_to_fit();
        values_.shrink_to_fit();
    }
    query_ = query;
    open_ = true;
    current_ = 0;
}

void RecordSet::openStartup() { open(Query{}); }
void RecordSet::reopen() { open(Query(query_)); }

void RecordSet::close() {
    open_ = false;
    rowIds_.clear();
    rowIds_.shrink_to_fit();
    values_.clear();
    values_.shrink_to_fit();
    current_ = 0;
    afterDelete_ = false;
    adding_ = false;
    pending_.clear();
}

int RecordSet::recordCount() const { return static_cast<int>(rowIds_.size()); }
bool RecordSet::eof() const { return !adding_ && current_ >= recordCount(); }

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
        throw StoreError(QStringLiteral("no record at position %1 of %2").arg(position).arg(def().recordSetName));
    current_ = position - 1;
    afterDelete_ = false;
}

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

QVariant RecordSet::value(const QString& column) const {
    const int c = requireColumn(*this, column);
    requireCurrent();
    for (const auto& [col, v] : pending_)
        if (col == c) return v;
    if (adding_) return QVariant();
    return values_[static_cast<size_t>(current_) * columns_ + c];
}

QString RecordSet::text(const QString& column) const {
    const QVariant v = value(column);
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

double RecordSet::number(const QString& column) const { return leadingNumber(value(column)); }

void RecordSet::setValue(const QString& column, const QVariant& v) {
    const int c = requireColumn(*this, column);
    requireCurrent();
    for (auto& [col, pv] : pending_)
        if (col == c) {
            pv = v;
            return;
        }
    pending_.emplace_back(c, v);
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

// Reads one row back from the file, so the loaded copy holds what the column affinity made of it.
static void readBack(sqlite3* db, const TableDef& def, qint64 rowId, QVariant* out) {
    QString sql = QStringLiteral("select ");
    for (size_t i = 0; i < def.columns.size(); ++i) sql += (i ? QStringLiteral(",") : QString()) + quoted(def.columns[i].name);
    sql += QStringLiteral(" from ") + quoted(def.schemaName) + u'.' + quoted(def.tableName) +
           QStringLiteral(" where rowid=?");
    Statement st(db, sql);
    st.bind(1, rowId);
    if (!st.step()) throw StoreError(QStringLiteral("row vanished from ") + def.tableName);
    for (size_t i = 0; i < def.columns.size(); ++i) out[i] = st.column(static_cast<int>(i));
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
        Statement st(store_.handle(),
                     QStringLiteral("insert into ") + target + u'(' + cols + QStringLiteral(") values(") + marks + u')');
        for (int c = 0; c < columns_; ++c) st.bind(c + 1, row[c]);
        st.step();
        const qint64 id = sqlite3_last_insert_rowid(store_.handle());
        rowIds_.push_back(id);
        values_.resize(values_.size() + columns_);
        readBack(store_.handle(), d, id, &values_[values_.size() - columns_]);
        adding_ = false;
        pending_.clear();
        current_ = recordCount() - 1;
        return;
    }
    if (pending_.empty()) return;
    requireCurrent();
    QString sets;
    for (size_t i = 0; i < pending_.size(); ++i)
        sets += (i ? QStringLiteral(",") : QString()) + quoted(d.columns[pending_[i].first].name) + QStringLiteral("=?");
    markTouched();
    store_.countWrite();
    Statement st(store_.handle(), QStringLiteral("update ") + target + QStringLiteral(" set ") + sets +
                                      QStringLiteral(" where rowid=?"));
    int k = 1;
    for (const auto& [c, v] : pending_) st.bind(k++, v.isNull() ? QVariant(QString("")) : v);
    st.bind(k, rowIds_[current_]);
    st.step();
    pending_.clear();
    readBack(store_.handle(), d, rowIds_[current_], &values_[static_cast<size_t>(current_) * columns_]);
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
    Statement st(store_.handle(), QStringLiteral("delete from ") + quoted(d.schemaName) + u'.' +
                                      quoted(d.tableName) + QStringLiteral(" where rowid=?"));
    st.bind(1, rowIds_[current_]);
    st.step();
    rowIds_.erase(rowIds_.begin() + current_);
    const auto first = values_.begin() + static_cast<std::ptrdiff_t>(current_) * columns_;
    values_.erase(first, first + columns_);
    afterDelete_ = true;
}

QVariant RecordSet::valueAt(int index, int column) const {
    if (index < 0 || index >= recordCount() || column < 0 || column >= columns_) return QVariant();
    return values_[static_cast<size_t>(index) * columns_ + column];
}

qint64 RecordSet::rowIdAt(int index) const { return rowIds_.at(index); }

}  // namespace tarvento
