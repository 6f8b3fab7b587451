#pragma once
// A program folder with a backup folder, an open store, scripted prompts and a fixed date, plus
// ways to write rows and to read the seven trading files straight from disk.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include <vector>
#include <QStringList>
#include <initializer_list>
#include <ostream>
#include <utility>

#include "common/seams.h"
#include "shell/password.h"
#include "store/store.h"
#include "support/books.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace tarvento::testing {

// The rows of a query as "value|value...", read from the file with a connection of its own.
QStringList queryRows(const QString& path, const QString& sql);
// Every row of a file's table as "rowid|value|value...", read with a connection of its own.
QStringList fileRows(const QString& path, Table t);
// The rows of the seven trading files of a folder, file by file.
QStringList tradingBooks(const QString& folder);
// Every row a record set holds, in its order, as "value|value...".
QStringList recordSetRows(Table t);

class BookFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setSettingsFolder(program.folder());
        ASSERT_TRUE(QDir(program.folder()).mkdir("beifen"));
        program.openStore();
        setNow(QDateTime(QDate(2026, 10, 1), QTime(9, 30)));
    }
    void TearDown() override {
        program.closeStore();
        setNow(QDateTime());
    }
    // The folder of the live trading files; on the server, a snapshot of its books written as those
    // files, so that what a test reads of "the files" is what the server holds.
    QString dataFolder() const;
    QString backupFolder(const QString& name) const { return program.folder() + "/beifen/" + name; }

    TempProgram program;
    ScriptedPrompts prompts;

private:
    mutable std::unique_ptr<QTemporaryDir> snapshots_;
};

}  // namespace tarvento::testing
