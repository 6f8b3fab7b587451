#pragma once
// One connection to the books' PostgreSQL server through libpq: commands, prepared statements with
// bound values, transactions and the bulk reads and writes of whole tables (binary COPY).
//
// The connection asks for TLS when the server offers it (sslmode=prefer) unless the address says
// otherwise, names itself after the seat (application_name, so the server's activity view shows
// which counter holds a lock) and gives up on an unreachable server after ten seconds unless the
// address sets connect_timeout. Every failure is a ServerError whose text is for the shop owner.

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "store/pg_copy.h"
#include "store/pg_error.h"

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace tarvento {

// The rows of one statement. Values come back as QVariant: NULL as an invalid QVariant, whole
// numbers as qint64, double precision as double (exactly the stored bits), everything else as text.
class PgResult {
public:
    explicit PgResult(PGresult* result) : result_(result) {}
    ~PgResult();
    PgResult(PgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    PgResult& operator=(PgResult&&) = delete;

    int rowCount() const;
    int columnCount() const;
    bool isNull(int row, int column) const;
    QVariant value(int row, int column) const;
    // A field's text as the server sent it (valid while the result lives).
    std::string_view utf8(int row, int column) const;
    qint64 rowsAffected() const;  // of an insert, update or delete

private:
    PGresult* result_;
};

class PgConnection {
public:
    // Connects to `address` (a libpq connection string) as `seat`. Throws ServerError.
    static std::unique_ptr<PgConnection> open(const QString& address, const QString& seat);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // A command without values (begin, commit, a table's layout). Never carries outside text.
    void exec(const QString& sql);
    // A statement with its values bound as $1, $2, ... Prepared on its first run on this connection
    // and kept: a statement run for every row is parsed and planned once.
    PgResult run(const QString& sql, const std::vector<QVariant>& values = {});

    // Bulk read: `copySql` is "copy (...) to stdout (format binary)"; `row` is called for each row.
    void copyOut(const QString& copySql, const std::function<void(const PgCopyRow&)>& row);
    // Bulk write: `copySql` is "copy table(columns) from stdin (format binary)"; `rows` fills the
    // writer, which sends as it goes.
    void copyIn(const QString& copySql, const std::function<void(PgCopyWriter&)>& rows);

    bool inTransaction() const;
    // Whether a NOTIFY of a channel this connection LISTENs to has come since the last call (reads
    // what the server has sent without waiting; the notifications are used up).
    bool takeNotifications();
    // False once the connection has gone (the server went away or closed it).
    bool usable() const;
    PGconn* raw() const { return conn_; }

private:
    explicit PgConnection(PGconn* conn) : conn_(conn) {}
    [[noreturn]] void fail(const PGresult* result, const QString& what) const;
    void check(PGresult* result, int expectedStatus, const QString& what) const;
    void sendCopyData(const QByteArray& data);

    PGconn* conn_;
    std::vector<QString> prepared_;  // statement i is named "s<i>"
};

// The seat's name as the server's activity view shows it (application_name): the server keeps
// printable ASCII only, so other characters are percent-encoded ("柜台一" is "%E6%9F%9C...").
QByteArray applicationNameOf(const QString& seat);
// The seat's name back from what the activity view shows.
QString seatOfApplicationName(const QString& applicationName);

// One unit of work on the server: begun here, committed by commit(), rolled back by the destructor
// when it was not (also when the connection has gone, where the server has rolled back itself).
class PgTransaction {
public:
    explicit PgTransaction(PgConnection& connection);
    ~PgTransaction();
    PgTransaction(const PgTransaction&) = delete;
    PgTransaction& operator=(const PgTransaction&) = delete;
    void commit();

private:
    PgConnection& connection_;
    bool done_ = false;
};

}  // namespace tarvento
