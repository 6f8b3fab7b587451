#pragma once
// A program folder of a test's own: fresh books in a temporary folder, and the store over them.
//
// The suites run on either engine through one parameter: with TARVENTO_TEST_ENGINE=server (CTest's
// "_server" runs of a suite) the folder's books are fresh books in a database of its own on the test
// server (TARVENTO_TEST_SERVER), named in the folder's tarvento.ini; otherwise they are data/'s files.

#include <QTemporaryDir>
#include <memory>

#include "store/store.h"

namespace tarvento::testing {

class TestDatabase;

// Whether this run of the suite keeps the books on the test server.
bool testsOnServer();

class TempProgram {
public:
    TempProgram();  // lays out fresh books (no store opened yet)
    ~TempProgram();
    QString folder() const { return dir_.path(); }
    QString dataFile(const QString& name) const { return dir_.path() + "/data/" + name; }
    // The books' database when they are on the server, else nullptr.
    TestDatabase* database() const { return database_.get(); }

    // Opens a store over the folder and installs it as the program's store (tarvento::store()).
    Store& openStore();
    void closeStore();

private:
    QTemporaryDir dir_;
    std::unique_ptr<TestDatabase> database_;
};

}  // namespace tarvento::testing

// For a test of what only the files do (their bytes, their handle, their locks): skipped on the server.
#define TARVENTO_FILES_ONLY()                  \
    if (::tarvento::testing::testsOnServer()) \
    GTEST_SKIP() << "a test of the data files"
