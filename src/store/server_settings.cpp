/*
 * Reads a program folder's tarvento.ini for the books' server address and seat name. An address
 * given on the command line overrides the file's for every folder during this run, and the seat
 * falls back to the host name when the file gives none. Addresses are written through QSettings,
 * which keeps the file's other keys. Before use, an address is run through libpq's
 * connection-string parser.
 */
#include "store/server_settings.h"

#include <libpq-fe.h>

#include <QDir>
#include <QSettings>
#include <QSysInfo>

namespace tarvento {

namespace {

const char* const kAddressKey = "server/address";
const char* const kSeatKey = "server/seat";

QString settingsFileIn(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("tarvento.ini"));
}

}  // namespace

namespace {
QString& commandLineAddress() {
    // A function-local static, so the address set once by useServerFromCommandLine is seen by
    // every later serverSettings call; empty means none was given.
    static QString address;
    return address;
}
}  // namespace

void useServerFromCommandLine(const QString& address) {
    commandLineAddress() = address.trimmed();
}

ServerSettings serverSettings(const QString& programFolder) {
    QSettings settings(settingsFileIn(programFolder), QSettings::IniFormat);
    ServerSettings s;
    s.address = commandLineAddress().isEmpty() ? settings.value(kAddressKey).toString().trimmed()
                                               : commandLineAddress();
    s.seat = settings.value(kSeatKey).toString().trimmed();
    if (s.seat.isEmpty()) s.seat = defaultSeat();
    return s;
}

QString writeServerAddress(const QString& programFolder, const QString& address) {
    QSettings settings(settingsFileIn(programFolder), QSettings::IniFormat);
    settings.setValue(kAddressKey, address);
    // sync writes the file now, so a failure shows in status() below instead of passing unnoticed
    // when settings is destroyed.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return QStringLiteral("写不进 %1").arg(QDir::toNativeSeparators(settings.fileName()));
    return {};
}

QString serverAddressProblem(const QString& address) {
    if (address.trimmed().isEmpty()) return QStringLiteral("没有给出账本服务器的地址。");
    char* error = nullptr;
    // On a parse failure libpq returns null and may allocate a message, which PQfreemem must
    // release; a null message leaves the reason blank.
    PQconninfoOption* options = PQconninfoParse(address.toUtf8().constData(), &error);
    if (!options) {
        const QString why = error ? QString::fromUtf8(error).trimmed() : QString();
        PQfreemem(error);
        return QStringLiteral("账本服务器的地址写得不对：%1").arg(why);
    }
    bool password = false;
    // The option array ends at an entry with a null keyword; the password option is listed even
    // when absent, so only a set value counts.
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val && qstrcmp(o->keyword, "password") == 0) password = true;
    PQconninfoFree(options);
    if (password)
        return QStringLiteral(
            "地址里不能写密码：密码请放在这台电脑的密码文件 ~/.pgpass 里（权限 0600），"
            "或让服务器用 peer 或证书认证。");
    return {};
}

QString defaultSeat() {
    return QSysInfo::machineHostName();
}

}  // namespace tarvento
