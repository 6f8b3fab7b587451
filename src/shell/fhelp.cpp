#include "shell/fhelp.h"

#include <QGroupBox>
#include <QLabel>

#include "shell/controls.h"
#include "shell/frame.h"

namespace tarvento {

namespace {

class Fhelp : public DialogFrame {
public:
    explicit Fhelp(QWidget* opener)
        : DialogFrame(opener, QStringLiteral("Fhelp"), QStringLiteral("帮助页面"), 10215, 6060, false) {
        const QColor teal = bgrColour(0x00C0C000);
        setStyleSheet(
            QStringLiteral("QDialog#Fhelp, QGroupBox#Frame1, QLabel#Label { background-color: %1; }")
                .arg(teal.name()));
        QGroupBox* frame = makeFrame(this, "Frame1", QStringLiteral("关于本软件"), 120, 180, 9855, 5595);
        QLabel* label =
            makeLabel(frame, "Label", QString(), 240, 360, 9495, 4455, Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        QFont f = label->font();
        f.setPointSize(15);
        label->setFont(f);
        label->setText(QStringLiteral("本软件是为方便管理出入货品相关资料而写，目的是提高效率，方便管理。"));
    }
};

}  // namespace

void registerHelpPage() {
    registerDialog(QStringLiteral("Fhelp"), [](QWidget* opener) { return new Fhelp(opener); });
}

}  // namespace tarvento
