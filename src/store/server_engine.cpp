#include "store/server_engine.h"

#include <charconv>
#include <cmath>

#include "common/pinyin.h"
#include "store/change_feed.h"
#include "store/connection_notice.h"
#include "store/pg_error.h"
#include "store/recordset.h"
#include "store/row_block.h"
#include "store/server_schema.h"
#include "store/server_seats.h"
#include "store/server_sql.h"
#include "store/statement.h"
#include "store/store.h"

namespace tarvento {

namespace {

// Where each column of a table's rows lies among the fields the server sends (serverRowFields): the
// row id first, then one field per text and two per number (the number, then the text kept aside).
struct FieldLayout {
    std::vector<int> field;  // by row column: 0 is the row id, then the table's columns
    std::vector<bool> number;

    explicit FieldLayout(const TableDef& def) {
        field.push_back(0);
        number.push_back(false);
        int next = 1;
        for (const ColumnDef& c : def.columns) {
            field.push_back(next);
            number.push_back(c.kind == ColumnKind::Number);
            next += c.kind == ColumnKind::Number ? 2 : 1;
        }
    }
};

// A stored number as the files would hand it over: whole numbers up to 2^53 as integers.
CellType numberType(double d) {
    return std::isfinite(d) && d == std::trunc(d) && std::fabs(d) <= cells::kWholeLimit ? CellType::Integer
                                                                                      : CellType::Real;
}

// The rows of a server result or a binary COPY, read through `Fields` (isNull, number, rowId, utf8).
template <typename Fields>
class ServerRow final : public EngineRow {
public:
    ServerRow(const FieldLayout& layout, const Fields& fields) : layout_(layout), fields_(fields) {}
    CellType type(int column) const override {
        const int f = layout_.field[column];
        if (column == 0) return CellType::Integer;
        if (!layout_.number[column]) return fields_.isNull(f) ? CellType::Null : CellType::Text;
        if (!fields_.isNull(f)) return numberType(fields_.number(f));
        return fields_.isNull(f + 1) ? CellType::Null : CellType::Text;
    }
    qint64 integer(int column) const override {
        if (column == 0) return fields_.rowId(0);
        return static_cast<qint64>(fields_.number(layout_.field[column]));
    }
    double real(int column) const override { return fields_.number(layout_.field[column]); }
    std::string_view utf8(int column) const override {
        const int f = layout_.field[column];
        return fields_.utf8(layout_.number[column] ? f + 1 : f);
    }

private:
    const FieldLayout& layout_;
    const Fields& fields_;
};

struct ResultFields {
    const PgResult& result;
    int row = 0;
    bool isNull(int f) const { return result.isNull(row, f); }
    double number(int f) const {
        const std::string_view text = result.utf8(row, f);
        double d = 0;
        if (text == "Infinity") return HUGE_VAL;
        if (text == "-Infinity") return -HUGE_VAL;
        std::from_chars(text.data(), text.data() + text.size(), d);
        return d;
    }
    qint64 rowId(int f) const {
        const std::string_view text = result.utf8(row, f);
        qint64 id = 0;
        std::from_chars(text.data(), text.data() + text.size(), id);
        return id;
    }
    std::string_view utf8(int f) const { return result.utf8(row, f); }
};

struct CopyFields {
    const PgCopyRow& row;
    bool isNull(int f) const { return row.isNull(f); }
    double number(int f) const { return row.float8(f); }
    qint64 rowId(int f) const { return row.int8(f); }
    std::string_view utf8(int f) const { return row.utf8(f); }
};

QString tableOf(const TableDef& def) {
    return quoted(def.tableName);
}

// The condition that keeps a statement on the seat's own rows of a table kept per seat ("" for any
// other table); the seat's name is the value of mark $`mark`.
QString seatCondition(const TableDef& def, size_t mark) {
    if (!keptPerSeat(def)) return {};
    return QStringLiteral(" and ") + quoted(serverSeatColumn()) + QStringLiteral("=$") +
           QString::number(mark);
}

}  // namespace

std::unique_ptr<ServerEngine> ServerEngine::open(const QString& address, const QString& seat) {
    std::unique_ptr<ServerEngine> engine(new ServerEngine(PgConnection::open(address, seat), address, seat));
    const QStringList present = serverBooksTablesPresent(engine->connection());
    QStringList missing;
    for (const TableDef& d : tableDefs())
        if (!present.contains(d.tableName)) missing << d.tableName;
    if (!missing.isEmpty())
        throw ServerError(ServerError::Kind::MissingTable,
                          QStringLiteral("%1没有账本的表：%2。请用 tarvento --server \"...\" --new-books "
                                         "建一套新账本，或用 --move-to-server 把原来的账本搬上去。")
                              .arg(describeServer(address), missing.join(QStringLiteral("、"))));
    PgConnection& connection = engine->connection();
    joinSeats(connection);
    PgTransaction tx(connection);
    prepareSeatBasket(connection, seat);
    tx.commit();
    engine->feed_ = ensureChangeFeed(engine->connection());
    if (engine->feed_) {
        engine->connection().run(QStringLiteral("delete from \"变更\" where at < now() - interval '1 day'"));
        engine->listen();
    }
    return engine;
}

// Never inside a unit of work: its writes went with the old connection, so the rest of it must fail
// and roll back rather than land on a new one.
void ServerEngine::reconnectIfLost() {
    if (connection_->usable() || inWork_) return;
    std::unique_ptr<PgConnection> fresh = PgConnection::open(address_, seat_);
    joinSeats(*fresh);
    connection_ = std::move(fresh);
    listen();
    notesMissed_ = true;
    tellConnectionNotice(QStringLiteral("已重新连接账本服务器"));
}

void ServerEngine::listen() {
    if (feed_) connection_->exec(QStringLiteral("listen ") + kChangeChannel);
}

// Notes are read again a little way back, so that one committed after a later one is not missed;
// those already applied are left out.
constexpr qint64 kNotesLookedBack = 500;

std::vector<std::pair<Table, std::vector<qint64>>> ServerEngine::takeOutsideChanges() {
    if (!feed_ || inWork_ || feedSequence_ < 0) return {};
    reconnectIfLost();
    const bool announced = connection_->takeNotifications();
    if (!announced && !notesMissed_) return {};
    notesMissed_ = false;
    std::array<std::vector<qint64>, kTableCount> ids;
    for (const OutsideChange& c :
         outsideChangesAfter(*connection_, std::max<qint64>(0, feedSequence_ - kNotesLookedBack))) {
        if (!seenNotes_.insert(c.sequence).second) continue;
        feedSequence_ = std::max(feedSequence_, c.sequence);
        ids[static_cast<size_t>(c.table)].push_back(c.rowId);
    }
    while (!seenNotes_.empty() && *seenNotes_.begin() < feedSequence_ - kNotesLookedBack)
        seenNotes_.erase(seenNotes_.begin());
    std::vector<std::pair<Table, std::vector<qint64>>> changed;
    for (int t = 0; t < kTableCount; ++t)
        if (!ids[static_cast<size_t>(t)].empty()) {
            ++outsideVersions_[static_cast<size_t>(t)];
            changed.emplace_back(static_cast<Table>(t), std::move(ids[static_cast<size_t>(t)]));
        }
    return changed;
}

void ServerEngine::selectRowsById(const TableDef& def, const std::vector<qint64>& rowIds, const RowSink& row) {
    QString list = QStringLiteral("{");
    for (size_t i = 0; i < rowIds.size(); ++i) list += (i ? QStringLiteral(",") : QString()) + QString::number(rowIds[i]);
    list += u'}';
    handRows(def,
             connection_->run(QStringLiteral("select ") + serverRowFields(def) + QStringLiteral(" from ") + tableOf(def) +
                                  QStringLiteral(" where rowid = any($1::bigint[]) order by rowid"),
                              {list}),
             row);
}

void ServerEngine::begin() {
    // Each unit of work begins on a sound connection: one that dropped since the last is made again.
    reconnectIfLost();
    connection_->exec(QStringLiteral("begin"));
    inWork_ = true;
}

void ServerEngine::commit() {
    connection_->exec(QStringLiteral("commit"));
    inWork_ = false;
}

void ServerEngine::rollback() {
    inWork_ = false;
    if (!connection_->usable() || !connection_->inTransaction()) return;  // the server rolled it back
    try {
        connection_->exec(QStringLiteral("rollback"));
    } catch (const ServerError& e) {
        // A connection that is gone has had its transaction rolled back by the server.
        if (e.kind() != ServerError::Kind::ConnectionLost) throw;
    }
}

void ServerEngine::handRows(const TableDef& def, const PgResult& result, const RowSink& row) {
    const FieldLayout layout(def);
    ResultFields fields{result};
    const ServerRow<ResultFields> current(layout, fields);
    for (fields.row = 0; fields.row < result.rowCount(); ++fields.row) row(current);
}

void ServerEngine::selectRows(const TableDef& def, const Query& query, const RowSink& row) {
    if (!inWork_) reconnectIfLost();
    const Query scoped = seatScopedQuery(def, query, seat_);
    const ServerQuery q = serverSelectSql(def, scoped);
    std::vector<QVariant> values(scoped.params.begin(), scoped.params.end());
    for (const PinyinTerm& term : q.pinyin) {
        // The column's distinct texts, matched here: the pinyin readings live in the program.
        const PgResult texts = connection_->run(QStringLiteral("select distinct ") + quoted(term.column) +
                                                QStringLiteral(" from ") + tableOf(def) +
                                                QStringLiteral(" where ") + quoted(term.column) +
                                                QStringLiteral(" is not null"));
        const QString typed = values[static_cast<size_t>(term.param)].toString();
        QStringList matching;
        for (int r = 0; r < texts.rowCount(); ++r) {
            const QString text = texts.value(r, 0).toString();
            if (pinyinKeysContain(text, typed)) matching << text;
        }
        values[static_cast<size_t>(term.param)] = serverTextArray(matching);
    }
    for (QVariant& v : values)
        if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::UnknownType &&
            v.typeId() != QMetaType::LongLong && v.typeId() != QMetaType::Int && v.typeId() != QMetaType::Double)
            v = v.toString();
    if (values.empty() && q.pinyin.empty()) {
        // Without values the rows come in bulk.
        const FieldLayout layout(def);
        connection_->copyOut(QStringLiteral("copy (") + q.sql + QStringLiteral(") to stdout (format binary)"),
                             [&](const PgCopyRow& copied) {
                                 const CopyFields fields{copied};
                                 row(ServerRow<CopyFields>(layout, fields));
                             });
        return;
    }
    handRows(def, connection_->run(q.sql, values), row);
}

qint64 ServerEngine::largestRowId(const TableDef& def) {
    if (!inWork_) reconnectIfLost();
    std::vector<QVariant> values;
    if (keptPerSeat(def)) values.push_back(seat_);
    const PgResult r =
        connection_->run(QStringLiteral("select coalesce(max(rowid), 0) from ") + tableOf(def) +
                             QStringLiteral(" where true") + seatCondition(def, 1),
                         values);
    return r.value(0, 0).toLongLong();
}

qint64 ServerEngine::insertRow(const TableDef& def, const std::vector<QVariant>& values, const RowSink& stored) {
    QString columns, marks;
    std::vector<QVariant> fields;
    for (size_t c = 0; c < def.columns.size(); ++c) {
        const ColumnDef& column = def.columns[c];
        addServerFields(column, c < values.size() ? values[c] : QVariant(), fields);
        columns += (c ? QStringLiteral(",") : QString()) + quoted(column.name);
        if (column.kind == ColumnKind::Number) columns += u',' + quoted(serverTextColumn(column.name));
    }
    if (keptPerSeat(def)) {
        columns += u',' + quoted(serverSeatColumn());
        fields.push_back(seat_);
    }
    for (size_t i = 0; i < fields.size(); ++i) marks += (i ? QStringLiteral(",$") : QStringLiteral("$")) + QString::number(i + 1);
    const PgResult r = connection_->run(QStringLiteral("insert into ") + tableOf(def) + u'(' + columns +
                                            QStringLiteral(") values(") + marks + QStringLiteral(") returning ") +
                                            serverRowFields(def),
                                        fields);
    written_ += r.rowsAffected();
    if (stored) handRows(def, r, stored);
    return r.value(0, 0).toLongLong();
}

void ServerEngine::updateRow(const TableDef& def, qint64 rowId, const ColumnValues& values, const RowSink& stored) {
    QString sets;
    std::vector<QVariant> fields;
    for (const auto& [c, v] : values) {
        const ColumnDef& column = def.columns[static_cast<size_t>(c)];
        addServerFields(column, v, fields);
        if (!sets.isEmpty()) sets += u',';
        sets += quoted(column.name) + QStringLiteral("=$") + QString::number(fields.size() - (column.kind == ColumnKind::Number ? 1 : 0));
        if (column.kind == ColumnKind::Number)
            sets += u',' + quoted(serverTextColumn(column.name)) + QStringLiteral("=$") + QString::number(fields.size());
    }
    fields.push_back(QVariant(static_cast<qlonglong>(rowId)));
    const size_t rowIdMark = fields.size();
    if (keptPerSeat(def)) fields.push_back(seat_);
    const PgResult r = connection_->run(QStringLiteral("update ") + tableOf(def) + QStringLiteral(" set ") +
                                            sets + QStringLiteral(" where rowid=$") +
                                            QString::number(rowIdMark) + seatCondition(def, rowIdMark + 1) +
                                            QStringLiteral(" returning ") + serverRowFields(def),
                                        fields);
    written_ += r.rowsAffected();
    // Another seat deleted it since this seat read it.
    if (r.rowCount() == 0) throw StoreError(kRowGoneElsewhere);
    if (stored) handRows(def, r, stored);
}

void ServerEngine::deleteRow(const TableDef& def, qint64 rowId) {
    std::vector<QVariant> values{QVariant(static_cast<qlonglong>(rowId))};
    if (keptPerSeat(def)) values.push_back(seat_);
    const PgResult r = connection_->run(QStringLiteral("delete from ") + tableOf(def) +
                                            QStringLiteral(" where rowid=$1") + seatCondition(def, 2),
                                        values);
    written_ += r.rowsAffected();
}

void ServerEngine::deleteAllRows(const TableDef& def) {
    if (feed_) connection_->exec(kQuietWritesSql);
    std::vector<QVariant> values;
    if (keptPerSeat(def)) values.push_back(seat_);
    const PgResult r = connection_->run(
        QStringLiteral("delete from ") + tableOf(def) + QStringLiteral(" where true") + seatCondition(def, 1),
        values);
    written_ += r.rowsAffected();
}

// One statement per row, so the rows are locked exactly in the caller's order (a seat waits here
// while another holds the row, then reads what that one committed).
void ServerEngine::lockRows(const TableDef& def, const std::vector<qint64>& rowIds, const RowSink& row) {
    const QString sql = QStringLiteral("select ") + serverRowFields(def) + QStringLiteral(" from ") + tableOf(def) +
                        QStringLiteral(" where rowid=$1 for update");
    for (qint64 id : rowIds) handRows(def, connection_->run(sql, {QVariant(static_cast<qlonglong>(id))}), row);
}

void ServerEngine::lockNewKey(const QString& key) {
    connection_->run(QStringLiteral("select pg_advisory_xact_lock(hashtextextended($1, 0))"), {key});
}

// Moves whenever the change feed brings other seats' rows of the table.
qint64 ServerEngine::tableVersion(Table t) {
    return outsideVersions_[static_cast<size_t>(t)];
}

void ServerEngine::loadWholeTables(Store& store, const std::vector<Table>& tables) {
    // One snapshot for every table, so the record sets show the books at one moment.
    reconnectIfLost();
    const bool own = !connection_->inTransaction();
    if (own) connection_->exec(QStringLiteral("begin transaction isolation level repeatable read, read only"));
    try {
        // The notes up to the snapshot are in the rows read; those after it come through the feed.
        if (feed_ && feedSequence_ < 0) feedSequence_ = lastChangeSequence(*connection_);
        for (Table t : tables) {
            const TableDef& def = tableDef(t);
            RowBlock rows(def.columns.size());
            const qint64 largest = largestRowId(def);
            if (largest > 0 && largest < (qint64(1) << 28)) rows.reserve(def, static_cast<size_t>(largest));
            RowReader reader(def, textPool());
            selectRows(def, Query{}, [&](const EngineRow& row) {
                rows.rowIds.push_back(row.integer(0));
                reader.append(rows, row, 1);
            });
            rows.shrinkIfSparse();
            store.recordSet(t).adoptWholeTable(std::move(rows));
        }
    } catch (...) {
        if (own) rollback();
        throw;
    }
    if (own) connection_->exec(QStringLiteral("commit"));
}

}  // namespace tarvento
