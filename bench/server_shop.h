#pragma once
// The full-size shop on the test server, for the benchmarks of books on a server: a fresh copy of the
// generated files moved (as a shop moves its books) into a database of its own, dropped again when the
// object goes. TARVENTO_TEST_SERVER names the server (scripts/test_server.sh starts one); without it
// there is none and the server's benchmarks skip.

#include <QString>
#include <QStringList>
#include <memory>

#include "store/schema.h"

namespace tarvento {
class PgConnection;
}

namespace tarvento::bench {

class ServerShop {
public:
    // `tag` tells this shop's database from others' of the same process.
    explicit ServerShop(const QString& tag);
    ~ServerShop();
    ServerShop(const ServerShop&) = delete;
    ServerShop& operator=(const ServerShop&) = delete;

    // Whether a test server is named at all.
    static bool serverNamed();

    QString address() const;  // the books' database, as a libpq connection string
    // The program folder the books were moved from: its tarvento.ini now opens them on the server.
    QString programFolder() const { return folder_; }
    QString error() const { return error_; }  // "" when the books are on the server

private:
    std::unique_ptr<PgConnection> admin() const;
    QString server_, name_, folder_, error_;
};

// The bulk read of a whole table as the program's start-up makes it: every field in row-id order, in
// binary COPY.
QString copyOutSql(const TableDef& def);

// psql running `commands` in one session, its output to `output`; false when it fails.
bool runPsql(const QString& address, const QStringList& commands, const QString& output);

}  // namespace tarvento::bench
