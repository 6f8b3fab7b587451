/*
 * Shows the operations-log dialog: an eleven-column list of log entries, filtered by two date
 * boxes and a text filter. Every listing ends in query(): the 查询 button, Enter in the text box,
 * the 清空条件 button, and a one-shot timer that fires 200 ms after construction. The last three get
 * there by pressing the 查询 button through pressByCode. query hides the date panel, disables the
 * buttons, reads the rows, fills the list and the count label, and re-enables the buttons. Only
 * after all that does it report a failed read.
 */
#include "oplog/frizhi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include "common/seams.h"
#include "oplog/operations_log.h"
#include "shell/controls.h"
#include "shell/date_panel.h"
#include "shell/frame.h"
#include "shell/list_model.h"
#include "store/store_error.h"

namespace tarvento {

namespace {

const unsigned kBackground = 0x00E0E0E0;
const unsigned kGreen = 0x0000FF00;
const unsigned kPink = 0x00FF80FF;

class Frizhi : public DialogFrame {
public:
    explicit Frizhi(QWidget* opener)
        : DialogFrame(opener, QStringLiteral("Frizhi"), QStringLiteral("操作日志"), 12000, 6900, true) {
        fillBackground(this, QPalette::Window, bgrColour(kBackground));

        model_ = new ListModel({QStringLiteral("时间"), QStringLiteral("操作"), QStringLiteral("货品编码"),
                                QStringLiteral("货品名称"), QStringLiteral("单位/销售商"),
                                QStringLiteral("数量"), QStringLiteral("金额"), QStringLiteral("变动前"),
                                QStringLiteral("变动后"), QStringLiteral("说明"), QStringLiteral("电脑")},
                               false, this);
        // Columns 5 and 6 are 数量 and 金额, the two numeric columns.
        for (int column : {5, 6}) model_->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        // Eleven widths, one per header, in header order.
        list_ = makeListView(this, QStringLiteral("lv_rizhi"), model_,
                             {2400, 1200, 1200, 1500, 1400, 700, 900, 1700, 1700, 4500, 1800});
        placeTwips(list_, 120, 120, 11760, 5520);

        makeLabel(this, "Label1", QStringLiteral("日期：从"), 120, 5895, 855, 255,
                  Qt::AlignRight | Qt::AlignVCenter);
        ks_ = makeBox(this, "T_rizhi_ks", 1020, 5850, 1335, 315);
        makeLabel(this, "Label2", QStringLiteral("到"), 2400, 5895, 255, 255, Qt::AlignCenter);
        js_ = makeBox(this, "T_rizhi_js", 2700, 5850, 1335, 315);
        makeLabel(this, "Label3", QStringLiteral("包含文字："), 4140, 5895, 1095, 255,
                  Qt::AlignRight | Qt::AlignVCenter);
        guanjianzi_ = makeBox(this, "T_rizhi_guanjianzi", 5280, 5850, 2295, 315);
        cha_ = button("C_rizhi_cha", "查询", 7680, 5820, 1140, 375, kGreen);
        QPushButton* qingkong = button("C_rizhi_qingkong", "清空条件", 8940, 5820, 1140, 375, kGreen);
        QPushButton* fanhui = button("C_rizhi_fanhui", "返回", 10740, 5820, 1140, 375, kPink);
        tiaoshu_ = makeLabel(this, "L_rizhi_tiaoshu", QString(), 1020, 6330, 6555, 255);

        // Below the bottom edge until a date box is entered.
        panel_ = new DatePanel(this, QStringLiteral("日期选择面板"), 1020, 7200, 4785, 2565, 0x0080FF80);
        panel_->serve(ks_, QStringLiteral("q"));
        panel_->serve(js_, QStringLiteral("h"));

        connect(cha_, &QPushButton::clicked, this, [this] { query(); });
        // Enter in the filter goes through the same button as a click.
        connect(guanjianzi_, &QLineEdit::returnPressed, this, [this] { pressByCode(cha_); });
        connect(qingkong, &QPushButton::clicked, this, [this] {
            // All three conditions are cleared before the list is read again.
            for (QLineEdit* b : {ks_, js_, guanjianzi_}) b->clear();
            pressByCode(cha_);
        });
        connect(fanhui, &QPushButton::clicked, this, [this] { close(); });

        // The window shows first; the list follows, as on the other screens that list a whole book.
        auto* timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("Timer1"));
        timer->setSingleShot(true);
        timer->setInterval(200);
        connect(timer, &QTimer::timeout, this, [this] { pressByCode(cha_); });
        timer->start();
    }

private:
    QPushButton* button(const char* name, const char* caption, int x, int y, int w, int h, unsigned bgr) {
        QPushButton* b = makeButton(this, name, QString::fromUtf8(caption), x, y, w, h);
        setButtonFace(b, bgrColour(bgr));
        return b;
    }

    // The buttons are disabled around the read and re-enabled before any failure message, so the
    // message comes up over a usable window.
    void query() {
        panel_->hide();
        jinyong_anniu(this);
        std::vector<QStringList> rows;
        QString failure;
        try {
            // Only the text filter is trimmed; the two date boxes are passed exactly as typed.
            rows = operationsLogRows(ks_->text(), js_->text(), guanjianzi_->text().trimmed());
        } catch (const StoreError& e) {
            // On failure rows stays empty, so the list is emptied and the count reads 共 0 条记录.
            failure = e.text();
        }
        model_->fill(rows);
        tiaoshu_->setText(QStringLiteral("共 %1 条记录").arg(rows.size()));
        qiyong_anniu(this);
        if (!failure.isEmpty())
            prompts().message(QStringLiteral("读取操作日志失败！\n") + failure, QString());
    }

    ListModel* model_ = nullptr;
    QTreeView* list_ = nullptr;
    QLineEdit* ks_ = nullptr;
    QLineEdit* js_ = nullptr;
    QLineEdit* guanjianzi_ = nullptr;
    QPushButton* cha_ = nullptr;
    QLabel* tiaoshu_ = nullptr;
    DatePanel* panel_ = nullptr;
};

}  // namespace

// Each opening constructs a new dialog with the opener passed through.
void registerOperationsLogScreen() {
    registerDialog(QStringLiteral("Frizhi"), [](QWidget* opener) { return new Frizhi(opener); });
}

}  // namespace tarvento
