/*
 * Creates the SQLite data files, one per table definition, in the program folder's data subfolder.
 * createDataFiles checks every target path first and stops if any exists, then makes the folder
 * and each file through makeFile, which opens the file, creates the table and its indexes, and for
 * the basket fills its fixed rows with free markers. Neither entry point overwrites an existing
 * file, and each failure leaves its text in *error, which may be null.
 */
#include "store/datafiles.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>

#include "store/schema.h"
#include "store/statement.h"

namespace tarvento {
namespace {

QString createTableSql(const TableDef& d) {
    // For a number column "a" and a text column "b" this gives create table "t"("a" numeric,"b"
    // text), with names as quoted() renders them.
    QString sql = QStringLiteral("create table ") + quoted(d.tableName) + u'(';
    for (size_t i = 0; i < d.columns.size(); ++i) {
        if (i) sql += u',';
        // Numeric affinity keeps numbers sorting as numbers; dates are yyyy-mm-dd texts.
        sql +=
            quoted(d.columns[i].name) +
            (d.columns[i].kind == ColumnKind::Number ? QStringLiteral(" numeric") : QStringLiteral(" text"));
    }
    return sql + u')';
}

bool makeFile(const QString& path, const TableDef& d, QString* error) {
    sqlite3* db = nullptr;
    const QByteArray p = path.toUtf8();
    // SQLITE_OPEN_CREATE makes a missing file; on failure sqlite3_open_v2 may still hand back a
    // handle, so db is checked for an error text and then closed, and sqlite3_close_v2 accepts
    // null.
    if (sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        *error = (db ? sqliteError(db) : QStringLiteral("cannot create")) + QStringLiteral(": ") + path;
        sqlite3_close_v2(db);
        return false;
    }
    try {
        // Statement failures surface as StoreError and are caught below, where the handle is
        // closed and the text returned.
        Statement(db, createTableSql(d)).step();
        for (const IndexDef& index : indexDefs())
            if (index.table == d.id) Statement(db, createIndexSql(index, false)).step();
        if (d.id == Table::Lanzi) {
            QString marks;
            for (size_t i = 0; i < d.columns.size(); ++i)
                marks += i ? QStringLiteral(",?") : QStringLiteral("?");
            // The basket gets kBasketRows rows at once, each column holding kFreeBasketValue or
            // kFreeBasketText by its kind, so every slot exists before use.
            for (int row = 0; row < kBasketRows; ++row) {
                Statement ins(db, QStringLiteral("insert into ") + quoted(d.tableName) +
                                      QStringLiteral(" values(") + marks + u')');
                for (size_t i = 0; i < d.columns.size(); ++i)
                    ins.bind(static_cast<int>(i) + 1, d.columns[i].kind == ColumnKind::Number
                                                          ? QVariant(kFreeBasketValue)
                                                          : QVariant(kFreeBasketText));
                ins.step();
            }
        }
    } catch (const StoreError& e) {
        *error = e.text();
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_close_v2(db);
    return true;
}

}  // namespace

bool createDataFile(const QString& path, Table t, QString* error) {
    // dummy lets makeFile write *error without a check when the caller passed null.
    QString dummy;
    if (!error) error = &dummy;
    if (QFileInfo::exists(path)) {
        *error = QStringLiteral("refusing to overwrite an existing data file: ") + path;
        return false;
    }
    return makeFile(path, tableDef(t), error);
}

bool createDataFiles(const QString& programFolder, QString* error) {
    QString dummy;
    if (!error) error = &dummy;
    QDir dir(programFolder);
    const QString data = dir.filePath(QStringLiteral("data"));
    // All paths are checked before anything is made, so if one file exists no new file is made at
    // all.
    for (const TableDef& d : tableDefs()) {
        const QString path = QDir(data).filePath(d.fileName);
        if (QFileInfo::exists(path)) {
            *error = QStringLiteral("refusing to overwrite an existing data file: ") + path;
            return false;
        }
    }
    // mkpath also succeeds when the folder already exists, and makes the program folder too when
    // it is missing.
    if (!QDir().mkpath(data)) {
        *error = QStringLiteral("cannot create the folder ") + data;
        return false;
    }
    // A failure stops at that table; files already made for the earlier tables remain.
    for (const TableDef& d : tableDefs())
        if (!makeFile(QDir(data).filePath(d.fileName), d, error)) return false;
    return true;
}

}  // namespace tarvento
