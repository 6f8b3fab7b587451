/*
 * The constructor lays out data files in a temporary folder. When the run is on the server, it
 * also creates a database, makes fresh books in it and writes its address into the folder.
 * openStore installs a store over the folder as the program-wide one. The destructor releases that
 * store before the TestDatabase member is destroyed, which drops its database.
 */
#include "support/temp_program.h"

#include <gtest/gtest.h>

#include "store/datafiles.h"
#include "store/server_books.h"
#include "store/server_settings.h"
#include "support/test_server.h"

namespace tarvento::testing {

bool testsOnServer() {
    return qEnvironmentVariable("TARVENTO_TEST_ENGINE") == QLatin1String("server");
}

TempProgram::TempProgram() {
    QString error;
    // Data files are made even for server runs; ADD_FAILURE records a problem without stopping
    // construction.
    if (!createDataFiles(dir_.path(), &error)) ADD_FAILURE() << error.toStdString();
    if (!testsOnServer()) return;
    if (!TestDatabase::available()) {
        ADD_FAILURE() << "TARVENTO_TEST_ENGINE=server needs the test server (TARVENTO_TEST_SERVER)";
        return;
    }
    database_ = std::make_unique<TestDatabase>();
    if (const QString why = newServerBooks(database_->address(), QStringLiteral("test")); !why.isEmpty())
        ADD_FAILURE() << why.toStdString();
    if (const QString why = writeServerAddress(dir_.path(), database_->address()); !why.isEmpty())
        ADD_FAILURE() << why.toStdString();
}

TempProgram::~TempProgram() {
    // The store's connection goes before its database is dropped.
    if (database_ && hasStore() && store().programFolder() == dir_.path()) setStore(nullptr);
}

Store& TempProgram::openStore() {
    setStore(Store::open(dir_.path()));
    return store();
}

void TempProgram::closeStore() { setStore(nullptr); }

}  // namespace tarvento::testing
