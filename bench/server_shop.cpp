/*
 * Builds a throwaway database on the server named by TARVENTO_TEST_SERVER, fills it by moving a
 * fresh copy of the generated books into it, and drops it when the ServerShop is destroyed.
 * Construction never throws: each failure ends up as text in error_. The two free helpers give the
 * benchmarks the SQL for a binary COPY of a whole table and a way to run psql against a shop's
 * address.
 */
#include "server_shop.h"

#include <QCoreApplication>
#include <QProcess>

#include "admin/move_to_server.h"
#include "generator.h"
#include "store/pg_connection.h"
#include "store/server_sql.h"
#include "store/statement.h"

namespace tarvento::bench {

bool ServerShop::serverNamed() {
    return !qEnvironmentVariableIsEmpty("TARVENTO_TEST_SERVER");
}

ServerShop::ServerShop(const QString& tag)
    : server_(qEnvironmentVariable("TARVENTO_TEST_SERVER")),
      name_(QStringLiteral("tarvento_bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(tag)) {
    if (!serverNamed()) {
        error_ = QStringLiteral("no server (TARVENTO_TEST_SERVER)");
        return;
    }
    try {
        // The database is created over the admin connection to "postgres", since the new one
        // cannot be reached before it exists; template0 lets UTF8 be chosen whatever template1's
        // encoding is.
        admin()->exec(QStringLiteral("create database ") + quoted(name_) +
                      QStringLiteral(" encoding 'UTF8' template template0"));
        folder_ = largeProgramCopy();
        // An empty error from the move means the books are on the server.
        error_ = moveBooksToServer(folder_, address(), QStringLiteral("bench")).error;
    } catch (const StoreError& e) {
        error_ = e.text();
    }
}

ServerShop::~ServerShop() {
    if (!serverNamed()) return;
    try {
        // "if exists" keeps the drop harmless when creation failed; "with (force)" ends sessions
        // still connected, and errors are swallowed so the destructor never throws.
        admin()->exec(QStringLiteral("drop database if exists ") + quoted(name_) +
                      QStringLiteral(" with (force)"));
    } catch (const StoreError&) {
    }
}

QString ServerShop::address() const {
    // server_ holds libpq keyword=value pairs, so one more pair picks the database.
    return server_ + QStringLiteral(" dbname=") + name_;
}

std::unique_ptr<PgConnection> ServerShop::admin() const {
    return PgConnection::open(server_ + QStringLiteral(" dbname=postgres"), QStringLiteral("bench"));
}

QString copyOutSql(const TableDef& def) {
    return QStringLiteral("copy (select ") + serverRowFields(def) + QStringLiteral(" from ") +
           quoted(def.tableName) + QStringLiteral(" order by rowid) to stdout (format binary)");
}

bool runPsql(const QString& address, const QStringList& commands, const QString& output) {
    // -X skips any psqlrc; ON_ERROR_STOP makes a failing command end psql with a non-zero exit
    // code.
    QStringList args{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                     QStringLiteral("ON_ERROR_STOP=1"), address};
    for (const QString& c : commands) args << QStringLiteral("-c") << c;
    QProcess psql;
    psql.setStandardOutputFile(output);
    psql.start(QStringLiteral("psql"), args);
    // Waits without a time limit; true only for a normal exit with code 0.
    return psql.waitForFinished(-1) && psql.exitStatus() == QProcess::NormalExit && psql.exitCode() == 0;
}

}  // namespace tarvento::bench
