/*
 * Lays out and reads the server-side change log. changeFeedLayoutSql gives the note table, its
 * kind column, a trigger function that records and announces each row write unless the session is
 * quiet, and one trigger per followed table; ensureChangeFeed runs them in its own transaction
 * when its counts show the layout incomplete. A seat takes lastChangeSequence as its start and
 * later asks outsideChangesAfter for the notes past it.
 */
#include "store/change_feed.h"

#include "store/pg_connection.h"
#include "store/statement.h"

namespace tarvento {

namespace {

const QString kNotes = QStringLiteral("\"变更\"");

// The tables whose rows the other seats follow: every table of the books but the basket.
bool followed(const TableDef& d) {
    // ensureChangeFeed counts triggers with this same test, so adding a table changes the expected
    // count as well.
    return d.id != Table::Lanzi;
}

}  // namespace

QStringList changeFeedLayoutSql() {
    // The table comes before the column, and the column before the function that inserts kind; a
    // delete is recorded from old.rowid, since there is no new row, and current_setting with
    // missing_ok gives null, not 'on', when the session never set the flag.
    QStringList sql{
        QStringLiteral("create table if not exists ") + kNotes +
            QStringLiteral("(seq bigint generated always as identity primary key, tbl text not null, "
                           "row_id bigint not null, pid integer not null default pg_backend_pid(), "
                           "at timestamptz not null default now())"),
        // Books whose feed was laid out before the kind of each write was noted.
        QStringLiteral("alter table ") + kNotes + QStringLiteral(" add column if not exists kind text"),
        // One announcement per transaction and table: NOTIFY folds identical payloads of a transaction.
        QStringLiteral(
            "create or replace function tarvento_note_change() returns trigger language plpgsql as $$ "
            "begin "
            // A restore or a clear-all (made while every other seat is away) writes whole tables quietly.
            "if current_setting('tarvento.quiet', true) = 'on' then return null; end if; "
            "if tg_op = 'DELETE' then insert into \"变更\"(tbl, row_id, kind) values (tg_table_name, old.rowid, 'delete'); "
            "else insert into \"变更\"(tbl, row_id, kind) values (tg_table_name, new.rowid, lower(tg_op)); end if; "
            "perform pg_notify('") +
            kChangeChannel + QStringLiteral("', tg_table_name); return null; end $$")};
    // Every followed table gets a trigger of the same name, tarvento_change, which is the name
    // ensureChangeFeed counts.
    for (const TableDef& d : tableDefs())
        if (followed(d))
            sql << QStringLiteral("create or replace trigger tarvento_change after insert or update or delete on ") +
                       quoted(d.tableName) + QStringLiteral(" for each row execute function tarvento_note_change()");
    return sql;
}

void layOutChangeFeed(PgConnection& connection) {
    for (const QString& statement : changeFeedLayoutSql()) connection.exec(statement);
}

bool ensureChangeFeed(PgConnection& connection) {
    // Counts user triggers named tarvento_change anywhere in the database, and whether the note
    // table in the current schema has its kind column.
    const PgResult present = connection.run(QStringLiteral(
        "select (select count(*) from pg_catalog.pg_trigger where tgname = 'tarvento_change' and not tgisinternal), "
        "(select count(*) from information_schema.columns where table_schema = current_schema() "
        "and table_name = '变更' and column_name = 'kind')"));
    int expected = 0;
    for (const TableDef& d : tableDefs()) expected += followed(d) ? 1 : 0;
    // With, say, eight followed tables, eight or more triggers and the kind column mean nothing is
    // written; seven, or a missing column, lays the whole feed out again, which each statement
    // allows by replacing or skipping.
    if (present.value(0, 0).toLongLong() >= expected && present.value(0, 1).toLongLong() == 1) return true;
    try {
        PgTransaction tx(connection);
        layOutChangeFeed(connection);
        tx.commit();
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

std::vector<OutsideChange> outsideChangesAfter(PgConnection& connection, qint64 afterSequence) {
    // Leaves out this connection's own writes, since the trigger stores the writing session's pid
    // by default.
    const PgResult r = connection.run(QStringLiteral("select seq, tbl, row_id from ") + kNotes +
                                          QStringLiteral(" where seq > $1 and pid <> pg_backend_pid() order by seq"),
                                      {QVariant(static_cast<qlonglong>(afterSequence))});
    std::vector<OutsideChange> changes;
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString table = r.value(i, 1).toString();
        // A note whose table name matches no TableDef yields no change.
        for (const TableDef& d : tableDefs())
            if (d.tableName == table)
                changes.push_back({r.value(i, 0).toLongLong(), d.id, r.value(i, 2).toLongLong()});
    }
    return changes;
}

qint64 lastChangeSequence(PgConnection& connection) {
    // coalesce makes an empty note table give 0, so a seat asks for every note after 0.
    return connection.run(QStringLiteral("select coalesce(max(seq), 0) from ") + kNotes).value(0, 0).toLongLong();
}

}  // namespace tarvento
