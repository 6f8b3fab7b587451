/*
 * Keeps tarvento.ini in INI form through QSettings and rewrites the commented note at its head
 * after each write. saveSettings is the one writing path: it applies the caller's change and
 * syncs, and only when QSettings reports no error does it hand the file to putNoteBack, which
 * strips the old note, turns escaped keys back to plain text and writes note and body through a
 * QSaveFile. settingDefaults is the single list that both the note and writeSettingDefaults walk.
 */
#include "shell/settings_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include "admin/auto_backup.h"
#include "paper/paper_settings.h"
#include "shell/password.h"
#include "shell/shop_name.h"

namespace tarvento {

namespace {

// What the note says about the password, which has no default to write out.
const QStringList kPasswordNote = {
    QStringLiteral("[password] salt、hash：管理员密码的加盐散列，不是密码本身，不要手改。"),
    QStringLiteral("  没有 hash 时密码是 580297。在后台管理的“修改密码”里修改；"),
    QStringLiteral("  忘记密码时在终端运行 tarvento --folder 程序文件夹 --reset-password 重设。"),
};

// Every note line starts with ';', which is how putNoteBack recognises the old note and drops it
// before writing this one.
QString noteText() {
    QString note = QStringLiteral("; 汽配进销存 Tarvento 的设置（程序每次保存设置时重写这段说明）。\n");
    for (const SettingDefault& d : settingDefaults()) {
        // A bare key sits in QSettings' [General] group, so the note names the group: 店名 is shown
        // as "[General] 店名", while backup/keep is shown as it is.
        const QString shownKey = d.key.contains(u'/') ? d.key : QStringLiteral("[General] ") + d.key;
        note += QStringLiteral("; %1：%2（默认 %3）\n").arg(shownKey, d.note, d.value.toString());
    }
    for (const QString& line : kPasswordNote) note += QStringLiteral("; ") + line + u'\n';
    return note;
}

// QSettings writes a key outside ASCII as %UXXXX escapes; its reader takes the plain text as well.
QString plainKey(const QString& line) {
    // Only a run of %UXXXX escapes from the line's start up to '=' matches; group headers, plain
    // keys and keys that mix escapes with ASCII pass unchanged.
    static const QRegularExpression escapedKey(QStringLiteral("^((?:%U[0-9A-Fa-f]{4})+)="));
    const QRegularExpressionMatch m = escapedKey.match(line);
    if (!m.hasMatch()) return line;
    QString key;
    const QString escaped = m.captured(1);
    // Each escape is six characters, decoded from its four hex digits to one UTF-16 unit:
    // "%U0041%U0042=1" is read at offsets 0 and 6 and becomes "AB=1".
    for (qsizetype i = 0; i < escaped.size(); i += 6)
        key += QChar(static_cast<char16_t>(escaped.mid(i + 2, 4).toUShort(nullptr, 16)));
    return key + line.mid(escaped.size());
}

// The note at the top and plain keys. The values stay as QSettings wrote them. A file that cannot
// be rewritten keeps its settings, only without the note.
void putNoteBack(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return;
    QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    in.close();
    // The leading comment and blank lines are the old note, so removing them keeps one note
    // instead of stacking a new one at every save.
    while (!lines.isEmpty() && (lines.first().startsWith(u';') || lines.first().trimmed().isEmpty()))
        lines.removeFirst();
    for (QString& line : lines) line = plainKey(line);
    // QSaveFile replaces the file only on commit, so a failed open leaves the file exactly as
    // QSettings just wrote it.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write((noteText() + u'\n' + lines.join(u'\n')).toUtf8());
    out.commit();
}

}  // namespace

const std::vector<SettingDefault>& settingDefaults() {
    // Built once on first call; the label and ticket defaults come from default-constructed
    // LabelChoice and TicketChoice, so changing those types' defaults changes what is written
    // here.
    static const std::vector<SettingDefault> defaults = {
        {kShopNameKey, kDefaultShopName, QStringLiteral("打印单据和送货单上的店名")},
        {kAdministratorNameKey, kDefaultAdministratorName, QStringLiteral("登录用的用户名")},
        {kAutomaticBackupKey, kAutomaticBackupDefault,
         QStringLiteral("每天第一次打开主界面时自动备份到 beifen/（true 或 false）")},
        {kBackupsKeptKey, kBackupsKeptDefault, QStringLiteral("保留最新的几份自动备份")},
        {kLabelSizeKey, storedLabelSize(LabelChoice().size),
         QStringLiteral("标签大小：40x30、50x30、60x40 或 custom（自定义，见 kuan、gao）")},
        {kLabelWidthKey, LabelChoice().customMm.width(), QStringLiteral("自定义标签的宽（毫米，20到150）")},
        {kLabelHeightKey, LabelChoice().customMm.height(), QStringLiteral("自定义标签的高（毫米，20到150）")},
        {kLabelSymbolKey, storedLabelSymbol(LabelChoice().symbol),
         QStringLiteral("标签的条码：code128（13位且校验位正确的编码印成 EAN-13）或 qr")},
        {kNotePaperKey, storedNotePaper(kNotePaperDefault),
         QStringLiteral("送货单的纸张：A4、241x140（二等分）、241x93（三等分）或 241x280（整张）")},
        {kTicketRollKey, TicketChoice().rollMm, QStringLiteral("小票纸卷的宽度：58 或 80（毫米）")},
        {kPrintAfterSaleKey, TicketChoice().printAfterSale,
         QStringLiteral("每笔销售后自动打印小票（true 或 false）")},
    };
    return defaults;
}

bool saveSettings(const std::function<void(QSettings&)>& change, QString* error) {
    const QString path = settingsFilePath();
    {
        // The scope ends this QSettings before putNoteBack runs, so no QSettings object holds the
        // file while it is rewritten.
        QSettings settings(path, QSettings::IniFormat);
        change(settings);
        settings.sync();
        // On an error the note pass is skipped, and *error, when given, names the path.
        if (settings.status() != QSettings::NoError) {
            if (error) *error = QStringLiteral("无法写入设置文件 %1").arg(path);
            return false;
        }
    }
    putNoteBack(path);
    return true;
}

bool writeSettingDefaults(QString* error) {
    // Every start comes here: a file that already holds every setting is left as it is, unwritten.
    {
        const QSettings settings(settingsFilePath(), QSettings::IniFormat);
        bool complete = true;
        // An empty or missing file holds none of the keys, so every default is then written.
        for (const SettingDefault& d : settingDefaults()) complete = complete && settings.contains(d.key);
        if (complete) return true;
    }
    return saveSettings(
        [](QSettings& settings) {
            // Only absent keys are set, so a value already in the file, even an empty text, is
            // kept.
            for (const SettingDefault& d : settingDefaults())
                if (!settings.contains(d.key)) settings.setValue(d.key, d.value);
        },
        error);
}

QVariant readSetting(const QString& key, const QVariant& fallback) {
    const QSettings settings(settingsFilePath(), QSettings::IniFormat);
    return settings.value(key, fallback);
}

bool writeSettings(const std::vector<std::pair<QString, QVariant>>& values) {
    return saveSettings([&](QSettings& settings) {
        for (const auto& [key, value] : values) {
            // A default-constructed QVariant is invalid, so {key, QVariant()} removes the key.
            if (value.isValid())
                settings.setValue(key, value);
            else
                settings.remove(key);
        }
    });
}

}  // namespace tarvento
