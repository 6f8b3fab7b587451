/*
 * Builds and drives the dealer dialog. buildControls places the list, boxes, buttons and drawn
 * arrows in twips. A 200 ms timer, started by the constructor, presses 显示所有记录 once, so the list
 * loads after construction. A press on the list's viewport picks the row under it, keeping the
 * row's leading number in xss_weizhi_ and filling the boxes through lv_xss_dianji. The edit,
 * delete and repayment buttons pass that position and the boxes' texts on, and each success
 * reloads the list by pressing 显示所有记录 again. showAll and deleteTicked reset xss_weizhi_ to 0, a
 * position that repay refuses.
 */
#include "dealers/fxssguanli.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include "common/numbers.h"
#include "common/seams.h"
#include "dealers/delivery_note_print.h"
#include "dealers/form_controls.h"
#include "dealers/repayment.h"
#include "shell/controls.h"
#include "shell/list_model.h"
#include "shell/number_keys.h"
#include "shell/password.h"
#include "store/store_error.h"

namespace tarvento {
namespace {

constexpr unsigned kFormBack = 0x00C0C000;
constexpr unsigned kBoxBack = 0x00E0E0E0;
constexpr unsigned kBoxText = 0x00800000;
constexpr unsigned kRed = 0x000000FF;
constexpr unsigned kGreen = 0x0000FF00;

// One drawn line of the form (Line1 .. Line8), between two points in twips; it takes no clicks.
class LineControl : public QWidget {
public:
    // The drawn line is the only thing this widget paints, and mouse events pass through it to
    // whatever lies below.
    LineControl(QWidget* form, const char* name, int x1, int y1, int x2, int y2) : QWidget(form) {
        setObjectName(QString::fromLatin1(name));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const QPoint a(twips(x1), twips(y1)), b(twips(x2), twips(y2));
        // The box around the two points grows by one pixel on each side, so a horizontal or
        // vertical line still gets a non-zero height or width; both end points are then kept
        // relative to that box.
        const QRect box = QRect(a, b).normalized().adjusted(-1, -1, 1, 1);
        setGeometry(box);
        from_ = a - box.topLeft();
        to_ = b - box.topLeft();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(from_, to_);
    }

private:
    QPoint from_, to_;
};

}  // namespace

Fxssguanli::Fxssguanli(QWidget* opener)
    : DialogFrame(opener, QStringLiteral("Fxssguanli"), QStringLiteral("销售商资料管理界面"), 9225, 6405,
                  false) {
    buildControls();

    // Load: centring is applied by the frame when it shows the dialog.
    emptyBoxes();
    // Only the name, details and amount boxes stay editable; the paid, unpaid and balance figures
    // come from a picked row or from emptyBoxes.
    t_xss_yifu_->setReadOnly(true);
    t_xss_weifu_->setReadOnly(true);
    t_xss_ys_->setReadOnly(true);
    // findChild is used unchecked, so a label named Lxinxi must exist once buildControls has run.
    findChild<QLabel*>(QStringLiteral("Lxinxi"))->setText(QStringLiteral("正在读取数据，请等待"));
    // The list is not filled here: the timer presses 显示所有记录 once the event loop runs, so the wait
    // text is set first.
    Timer1_->start();
}

void Fxssguanli::buildControls() {
    fillBackground(this, QPalette::Window, bgrColour(kFormBack));

    model_ =
        new ListModel({QStringLiteral("序号"), QStringLiteral("销售商"), QStringLiteral("已付金额"),
                       QStringLiteral("未付金额"), QStringLiteral("余额"), QStringLiteral("销售商基本资料")},
                      true, this);
    makeWaitLabel(this, twipsRect(1200, 1425, 6015, 975), QString(), kRed, 0);
    lv_xss_ = makeListView(this, QStringLiteral("lv_xss"), model_, {900, 1300, 1000, 1000, 900, 5000});
    lv_xss_->setGeometry(twipsRect(60, 60, 9075, 3990));
    // The filter sits on the viewport, where presses on rows arrive; eventFilter passes each press
    // on after picking.
    lv_xss_->viewport()->installEventFilter(this);
    // These rows carry 销售商 but no 销售日期 column, so the note action makes the user pick one of the
    // dealer's dates.
    addDeliveryNoteAction(lv_xss_);

    Cmaichu_all_ =
        formButton(this, "Cmaichu_all", QStringLiteral("显示所有记录"), 60, 4200, 1320, 435, kGreen);
    t_xss_zy_ = makeColouredBox(this, "t_xss_zy", 3600, 4275, 1380, 360, kBoxBack, kBoxText);
    auto* C_huankuan =
        formButton(this, "C_huankuan", QStringLiteral("还款"), 6375, 4200, 720, 435, 0x00FFFF00);
    auto* Cmaichu_del =
        formButton(this, "Cmaichu_del", QStringLiteral("删除选中记录"), 7800, 4200, 1320, 435, 0x008080FF);

    makeLabel(this, "Label1", QStringLiteral("销售商："), 60, 4740, 1455, 255);
    t_xss_mingzi_ = makeColouredBox(this, "t_xss_mingzi", 60, 5040, 2055, 435, kBoxBack, kBoxText);
    makeLabel(this, "Label2", QStringLiteral("货款已付金额："), 2250, 4740, 1455, 255);
    t_xss_yifu_ = makeColouredBox(this, "t_xss_yifu", 2160, 5040, 2055, 435, kBoxBack, kBoxText);
    makeLabel(this, "Label3", QStringLiteral("货款未付金额："), 4800, 4740, 1455, 255);
    t_xss_weifu_ = makeColouredBox(this, "t_xss_weifu", 4260, 5040, 2055, 435, kBoxBack, kBoxText);
    t_xss_ys_ = makeColouredBox(this, "t_xss_ys", 6450, 5025, 1155, 435, kBoxBack, kBoxText);
    QLabel* note =
        makeLabel(this, "Label4", QStringLiteral("(货款已付/未付两项目不轻易修改)"), 2175, 5550, 3735, 270);
    note->setAlignment(Qt::AlignCenter);
    setTextColour(note, kRed);
    makeLabel(this, "lhp_ruku_danwei", QStringLiteral("销售商资料："), 60, 5580, 1455, 255);
    t_xss_ziliao_ = makeColouredBox(this, "t_xss_ziliao", 60, 5880, 9075, 435, kBoxBack, kBoxText);
    auto* Cmaichu_enter =
        formButton(this, "Cmaichu_enter", QStringLiteral("确认修改"), 7950, 5340, 1170, 435, kGreen);

    // Two arrows: from the unpaid box up and left to the amount box, and from the amount box left and
    // down to the paid box.
    new LineControl(this, "Line1", 6150, 5040, 6150, 4455);
    new LineControl(this, "Line2", 6150, 4455, 4995, 4455);
    new LineControl(this, "Line3", 4995, 4455, 5115, 4395);
    new LineControl(this, "Line4", 4995, 4455, 5115, 4515);
    new LineControl(this, "Line5", 3600, 4455, 2220, 4455);
    new LineControl(this, "Line6", 2220, 4455, 2220, 5035);
    new LineControl(this, "Line7", 2220, 5035, 2160, 4915);
    new LineControl(this, "Line8", 2220, 5035, 2280, 4915);

    // Only decimal number keys are accepted in the amount box and the unpaid box.
    filterNumberKeys(t_xss_zy_, NumberKeys::Decimal, EditingKeys::Guarded);
    filterNumberKeys(t_xss_weifu_, NumberKeys::Decimal, EditingKeys::Guarded);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(200);
    // The timer stops itself on its first timeout, so the automatic load runs only once per
    // dialog.
    connect(Timer1_, &QTimer::timeout, this, [this] {
        Timer1_->stop();
        pressByCode(Cmaichu_all_);
    });

    connect(Cmaichu_all_, &QPushButton::clicked, this, [this] { showAll(); });
    connect(Cmaichu_enter, &QPushButton::clicked, this, [this] { confirmEdit(); });
    connect(Cmaichu_del, &QPushButton::clicked, this, [this] { deleteTicked(); });
    connect(C_huankuan, &QPushButton::clicked, this, [this] { repayment(); });
}

void Fxssguanli::xssguanli_lv_chushihua() {
    model_->clear();
}

void Fxssguanli::showAll() {
    // The buttons stay disabled for the whole reload and are enabled again even after a store
    // error, because the catch does not return.
    jinyong_anniu(this);
    // The reload drops the picked position, so the boxes no longer point at a row, and repay
    // refuses position 0.
    xss_weizhi_ = 0;
    xssguanli_lv_chushihua();
    try {
        refillHidden(lv_xss_, [this] {
            model_->beginFill();
            // EndFill calls endFill on scope exit, so a StoreError thrown by xssguanli_all still
            // closes the fill before reaching the catch below.
            struct EndFill {
                ListModel* m;
                ~EndFill() { m->endFill(); }
            } endFill{model_};
            xssguanli_all([this](int position, const QStringList& cells) {
                // Column 0 holds the position, which pickAt and deleteTicked read back with
                // leadingNumber.
                model_->appendRow(QStringList{QString::number(position)} + cells);
            });
        });
    } catch (const StoreError& e) {
        prompts().message(QStringLiteral("读取销售商资料出错：") + e.text(), QStringLiteral("出错提示"));
    }
    qiyong_anniu(this);
}

bool Fxssguanli::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lv_xss_->viewport() && event->type() == QEvent::MouseButtonPress)
        pickAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
    return DialogFrame::eventFilter(watched, event);  // the view still selects and ticks the row
}

// A press picks the row under the mouse's height, whichever column or button it hit.
void Fxssguanli::pickAt(int y) {
    // Probing at x = 1 gives the index of that row's first column; a press below the last row
    // gives an invalid index and changes nothing.
    const QModelIndex index = lv_xss_->indexAt(QPoint(1, y));
    if (!index.isValid()) return;
    xss_weizhi_ = static_cast<int>(leadingNumber(model_->cell(index.row(), 0)));
    DealerBoxes b;
    try {
        // On a false result or a StoreError the boxes keep their texts, although xss_weizhi_
        // already holds the new position.
        if (!lv_xss_dianji(xss_weizhi_, &b)) return;
    } catch (const StoreError&) {
        return;
    }
    t_xss_mingzi_->setText(b.name);
    t_xss_yifu_->setText(b.paid);
    t_xss_weifu_->setText(b.unpaid);
    t_xss_ys_->setText(b.balance);
    t_xss_ziliao_->setText(b.details);
}

DealerBoxes Fxssguanli::boxes() const {
    // The five texts go in DealerBoxes' order: name, paid, unpaid, balance, details.
    return {t_xss_mingzi_->text(), t_xss_yifu_->text(), t_xss_weifu_->text(), t_xss_ys_->text(),
            t_xss_ziliao_->text()};
}

void Fxssguanli::emptyBoxes() {
    t_xss_ziliao_->clear();
    t_xss_mingzi_->clear();
    // The figure boxes go back to "0", not empty, while the name, details and amount boxes are
    // cleared.
    t_xss_yifu_->setText(QStringLiteral("0"));
    t_xss_weifu_->setText(QStringLiteral("0"));
    t_xss_ys_->setText(QStringLiteral("0"));
    t_xss_zy_->clear();
}

void Fxssguanli::confirmEdit() {
    // The list reloads only when the edit was written; otherwise the list and the boxes stay as
    // they are.
    if (confirmDealerEdit(xss_weizhi_, boxes()) == EditOutcome::Written) pressByCode(Cmaichu_all_);
}

void Fxssguanli::deleteTicked() {
    // A question first, then a masked password prompt; an empty entry or a wrong password ends
    // without a message.
    if (!prompts().question(QStringLiteral("确认要删除此行吗？"), QString())) return;
    const QString typed = prompts().input(QStringLiteral("请输入密码，然后才有权限删除数据"), true);
    if (typed.isEmpty() || !passwordMatches(typed)) return;
    // The position is reset before deleting, since the picked row may be among those deleted.
    xss_weizhi_ = 0;
    std::vector<int> ticked;
    // The ticked rows, not the selected one, are deleted, with their positions read from column 0.
    for (int row : model_->checkedRows())
        ticked.push_back(static_cast<int>(leadingNumber(model_->cell(row, 0))));
    // A false result ends here; a true one is reported as done and reloads the list.
    if (!xss_lv_shanchu(ticked)) return;
    prompts().message(QStringLiteral("要求处理完毕！"), QString());
    pressByCode(Cmaichu_all_);
}

void Fxssguanli::repayment() {
    if (repay(boxes(), t_xss_zy_->text(), xss_weizhi_) != RepaymentOutcome::Written) return;
    // The reload (which also resets xss_weizhi_) comes first, then the boxes are emptied, so no
    // figures of the settled dealer remain.
    pressByCode(Cmaichu_all_);
    emptyBoxes();
}

void registerDealerScreen() {
    // The frame opens the screen by this name and builds a new Fxssguanli on each opening.
    registerDialog(QStringLiteral("Fxssguanli"),
                   [](QWidget* opener) -> QDialog* { return new Fxssguanli(opener); });
}

}  // namespace tarvento
