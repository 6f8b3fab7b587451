#pragma once
// A program folder of a test's own: fresh data files in a temporary folder, and the store over them.

#include <QTemporaryDir>
#include <memory>

#include "store/store.h"

namespace tarvento::testing {

class TempProgram {
public:
    TempProgram();  // lays out data/ with fresh files (no store opened yet)
    QString folder() const { return dir_.path(); }
    QString dataFile(const QString& name) const { return dir_.path() + "/data/" + name; }

    // Opens a store over the folder and installs it as the program's store (tarvento::store()).
    Store& openStore();
    void closeStore();

private:
    QTemporaryDir dir_;
};

}  // namespace tarvento::testing
