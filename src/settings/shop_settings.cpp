/*
 * Defines the shop settings as a table of rows and turns typed values into saved ones. Each row
 * pairs a file key with a caption, a control name, a kind, a reader of the current value, bounds,
 * a refusal text, a log name and, for choices, the allowed items. saveShopSettings checks every
 * row first and stops at the first bad one. It then writes only the rows whose shown text changed
 * and logs the change, putting the file back if the log write fails.
 */
#include "settings/shop_settings.h"

#include <QRegularExpression>

#include "admin/auto_backup.h"
#include "common/store_failure.h"
#include "oplog/operations_log.h"
#include "paper/paper_settings.h"
#include "shell/settings_file.h"
#include "shell/shop_name.h"
#include "store/store_error.h"

namespace tarvento {

namespace {

const QString kSavedTitle = QStringLiteral("提示");
const QString kRefusedTitle = kStoreFailureTitle;  // "出错提示", as every refusal

// Values are matched by their text form, so a stored integer 80 equals a typed "80".
const SettingChoice* choiceOf(const SettingRow& row, const QVariant& value) {
    for (const SettingChoice& choice : row.choices)
        if (choice.stored.toString() == value.toString()) return &choice;
    return nullptr;
}

// The value as it is written to the file, or an invalid QVariant when it breaks the row's checks.
QVariant checked(const SettingRow& row, const QVariant& typed) {
    switch (row.kind) {
        case SettingKind::Switch:
            return typed.toBool();
        case SettingKind::Text: {
            const QString text = typed.toString().trimmed();
            // A value that is empty after trimming, longer than row.most, or holds a line break is
            // refused. For the shop name this allows 1 to 40 characters.
            if (text.isEmpty() || text.size() > row.most ||
                text.contains(QRegularExpression(QStringLiteral("[\\r\\n]"))))
                return {};
            return text;
        }
        case SettingKind::WholeNumber: {
            // Allowing at most nine digits keeps toInt within int before the range check. For the
            // backups-kept row, "0" and "366" fail and "7" passes.
            static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
            const QString text = typed.toString().trimmed();
            if (!digits.match(text).hasMatch()) return {};
            const int value = text.toInt();
            if (value < row.least || value > row.most) return {};
            return value;
        }
        case SettingKind::Choice: {
            const SettingChoice* choice = choiceOf(row, typed);
            return choice ? choice->stored : QVariant();
        }
    }
    return {};
}

QString logText(const SettingRow& row, const QVariant& value) {
    // Switches are logged as 开/关 and choices by their caption, so the log reads as the screen
    // does. saveShopSettings uses the same text to decide whether a row changed.
    if (row.kind == SettingKind::Switch) return value.toBool() ? QStringLiteral("开") : QStringLiteral("关");
    if (row.kind == SettingKind::Choice)
        if (const SettingChoice* choice = choiceOf(row, value)) return choice->caption;
    return value.toString();
}

}  // namespace

const std::vector<SettingRow>& shopSettingRows() {
    // The table is built once, on the first call. Its order is the order of the screen's controls
    // and of the values that saveShopSettings receives.
    static const std::vector<SettingRow> rows = {
        {kShopNameKey, QStringLiteral("店铺名称："), QStringLiteral("t_shezhi_dianming"), SettingKind::Text,
         [] { return QVariant(shopName()); }, 0, 40, QStringLiteral("请输入店铺名称（不超过40个字）"),
         QStringLiteral("店名")},
        {kAutomaticBackupKey, QStringLiteral("每天自动备份"), QStringLiteral("o_shezhi_zidong"),
         SettingKind::Switch, [] { return QVariant(automaticBackupEnabled()); }, 0, 0, QString(),
         QStringLiteral("自动备份")},
        {kBackupsKeptKey, QStringLiteral("自动备份保留份数："), QStringLiteral("t_shezhi_baoliu"),
         SettingKind::WholeNumber, [] { return QVariant(automaticBackupsToKeep()); }, 1, 365,
         QStringLiteral("自动备份保留份数须为1到365之间的整数"), QStringLiteral("保留份数")},
        {kNotePaperKey, QStringLiteral("送货单纸张："), QStringLiteral("c_shezhi_zhizhang"),
         SettingKind::Choice, [] { return QVariant(storedNotePaper(notePaper())); }, 0, 0,
         QStringLiteral("请选择送货单的纸张"), QStringLiteral("送货单纸张"), notePaperChoices()},
        {kLabelSizeKey, QStringLiteral("标签大小："), QStringLiteral("c_shezhi_biaoqian"),
         SettingKind::Choice, [] { return QVariant(storedLabelSize(labelChoice().size)); }, 0, 0,
         QStringLiteral("请选择标签大小"), QStringLiteral("标签大小"), labelSizeChoices()},
        {kLabelSymbolKey, QStringLiteral("标签条码："), QStringLiteral("c_shezhi_tiaoma"),
         SettingKind::Choice, [] { return QVariant(storedLabelSymbol(labelChoice().symbol)); }, 0, 0,
         QStringLiteral("请选择标签的条码"), QStringLiteral("标签条码"), labelSymbolChoices()},
        {kTicketRollKey, QStringLiteral("小票纸宽："), QStringLiteral("c_shezhi_zhikuan"),
         SettingKind::Choice, [] { return QVariant(ticketChoice().rollMm); }, 0, 0,
         QStringLiteral("请选择小票纸卷的宽度"), QStringLiteral("小票纸宽"), ticketRollChoices()},
        {kPrintAfterSaleKey, QStringLiteral("每笔销售后打印小票"), QStringLiteral("o_shezhi_xiaopiao"),
         SettingKind::Switch, [] { return QVariant(ticketChoice().printAfterSale); }, 0, 0, QString(),
         QStringLiteral("每笔销售后打印小票")},
    };
    return rows;
}

// Switches come back as a bool for setChecked, and choices unchanged for matching stored data.
// Everything else comes back as text for a line edit.
QVariant shownSettingValue(const SettingRow& row) {
    const QVariant value = row.current();
    switch (row.kind) {
        case SettingKind::Switch:
            return value.toBool();
        case SettingKind::Choice:
            return value;
        default:
            return value.toString();
    }
}

SettingsSaved saveShopSettings(const std::vector<QVariant>& values) {
    const std::vector<SettingRow>& rows = shopSettingRows();
    std::vector<std::pair<QString, QVariant>> changed, before;
    QStringList changes;
    for (size_t i = 0; i < rows.size(); ++i) {
        // When fewer values than rows arrive, the missing ones are an invalid QVariant. The text
        // and number kinds refuse it, and a switch reads it as off.
        const QVariant value = checked(rows[i], i < values.size() ? values[i] : QVariant());
        if (!value.isValid()) return {false, rows[i].refusal, kRefusedTitle};
        const QVariant old = rows[i].current();
        // Rows whose logged text is unchanged are skipped, so a save with nothing different writes
        // nothing and logs nothing.
        if (logText(rows[i], old) == logText(rows[i], value)) continue;
        changed.emplace_back(rows[i].key, value);
        // before keeps the file's own value, which may be absent. Writing an absent value back
        // during the restore removes the key again, as writeSettings does for an invalid QVariant.
        before.emplace_back(rows[i].key, readSetting(rows[i].key));
        changes << rows[i].logName + u'：' + logText(rows[i], old) + QStringLiteral(" → ") +
                       logText(rows[i], value);
    }
    const SettingsSaved saved{true, QStringLiteral("店铺设置已保存"), kSavedTitle};
    if (changed.empty()) return saved;
    // A failed write returns before anything is logged, and its message names the file.
    if (!writeSettings(changed))
        return {false, QStringLiteral("店铺设置无法写入设置文件 tarvento.ini，没有保存"), kRefusedTitle};
    try {
        LogEntry entry;
        entry.action = QStringLiteral("店铺设置");
        entry.note = changes.join(QStringLiteral("；"));
        logOperationAlone(entry);
    } catch (const StoreError& e) {
        // A change the log cannot show is not kept: the file goes back to what it held.
        std::vector<std::pair<QString, QVariant>> restore;
        for (const auto& [key, old] : before) restore.emplace_back(key, old);
        writeSettings(restore);
        return {false, storeFailureText(e.text()), kStoreFailureTitle};
    }
    return saved;
}

}  // namespace tarvento
