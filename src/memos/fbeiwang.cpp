/*
 * Shows the memo dialog, registered under the name "Fbeiwang", which lists every memo, adds one
 * from the three boxes and deletes the ticked rows, through memoRows, addMemo and deleteMemos of
 * the memo book. After every add or delete attempt, whether it worked or failed, the list is
 * refilled from the memo record set. This keeps list row N matched to record N+1, which the delete
 * depends on. Leaving by the × button, by the back button or by Escape goes through reject().
 * reject() refreshes the main screen's memo list before the dialog closes, unless
 * closeRefusedWhileBusy refuses the close.
 */
#include "memos/fbeiwang.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

#include "common/seams.h"
#include "mainscreen/fzhujiemian.h"
#include "memos/memo_book.h"
#include "shell/band_delegate.h"
#include "shell/controls.h"
#include "shell/frame.h"
#include "shell/list_model.h"
#include "shell/list_output.h"
#include "store/store_error.h"

namespace tarvento {

namespace {

// Face colour of the × and delete buttons; kGreen is the face of the back, add and clear buttons.
const QColor kLightRed(255, 160, 160);
const QColor kGreen(0, 255, 0);

class Fbeiwang : public DialogFrame {
public:
    // Builds every control at a fixed twip position and wires the buttons. Only then does it empty
    // the boxes and fill the list once, so both start in a known state.
    explicit Fbeiwang(QWidget* opener)
        : DialogFrame(opener, QStringLiteral("Fbeiwang"), QString(), 10215, 6060, true) {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, bgrColour(0x00C0C000));
        setPalette(p);

        QPushButton* command1 = button("Command1", "×", 9600, 70, 420, 195, kLightRed);
        model_ = new ListModel(
            {QStringLiteral("事件提要"), QStringLiteral("提示时间"), QStringLiteral("详细内容")}, true, this);
        model_->setBands(QColor(151, 222, 151), QColor(4, 251, 4));
        // One width per model column, in the same order as the three headers above.
        QTreeView* list = makeListView(this, QStringLiteral("beiwang_Lv_guanli"), model_, {1800, 1500, 6000});
        placeTwips(list, 120, 300, 9975, 3285);
        setListDescriber(list, [] { return ListDescription{QStringLiteral("备忘录管理"), {}}; });
        showBands(list);
        QPushButton* cdell = button("Cdell", "删除选中记录", 120, 3600, 1860, 495, kLightRed);
        QPushButton* back = button("Cbeiwang_q", "返回主界面", 2280, 3600, 1860, 495, kGreen);

        label("Label3", "备忘详细内容：", 5640, 3780);
        xiangxi_ = new QPlainTextEdit(this);
        xiangxi_->setObjectName(QStringLiteral("Tbeiwang_xiangxi"));
        placeTwips(xiangxi_, 5640, 4080, 4455, 1275);
        label("Label1", "主题：", 120, 4740);
        guanjianci_ = box("Tbeiwang_guanjianci", 120, 5040);
        label("Label2", "提醒时间：", 2880, 4740);
        tishi_ = box("Tbeiwang_tishisjian", 2880, 5040);
        QPushButton* add = button("cbeiwang_tianjia", "确定录入备忘", 5640, 5400, 1860, 495, kGreen);
        QPushButton* cls = button("Cbeiwang_cls", "清空", 8220, 5400, 1860, 495, kGreen);

        connect(command1, &QPushButton::clicked, this, &Fbeiwang::leave);
        connect(back, &QPushButton::clicked, this, &Fbeiwang::leave);
        connect(cls, &QPushButton::clicked, this, &Fbeiwang::emptyBoxes);
        connect(add, &QPushButton::clicked, this, &Fbeiwang::addOne);
        connect(cdell, &QPushButton::clicked, this, &Fbeiwang::deleteTicked);

        // Called after the boxes exist, because emptyBoxes dereferences all three pointers.
        emptyBoxes();
        beiwanglu_LV();
    }

protected:
    // The raised edge of the borderless window: white along the left and top, black along the
    // bottom and right.
    void paintEvent(QPaintEvent* e) override {
        DialogFrame::paintEvent(e);
        QPainter painter(this);
        const int w = width() - 1, h = height() - 1;
        painter.setPen(QPen(Qt::white, 1));
        painter.drawLine(0, 0, w, 0);
        painter.drawLine(0, 0, 0, h);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(0, h, w, h);
        painter.drawLine(w, 0, w, h);
    }

    // Escape leaves the way the two buttons do.
    void reject() override {
        // While busy, Escape does nothing at all, and the main screen's memo list is not refreshed
        // either.
        if (closeRefusedWhileBusy()) return;
        // The refresh runs while this dialog still exists, so the main screen shows every add and
        // delete made here.
        refreshMainScreenMemoList();
        DialogFrame::reject();
    }

private:
    QPushButton* button(const char* name, const char* caption, int x, int y, int w, int h,
                        const QColor& colour) {
        QPushButton* b = makeButton(this, name, QString::fromUtf8(caption), x, y, w, h);
        setButtonFace(b, colour);
        return b;
    }
    void label(const char* name, const char* caption, int x, int y) {
        makeLabel(this, name, QString::fromUtf8(caption), x, y, 1515, 255);
    }
    QLineEdit* box(const char* name, int x, int y) { return makeBox(this, name, x, y, 2715, 315); }

    // A failed read is swallowed and leaves rows empty, so the list is emptied rather than left
    // showing stale rows.
    void beiwanglu_LV() {
        std::vector<QStringList> rows;
        try {
            rows = memoRows();
        } catch (const StoreError&) {
        }
        model_->fill(rows);
    }

    void emptyBoxes() {
        guanjianci_->clear();
        tishi_->clear();
        xiangxi_->clear();
    }

    // The close goes through reject(), which refreshes the main screen's memo list first.
    void leave() { close(); }

    // Three outcomes. Empty input keeps the boxes and the list as they are. A failed write refills
    // the list but keeps the typed text so it can be retried. Success refills the list and then
    // empties the boxes.
    void addOne() {
        try {
            if (addMemo(guanjianci_->text(), tishi_->text(), xiangxi_->toPlainText()) ==
                MemoAddResult::BoxEmpty) {
                prompts().message(QStringLiteral("输入有误，请查看后修改"), QString());
                return;
            }
        } catch (const StoreError& e) {
            prompts().message(QStringLiteral("备忘没有保存：") + e.text(), QString());
            beiwanglu_LV();
            return;
        }
        prompts().message(QStringLiteral("信息录入成功！"), QString());
        beiwanglu_LV();
        emptyBoxes();
    }

    // Ticked model rows are 0-based, and deleteMemos takes 1-based record positions: ticked rows 0
    // and 2 become positions 1 and 3. With nothing ticked the vector stays empty, deleteMemos
    // returns at once, and the list is still refilled.
    void deleteTicked() {
        std::vector<int> positions;
        for (int row : model_->checkedRows()) positions.push_back(row + 1);
        try {
            deleteMemos(positions);
        } catch (const StoreError& e) {
            prompts().message(QStringLiteral("备忘没有删除：") + e.text(), QString());
        }
        beiwanglu_LV();
    }

    ListModel* model_ = nullptr;
    QLineEdit* guanjianci_ = nullptr;
    QLineEdit* tishi_ = nullptr;
    QPlainTextEdit* xiangxi_ = nullptr;
};

}  // namespace

// Each opening constructs a new dialog with the opener passed through.
void registerMemoScreen() {
    registerDialog(QStringLiteral("Fbeiwang"), [](QWidget* opener) { return new Fbeiwang(opener); });
}

}  // namespace tarvento
