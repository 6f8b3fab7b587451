/*
 * Builds the shop settings dialog from shopSettingRows(): one control per row, each kRowHeight
 * below the one before, showing the value from shownSettingValue. The dialog's height follows the
 * row count, so adding a row to the table grows the screen. controls_ keeps the controls in row
 * order. save reads them back in that same order into the vector that saveShopSettings matches to
 * its rows by position, then shows the message it returns.
 */
#include "settings/fshezhi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/seams.h"
#include "settings/shop_settings.h"
#include "shell/controls.h"
#include "shell/frame.h"

namespace tarvento {

namespace {

const unsigned kBackground = 0x00E0E0E0;
const unsigned kGreen = 0x0000FF00;
const unsigned kPink = 0x00FF80FF;
const int kRowTop = 360, kRowHeight = 600, kCaptionWidth = 2400, kControlLeft = 2640;

class Fshezhi : public DialogFrame {
public:
    explicit Fshezhi(QWidget* opener)
        : DialogFrame(opener, QStringLiteral("Fshezhi"), QStringLiteral("店铺设置"), 6600,
                      kRowTop + int(shopSettingRows().size()) * kRowHeight + 1080, true) {
        fillBackground(this, QPalette::Window, bgrColour(kBackground));
        int y = kRowTop;
        for (const SettingRow& row : shopSettingRows()) {
            controls_.push_back(makeControl(row, y));
            y += kRowHeight;
        }
        // After the loop, y lies just below the last row, so the buttons always follow the rows.
        QPushButton* queren = button("C_shezhi_queren", "保存", 2640, y + 120, 1500, 435, kGreen);
        QPushButton* fanhui = button("C_shezhi_fanhui", "返回", 4680, y + 120, 1500, 435, kPink);
        connect(queren, &QPushButton::clicked, this, [this] { save(); });
        connect(fanhui, &QPushButton::clicked, this, [this] { close(); });
    }

private:
    QWidget* makeControl(const SettingRow& row, int y) {
        const QByteArray name = row.control.toUtf8();
        // A switch shows its caption on the check box itself and gets no separate label.
        if (row.kind == SettingKind::Switch) {
            auto* box = new QCheckBox(row.caption, this);
            box->setObjectName(row.control);
            box->setGeometry(twipsRect(kControlLeft, y, 3600, 375));
            box->setChecked(shownSettingValue(row).toBool());
            return box;
        }
        makeLabel(this, (name + "_label").constData(), row.caption, 240, y, kCaptionWidth, 375,
                  Qt::AlignRight | Qt::AlignVCenter);
        if (row.kind == SettingKind::Choice) {
            auto* list = new QComboBox(this);
            list->setObjectName(row.control);
            list->setGeometry(twipsRect(kControlLeft, y, 2400, 375));
            const QString shown = shownSettingValue(row).toString();
            for (const SettingChoice& choice : row.choices) {
                list->addItem(choice.caption, choice.stored);
                // The item whose stored value matches as text is selected. With no match, the
                // combo keeps the first item it was given.
                if (choice.stored.toString() == shown) list->setCurrentIndex(list->count() - 1);
            }
            return list;
        }
        // Whole numbers get the narrow box. Text rows limit typing to row.most characters, the
        // same limit that checked() enforces when saving.
        const int width = row.kind == SettingKind::WholeNumber ? 1200 : 3720;
        QLineEdit* box = makeBox(this, name.constData(), kControlLeft, y, width, 375);
        box->setText(shownSettingValue(row).toString());
        if (row.kind == SettingKind::Text) box->setMaxLength(row.most);
        return box;
    }

    QPushButton* button(const char* name, const char* caption, int x, int y, int w, int h, unsigned bgr) {
        QPushButton* b = makeButton(this, name, QString::fromUtf8(caption), x, y, w, h);
        setButtonFace(b, bgrColour(bgr));
        return b;
    }

    void save() {
        std::vector<QVariant> values;
        for (QWidget* control : controls_) {
            // Each control yields the value kind that checked() expects: a bool, the item's stored
            // data, or the raw text. Any other control is a line edit, as makeControl creates
            // nothing else.
            if (auto* box = qobject_cast<QCheckBox*>(control))
                values.emplace_back(box->isChecked());
            else if (auto* list = qobject_cast<QComboBox*>(control))
                values.emplace_back(list->currentData());
            else
                values.emplace_back(static_cast<QLineEdit*>(control)->text());
        }
        // The result is shown whether the save succeeded or was refused; the dialog stays open in
        // both cases.
        const SettingsSaved result = saveShopSettings(values);
        prompts().message(result.message, result.title);
    }

    std::vector<QWidget*> controls_;  // in the order of shopSettingRows()
};

}  // namespace

void registerShopSettingsScreen() {
    registerDialog(QStringLiteral("Fshezhi"), [](QWidget* opener) { return new Fshezhi(opener); });
}

}  // namespace tarvento
