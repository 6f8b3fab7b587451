/*
 * Each TestDatabase creates a uniquely named database on the server given by TARVENTO_TEST_SERVER,
 * working through a connection to the server's postgres database, and drops it with force on
 * destruction. The name joins the process id with a counter shared by all instances, for example
 * tarvento_test_4312_2, so parallel suites and several databases in one run do not clash.
 */
#include "support/test_server.h"

#include <QCoreApplication>
#include <atomic>

#include "store/statement.h"

namespace tarvento::testing {

bool TestDatabase::available() {
    return !serverAddress().isEmpty();
}

QString TestDatabase::serverAddress() {
    return qEnvironmentVariable("TARVENTO_TEST_SERVER");
}

std::unique_ptr<PgConnection> TestDatabase::serverConnection() {
    return PgConnection::open(serverAddress() + QStringLiteral(" dbname=postgres"), QStringLiteral("test"));
}

TestDatabase::TestDatabase() {
    static std::atomic<int> made{0};
    name_ = QStringLiteral("tarvento_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    // A database name cannot be a bound value; this one is made here of digits and letters only.
    serverConnection()->exec(QStringLiteral("create database ") + quoted(name_) +
                             QStringLiteral(" encoding 'UTF8' template template0"));
}

TestDatabase::~TestDatabase() {
    // The test's own connection is closed before the drop, and a StoreError from the drop is
    // swallowed so the destructor does not throw.
    connection_.reset();
    try {
        serverConnection()->exec(QStringLiteral("drop database if exists ") + quoted(name_) +
                                 QStringLiteral(" with (force)"));
    } catch (const StoreError&) {
    }
}

QString TestDatabase::address() const {
    return serverAddress() + QStringLiteral(" dbname=") + name_;
}

PgConnection& TestDatabase::connection() {
    // Opened on first use and kept until the database is destroyed.
    if (!connection_) connection_ = PgConnection::open(address(), QStringLiteral("test"));
    return *connection_;
}

}  // namespace tarvento::testing
