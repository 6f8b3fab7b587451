#pragma once
// Failures of the books' server, told in words the shop owner can act on. libpq and the server speak
// English (and the server may speak another language): the kind is decided from what libpq reports
// (the SQLSTATE of a failed statement, the connection's state), and the server's own words follow
// the Chinese text in brackets for whoever mends the set-up.

#include <QString>

#include "store/store_error.h"

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace tarvento {

class ServerError : public StoreError {
public:
    enum class Kind {
        Unreachable,     // no server answers at the address
        Refused,         // wrong password, no password, unknown user, not allowed from this PC
        NoDatabase,      // the server answers but has no such database
        MissingTable,    // a table of the books is not in the database
        ConnectionLost,  // the server went away during an operation (it rolls the operation back)
        Conflict,        // another seat's unit of work got in the way (a deadlock or a serialization
                         // failure): the server rolled this one back, and running it again may succeed
        Other,
    };
    ServerError(Kind kind, const QString& text) : StoreError(text), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// A connection that could not be made. `serverMessage` is libpq's message; `needsPassword` what
// PQconnectionNeedsPassword() said; `where` names the server and database for the text.
ServerError connectionFailure(const QString& serverMessage, bool needsPassword, const QString& where);

// A statement that failed on `conn` (`result` may be null when libpq made none).
ServerError statementFailure(PGconn* conn, const PGresult* result, const QString& what);

// "服务器 shop-server 上的数据库 tarvento" for an address (no password is ever in it).
QString describeServer(const QString& address);

}  // namespace tarvento
