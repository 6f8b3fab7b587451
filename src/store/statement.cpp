/*
 * Wraps SQLite statements for the store. Statement either prepares its own statement and finalizes
 * it when destroyed, or borrows one from StatementCache, which prepares each SQL text once and
 * owns it until clear; a borrowed one is only reset and has its bindings cleared. Values are bound
 * and read as QVariant, while StatementRow reads the current row in place for the engine
 * interface. Each failure raises StoreError with the handle's message.
 */
#include "store/statement.h"

#include <QDir>
#include <QUrl>

namespace tarvento {

QString sqliteError(sqlite3* db) {
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Everything except '/' is percent-encoded, so spaces, '?' or '#' in a path cannot break the URI:
// "/home/a b/x.db" with mode "rw" gives file:/home/a%20b/x.db?mode=rw.
QString sqliteFileUri(const QString& path, const char* mode) {
    return QStringLiteral("file:") +
           QString::fromLatin1(QUrl::toPercentEncoding(QDir::fromNativeSeparators(path), "/")) +
           QStringLiteral("?mode=") + QString::fromLatin1(mode);
}

// Inner double quotes are doubled, so a"b becomes "a""b".
QString quoted(const QString& identifier) {
    QString s = identifier;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

Statement::Statement(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt_, nullptr) != SQLITE_OK)
        throw StoreError(sqliteError(db) + QStringLiteral(" [") + sql + u']');
}

// kept_ marks a borrowed statement, which the destructor must not finalize because the cache owns
// it.
Statement::Statement(sqlite3* db, StatementCache& cache, const QString& sql)
    : db_(db), stmt_(cache.take(db, sql)), kept_(true) {}

Statement::~Statement() {
    if (!kept_) {
        sqlite3_finalize(stmt_);
        return;
    }
    // Resetting and clearing the bindings leaves the kept statement ready for the next borrower,
    // with no value left over from this one.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

StatementCache::~StatementCache() {
    clear();
}

sqlite3_stmt* StatementCache::take(sqlite3* db, const QString& sql) {
    // A missing key gives a null pointer, so a null result means the text has not been prepared
    // yet.
    if (sqlite3_stmt* kept = kept_.value(sql)) return kept;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // The persistent flag tells SQLite that the statement will live long and be reused. On failure
    // nothing is kept in the cache.
    if (sqlite3_prepare_v3(db, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                           &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw StoreError(sqliteError(db) + QStringLiteral(" [") + sql + u']');
    }
    kept_.insert(sql, stmt);
    return stmt;
}

void StatementCache::clear() {
    for (sqlite3_stmt* stmt : std::as_const(kept_)) sqlite3_finalize(stmt);
    kept_.clear();
}

// An invalid QVariant binds NULL; the integer types and bool bind as int64; double and float bind
// as double. Every other type, including ULongLong and dates, binds as its toString text.
// SQLITE_TRANSIENT makes SQLite copy the text, because utf8 goes away at the end of the block.
void Statement::bind(int index, const QVariant& value) {
    int rc = SQLITE_OK;
    switch (value.typeId()) {
        case QMetaType::UnknownType:
            rc = sqlite3_bind_null(stmt_, index);
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index, value.toDouble());
            break;
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, index, utf8.constData(), static_cast<int>(utf8.size()),
                                   SQLITE_TRANSIENT);
        }
    }
    if (rc != SQLITE_OK) throw StoreError(sqliteError(db_));
}

// Any result other than a row or done, such as busy after the timeout or a constraint, throws.
// Resetting the statement is left to its destructor.
bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StoreError(sqliteError(db_));
}

CellType StatementRow::type(int column) const {
    switch (sqlite3_column_type(stmt_, first_ + column)) {
        case SQLITE_INTEGER:
            return CellType::Integer;
        case SQLITE_FLOAT:
            return CellType::Real;
        case SQLITE_NULL:
            return CellType::Null;
        default:
            return CellType::Text;  // a blob reads as its bytes, as the files' text would
    }
}

// A NULL column gives a null pointer and an empty view. Otherwise the view points into SQLite's
// buffer and is good only until the statement steps, resets or converts that column. The bytes are
// read after the text, as SQLite asks.
std::string_view StatementRow::utf8(int column) const {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, first_ + column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, first_ + column)))
                : std::string_view();
}

// Unlike StatementRow there is no column offset here. Text and blobs both come back as a QString
// decoded from UTF-8.
QVariant Statement::column(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, index)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt_, index));
        case SQLITE_NULL:
            return QVariant();
        default: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
            return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt_, index)));
        }
    }
}

}  // namespace tarvento
