/*
 * Turns libpq failures into ServerErrors whose Chinese text is meant for the shop owner.
 * describeServer names the target from the connection string. connectionFailure sorts a failed
 * connect by the words in its message, and statementFailure sorts a failed statement by the
 * connection's state and the SQLSTATE. Each of them appends the server's own message in brackets.
 */
#include "store/pg_error.h"

#include <libpq-fe.h>

#include <QRegularExpression>

namespace tarvento {

namespace {

// SQLSTATE codes for an undefined table, a serialization failure and a detected deadlock.
const char* const kUndefinedTable = "42P01";
const char* const kSerializationFailure = "40001";
const char* const kDeadlockDetected = "40P01";

// Puts the server's text on a new line in full-width brackets; a blank message adds nothing.
QString bracketed(const QString& serverMessage) {
    const QString m = serverMessage.trimmed();
    return m.isEmpty() ? QString() : QStringLiteral("\n（") + m + QStringLiteral("）");
}

// The name a server message quotes first ('relation "货品入库" does not exist'), "" when none.
QString quotedName(const QString& message) {
    // Static, so the pattern is compiled once; it captures the text between the first pair of
    // double quotes.
    static const QRegularExpression quotedText(QStringLiteral("\"([^\"]+)\""));
    const auto match = quotedText.match(message);
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

QString describeServer(const QString& address) {
    const QByteArray utf8 = address.toUtf8();
    // A string that libpq cannot parse gives null, and then only the generic name is shown.
    PQconninfoOption* options = PQconninfoParse(utf8.constData(), nullptr);
    if (!options) return QStringLiteral("账本服务器");
    QString host, database, user;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        if (!o->val) continue;
        const QString value = QString::fromUtf8(o->val);
        // host wins over hostaddr: hostaddr is taken only while host is still empty, and a later
        // host replaces it.
        if (qstrcmp(o->keyword, "host") == 0 || (qstrcmp(o->keyword, "hostaddr") == 0 && host.isEmpty()))
            host = value;
        else if (qstrcmp(o->keyword, "dbname") == 0)
            database = value;
        else if (qstrcmp(o->keyword, "user") == 0)
            user = value;
    }
    // The values were already copied into QStrings by fromUtf8, so freeing the options here loses
    // nothing.
    PQconninfoFree(options);
    if (host.isEmpty()) host = QStringLiteral("本机");
    // For example, host=shop dbname=books user=seat1 gives "服务器 shop 上的数据库 books，用户 seat1".
    QString text = QStringLiteral("服务器 %1").arg(host);
    if (!database.isEmpty()) text += QStringLiteral(" 上的数据库 %1").arg(database);
    if (!user.isEmpty()) text += QStringLiteral("，用户 %1").arg(user);
    return text;
}

ServerError connectionFailure(const QString& serverMessage, bool needsPassword, const QString& where) {
    // The message is lowercased so case does not matter; the checks run in this order and the
    // first match decides.
    const QString m = serverMessage.toLower();
    if (needsPassword || m.contains(QLatin1String("authentication failed")) ||
        m.contains(QLatin1String("no password supplied")) ||
        m.contains(QLatin1String("no pg_hba.conf entry")))
        return ServerError(
            ServerError::Kind::Refused,
            QStringLiteral("账本服务器拒绝了这台电脑的登录（%1）：密码不对，或这台电脑没有登录的"
                           "权限。密码只放在这台电脑的密码文件 ~/.pgpass 里（权限 0600），"
                           "不写进 tarvento.ini。")
                    .arg(where) +
                bracketed(serverMessage));
    // A missing role is tested before a missing database, because both messages contain "does not
    // exist".
    if (m.contains(QLatin1String("role")) && m.contains(QLatin1String("does not exist")))
        return ServerError(
            ServerError::Kind::Refused,
            QStringLiteral("账本服务器上没有这个用户（%1）。请在服务器上为这台电脑建好用户。").arg(where) +
                bracketed(serverMessage));
    if (m.contains(QLatin1String("database")) && m.contains(QLatin1String("does not exist")))
        return ServerError(
            ServerError::Kind::NoDatabase,
            QStringLiteral("账本服务器上没有这个数据库（%1）。请检查 tarvento.ini 里的地址。").arg(where) +
                bracketed(serverMessage));
    // Anything not matched above, a timeout or a refused connection among them, is reported as
    // unreachable.
    return ServerError(ServerError::Kind::Unreachable,
                       QStringLiteral("连接不上账本服务器（%1）。请检查服务器电脑是否开着、网络是否连通、"
                                      "tarvento.ini 里的地址是否写对。")
                               .arg(where) +
                           bracketed(serverMessage));
}

ServerError statementFailure(PGconn* conn, const PGresult* result, const QString& what) {
    // Uses the result's own message when there is a result, else the connection's last message.
    const QString message = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(conn));
    // A lost connection is checked first, so any SQLSTATE in the result is not consulted then.
    if (!conn || PQstatus(conn) == CONNECTION_BAD)
        return ServerError(
            ServerError::Kind::ConnectionLost,
            QStringLiteral("与账本服务器的连接断了，这一步没有做成，服务器上也没有留下做了一半的"
                           "账。请检查网络和服务器后再试。") +
                bracketed(message));
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // The table's name is taken from the primary message only, not from the full text that goes in
    // brackets.
    if (state && qstrcmp(state, kUndefinedTable) == 0) {
        const QString table =
            quotedName(QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)));
        return ServerError(
            ServerError::Kind::MissingTable,
            QStringLiteral("账本服务器的数据库里缺少表“%1”：这里没有一套完整的账本。请检查地址，"
                           "或先用 tarvento --new-books 或 --move-to-server 放好账本。")
                    .arg(table) +
                bracketed(message));
    }
    // Both a serialization failure and a deadlock make the server abort the transaction, which is
    // why the text can say that nothing was left half done.
    if (state && (qstrcmp(state, kSerializationFailure) == 0 || qstrcmp(state, kDeadlockDetected) == 0))
        return ServerError(ServerError::Kind::Conflict,
                           QStringLiteral("另一台电脑正在同时修改同样的账目，这一步没有做成，服务器上也没有"
                                          "留下做了一半的账。") +
                               bracketed(message));
    // `what` names the failed statement (its SQL, or COPY) in the message.
    return ServerError(
        ServerError::Kind::Other,
        QStringLiteral("账本服务器出错，这一步没有做成（%1）。").arg(what) + bracketed(message));
}

}  // namespace tarvento
