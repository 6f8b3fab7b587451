#include "store/pg_connection.h"

#include <libpq-fe.h>

#include <QLocale>
#include <QUrl>

namespace tarvento {

namespace {

// Type ids of the server's built-in types (pg_type.dat); they never change.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kFloat4 = 700, kFloat8 = 701;

// A double as the shortest text that reads back as the very same double.
QByteArray exactText(double value) {
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

QByteArray applicationNameOf(const QString& seat) {
    // The server keeps printable ASCII only (anything else turns into '?') and at most 63 bytes; a
    // long name loses whole characters from its end.
    const QByteArray printable = " !\"#$&'()*+,-./:;<=>?@[\\]^_`{|}~";
    QString kept = seat;
    QByteArray name;
    while ((name = QUrl::toPercentEncoding(kept, printable)).size() > 63) kept.chop(1);
    return name;
}

QString seatOfApplicationName(const QString& applicationName) {
    return QUrl::fromPercentEncoding(applicationName.toLatin1());
}

namespace {

struct BoundValues {
    std::vector<QByteArray> texts;
    std::vector<const char*> pointers;
    std::vector<Oid> types;

    explicit BoundValues(const std::vector<QVariant>& values) {
        texts.reserve(values.size());
        for (const QVariant& v : values) {
            Oid type = 0;  // the server decides from the statement
            if (v.isNull()) {
                texts.emplace_back();
            } else {
                switch (v.typeId()) {
                    case QMetaType::Double:
                    case QMetaType::Float:
                        texts.push_back(exactText(v.toDouble()));
                        type = kFloat8;
                        break;
                    case QMetaType::Int:
                    case QMetaType::LongLong:
                    case QMetaType::UInt:
                    case QMetaType::Long:
                        texts.push_back(QByteArray::number(v.toLongLong()));
                        type = kInt8;
                        break;
                    case QMetaType::Bool:
                        texts.push_back(v.toBool() ? "true" : "false");
                        type = kBool;
                        break;
                    default:
                        texts.push_back(v.toString().toUtf8());
                        type = kText;
                }
            }
            types.push_back(type);
        }
        for (size_t i = 0; i < values.size(); ++i)
            pointers.push_back(values[i].isNull() ? nullptr : texts[i].constData());
    }
};

}  // namespace

PgResult::~PgResult() {
    PQclear(result_);
}

int PgResult::rowCount() const {
    return PQntuples(result_);
}

int PgResult::columnCount() const {
    return PQnfields(result_);
}

bool PgResult::isNull(int row, int column) const {
    return PQgetisnull(result_, row, column);
}

QVariant PgResult::value(int row, int column) const {
    if (PQgetisnull(result_, row, column)) return {};
    const char* text = PQgetvalue(result_, row, column);
    switch (PQftype(result_, column)) {
        case kInt2:
        case kInt4:
        case kInt8:
            return QByteArray(text).toLongLong();
        case kFloat4:
        case kFloat8:
            return QByteArray(text).toDouble();  // the server writes the shortest exact text
        case kBool:
            return text[0] == 't';
        default:
            return QString::fromUtf8(text);
    }
}

std::string_view PgResult::utf8(int row, int column) const {
    return std::string_view(PQgetvalue(result_, row, column),
                            static_cast<size_t>(PQgetlength(result_, row, column)));
}

qint64 PgResult::rowsAffected() const {
    return QByteArray(PQcmdTuples(result_)).toLongLong();
}

std::unique_ptr<PgConnection> PgConnection::open(const QString& address, const QString& seat) {
    const QByteArray addressUtf8 = address.toUtf8();
    const QByteArray seatName = applicationNameOf(seat);
    // The defaults come before the address, which libpq reads as a whole connection string and which
    // overrides them; the seat's name comes after it.
    const char* keywords[] = {"sslmode", "connect_timeout",  "client_encoding",
                              "dbname",  "application_name", nullptr};
    const char* values[] = {"prefer", "10", "UTF8", addressUtf8.constData(), seatName.constData(), nullptr};
    PGconn* conn = PQconnectdbParams(keywords, values, /*expand_dbname=*/1);
    if (!conn) throw ServerError(ServerError::Kind::Other, QStringLiteral("内存不足，连接不了账本服务器。"));
    if (PQstatus(conn) != CONNECTION_OK) {
        const ServerError error = connectionFailure(QString::fromUtf8(PQerrorMessage(conn)),
                                                    PQconnectionNeedsPassword(conn), describeServer(address));
        PQfinish(conn);
        throw error;
    }
    // The encoding the address may have asked for is overridden: the program speaks UTF-8.
    PQsetClientEncoding(conn, "UTF8");
    std::unique_ptr<PgConnection> connection(new PgConnection(conn));
    // Doubles come back as the shortest text that reads back as the same bits, whatever the address
    // or the server's settings ask for.
    connection->exec(QStringLiteral("set extra_float_digits = 3"));
    return connection;
}

PgConnection::~PgConnection() {
    PQfinish(conn_);
}

void PgConnection::fail(const PGresult* result, const QString& what) const {
    throw statementFailure(conn_, result, what);
}

void PgConnection::check(PGresult* result, int expectedStatus, const QString& what) const {
    if (result && PQresultStatus(result) == expectedStatus) return;
    const ServerError error = statementFailure(conn_, result, what);
    PQclear(result);
    throw error;
}

void PgConnection::exec(const QString& sql) {
    PGresult* result = PQexec(conn_, sql.toUtf8().constData());
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) check(result, PGRES_COMMAND_OK, sql);
    PQclear(result);
}

PgResult PgConnection::run(const QString& sql, const std::vector<QVariant>& values) {
    const BoundValues bound(values);
    size_t index = 0;
    while (index < prepared_.size() && prepared_[index] != sql) ++index;
    const QByteArray name = "s" + QByteArray::number(qulonglong(index));
    if (index == prepared_.size()) {
        check(PQprepare(conn_, name.constData(), sql.toUtf8().constData(), static_cast<int>(values.size()),
                        bound.types.data()),
              PGRES_COMMAND_OK, sql);
        prepared_.push_back(sql);
    }
    PGresult* result = PQexecPrepared(conn_, name.constData(), static_cast<int>(values.size()),
                                      bound.pointers.data(), nullptr, nullptr, 0);
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) check(result, PGRES_TUPLES_OK, sql);
    return PgResult(result);
}

void PgConnection::copyOut(const QString& copySql, const std::function<void(const PgCopyRow&)>& row) {
    check(PQexec(conn_, copySql.toUtf8().constData()), PGRES_COPY_OUT, copySql);
    PgCopyRow current;
    bool first = true;
    bool more = true;
    for (;;) {
        char* buffer = nullptr;
        const int size = PQgetCopyData(conn_, &buffer, 0);
        if (size == -1) break;  // done; the result below tells how it ended
        if (size < 0) fail(nullptr, copySql);
        try {
            if (more) {
                more = current.parse(buffer, size, first);
                if (more) row(current);
            }
        } catch (...) {
            PQfreemem(buffer);
            // The rest of the stream is read and dropped so the connection stays usable.
            while (PQgetCopyData(conn_, &buffer, 0) >= 0) PQfreemem(buffer);
            while (PGresult* r = PQgetResult(conn_)) PQclear(r);
            throw;
        }
        first = false;
        PQfreemem(buffer);
    }
    PGresult* result = PQgetResult(conn_);
    check(result, PGRES_COMMAND_OK, copySql);
    PQclear(result);
    while (PGresult* r = PQgetResult(conn_)) PQclear(r);
}

void PgConnection::sendCopyData(const QByteArray& data) {
    if (PQputCopyData(conn_, data.constData(), static_cast<int>(data.size())) != 1)
        fail(nullptr, QStringLiteral("COPY"));
}

void PgConnection::copyIn(const QString& copySql, const std::function<void(PgCopyWriter&)>& rows) {
    check(PQexec(conn_, copySql.toUtf8().constData()), PGRES_COPY_IN, copySql);
    try {
        PgCopyWriter writer([this](const QByteArray& data) { sendCopyData(data); });
        rows(writer);
        writer.finish();
    } catch (...) {
        // Ends the COPY as failed, so the server drops what it was sent and the connection goes on.
        PQputCopyEnd(conn_, "abandoned by the program");
        while (PGresult* r = PQgetResult(conn_)) PQclear(r);
        throw;
    }
    if (PQputCopyEnd(conn_, nullptr) != 1) fail(nullptr, copySql);
    PGresult* result = PQgetResult(conn_);
    check(result, PGRES_COMMAND_OK, copySql);
    PQclear(result);
    while (PGresult* r = PQgetResult(conn_)) PQclear(r);
}

bool PgConnection::takeNotifications() {
    if (PQconsumeInput(conn_) == 0) return false;  // a lost connection shows at the next statement
    bool any = false;
    while (PGnotify* n = PQnotifies(conn_)) {
        any = true;
        PQfreemem(n);
    }
    return any;
}

bool PgConnection::usable() const {
    return PQstatus(conn_) == CONNECTION_OK;
}

bool PgConnection::inTransaction() const {
    return PQtransactionStatus(conn_) != PQTRANS_IDLE;
}

PgTransaction::PgTransaction(PgConnection& connection) : connection_(connection) {
    connection_.exec(QStringLiteral("begin"));
}

PgTransaction::~PgTransaction() {
    if (done_) return;
    try {
        connection_.exec(QStringLiteral("rollback"));
    } catch (const StoreError&) {
        // A lost connection: the server has rolled the transaction back by itself.
    }
}

void PgTransaction::commit() {
    done_ = true;
    connection_.exec(QStringLiteral("commit"));
}

}  // namespace tarvento
