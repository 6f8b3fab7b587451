#include "support/temp_program.h"

#include <gtest/gtest.h>

#include "store/datafiles.h"

namespace tarvento::testing {

TempProgram::TempProgram() {
    QString error;
    if (!createDataFiles(dir_.path(), &error)) ADD_FAILURE() << error.toStdString();
}

Store& TempProgram::openStore() {
    setStore(Store::open(dir_.path()));
    return store();
}

void TempProgram::closeStore() { setStore(nullptr); }

}  // namespace tarvento::testing
