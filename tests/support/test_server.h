#pragma once
// A database of a test's own on the throwaway PostgreSQL server that the test command starts
// (scripts/test.sh exports its connection string, without a database name, as TARVENTO_TEST_SERVER).
// Run by hand without that server, the tests that need one skip.

#include <QString>
#include <memory>

#include "store/pg_connection.h"

namespace tarvento::testing {

class TestDatabase {
public:
    TestDatabase();   // a fresh, empty UTF-8 database
    ~TestDatabase();  // dropped, even while connections to it remain
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    QString name() const { return name_; }
    QString address() const;  // the connection string of this database
    // A connection of the test's own to the database (to look at what the program left there).
    PgConnection& connection();
    // A connection to the server's own database, to create, drop or cut off others.
    static std::unique_ptr<PgConnection> serverConnection();

    static bool available();  // the test command's server is there
    static QString serverAddress();

private:
    QString name_;
    std::unique_ptr<PgConnection> connection_;
};

}  // namespace tarvento::testing

// At the top of a test that needs the server.
#define TARVENTO_NEEDS_SERVER()                          \
    if (!::tarvento::testing::TestDatabase::available()) \
    GTEST_SKIP() << "no test server: scripts/test.sh starts one and sets TARVENTO_TEST_SERVER"
