/*
 * The returns screen: a list of sold lines in sale-date order, with edit boxes beneath it. A press
 * on a row records its position, taken from the row's first cell, and the row id shown with it,
 * then fills the boxes through shouhou_dianji. The return and correction buttons act on that pick
 * through returnPickedLine and correctPickedLine, then refill the list by pressing "显示所有记录" in
 * code. Each handler runs its work between jinyong_anniu and qiyong_anniu.
 */
#include "returns/fshouhou.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeView>

#include "common/numbers.h"
#include "common/seams.h"
#include "dealers/delivery_note_print.h"
#include "dealers/form_controls.h"
#include "returns/aftersales.h"
#include "shell/controls.h"
#include "shell/list_model.h"
#include "store/store_error.h"

namespace tarvento {
namespace {

constexpr unsigned kFormBack = 0x00E0E0E0;
constexpr unsigned kBoxBack = 0x00FFFFFF;
constexpr unsigned kBoxText = 0x00800000;
constexpr unsigned kRed = 0x000000FF;

// Nine headers: the position, then the eight columns that shouhou_rows lists.
const QStringList kHeaders = {QStringLiteral("序号"),     QStringLiteral("编码"),   QStringLiteral("名称"),
                              QStringLiteral("库存均价"), QStringLiteral("销售价"), QStringLiteral("数量"),
                              QStringLiteral("销售日期"), QStringLiteral("销售商"), QStringLiteral("货款")};
// Widths are in twips, paired with the headers by index, and converted with twips() when applied.
const std::vector<int> kWidths = {600, 1000, 1500, 1000, 900, 900, 1500, 1500, 1000};

}  // namespace

Fshouhou::Fshouhou(QWidget* opener)
    : DialogFrame(opener, QStringLiteral("Fshouhou"), QStringLiteral("售后管理界面"), 9780, 5445, false) {
    buildControls();

    // Load: nothing picked, the wait label's text, the dealer and payment boxes hidden. The list
    // stays empty, without columns, until "显示所有记录".
    xuanzhong_weizhi_ = 0;
    QLabel* wait = findChild<QLabel*>(QStringLiteral("Lxinxi"));
    QFont f = wait->font();
    f.setPointSize(15);
    wait->setFont(f);
    wait->setText(QStringLiteral("正在搜索数据库中。。。"));
    t_xss_->hide();
    t_xshk_->hide();
    findChild<QLabel*>(QStringLiteral("Label3"))->hide();
    findChild<QLabel*>(QStringLiteral("Label4"))->hide();
}

// Closing the screen refreshes the main screen's lists and figures (its button "点击刷新数据").
Fshouhou::~Fshouhou() {
    requestMainScreenRefresh();
}

void Fshouhou::buildControls() {
    fillBackground(this, QPalette::Window, bgrColour(kFormBack));

    makeWaitLabel(this, twipsRect(1500, 1800, 6015, 975), QStringLiteral("正在处理数据中。。。。。。。"),
                  kRed, 0);
    // A placeholder with no headers; shouhou_lv_chushihua replaces it before the first fill.
    model_ = new ListModel({}, false, this);
    lv_shouhou_ = makeListView(this, QStringLiteral("lv_shouhou"), model_, {});
    lv_shouhou_->setGeometry(twipsRect(75, 75, 9615, 4815));
    // Presses on the list's viewport go through eventFilter to pickAt.
    lv_shouhou_->viewport()->installEventFilter(this);
    addDeliveryNoteAction(lv_shouhou_);

    Cshoe_all_ =
        formButton(this, "Cshoe_all", QStringLiteral("显示所有记录"), 120, 4920, 1320, 435, 0x0000FF00);
    auto* C_dell = formButton(this, "C_dell", QStringLiteral("删除选中记录(客户退货)"), 4350, 4950, 3720, 435,
                              0x000000FF);

    // The edit row lies below the window's inner height: out of sight, still reached with Tab.
    makeLabel(this, "Label1", QStringLiteral("销售价："), 120, 5550, 1215, 255);
    t_xsj_ = makeColouredBox(this, "t_xsj", 120, 5760, 2055, 375, kBoxBack, kBoxText);
    makeLabel(this, "Label2", QStringLiteral("销售数量："), 2280, 5520, 1215, 255);
    t_xssl_ = makeColouredBox(this, "t_xssl", 2280, 5760, 2055, 375, kBoxBack, kBoxText);
    makeLabel(this, "Label3", QStringLiteral("销售商："), 4440, 5520, 1215, 255);
    t_xss_ = makeColouredBox(this, "t_xss", 4440, 5760, 2055, 375, kBoxBack, kBoxText);
    makeLabel(this, "Label4", QStringLiteral("货款："), 6600, 5520, 1215, 255);
    t_xshk_ = makeColouredBox(this, "t_xshk", 6600, 5760, 2055, 375, kBoxBack, kBoxText);
    T1_ = makeColouredBox(this, "T1", 150, 6225, 2055, 375, kBoxBack, kBoxText);
    auto* C_xiugai =
        formButton(this, "C_xiugai", QStringLiteral("修改选中记录"), 8400, 6225, 1320, 435, 0x0080C0FF);

    connect(Cshoe_all_, &QPushButton::clicked, this, [this] { showAll(); });
    connect(C_dell, &QPushButton::clicked, this, [this] { takeBack(); });
    connect(C_xiugai, &QPushButton::clicked, this, [this] { correct(); });
}

// A new model with headers is built on each fill, so no rows from an earlier fill remain.
void Fshouhou::shouhou_lv_chushihua() {
    lv_shouhou_->hide();
    ListModel* oldModel = model_;
    QItemSelectionModel* oldSelection = lv_shouhou_->selectionModel();
    model_ = new ListModel(kHeaders, false, this);
    lv_shouhou_->setModel(model_);
    // The old model and selection model are deleted only after setModel, since the view uses them
    // until the new one is in place.
    delete oldSelection;  // the view does not delete the selection model it replaces
    delete oldModel;
    for (size_t i = 0; i < kWidths.size(); ++i)
        lv_shouhou_->setColumnWidth(static_cast<int>(i), twips(kWidths[i]));
    lv_shouhou_->show();
}

void Fshouhou::showAll() {
    jinyong_anniu(this);
    shouhou_lv_chushihua();
    // The list stays in sight (empty) during the walk; its rows arrive together at the end.
    shownRowIds_.clear();
    pickedRowId_ = 0;
    try {
        std::vector<qint64> rowIds;
        model_->fill(shouhou_rows(&rowIds));
        // The ids are kept only after the fill succeeds; they stay aligned with the view's rows by
        // index.
        shownRowIds_ = std::move(rowIds);
    } catch (const StoreError& e) {
        prompts().message(QStringLiteral("读取售出记录出错：") + e.text(), QStringLiteral("出错提示"));
        qiyong_anniu(this);
        xuanzhong_weizhi_ = 0;
        return;
    }
    qiyong_anniu(this);
    xuanzhong_weizhi_ = 0;
}

bool Fshouhou::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lv_shouhou_->viewport() && event->type() == QEvent::MouseButtonPress)
        pickAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
    // The press still goes on to the base filter, so the view handles it as usual.
    return DialogFrame::eventFilter(watched, event);
}

void Fshouhou::pickAt(int y) {
    jinyong_anniu(this);
    const QModelIndex index = lv_shouhou_->indexAt(QPoint(1, y));
    // A press below the last row keeps the earlier pick, and that line is read into the boxes
    // again.
    if (index.isValid()) {
        // The first cell holds the position; a cell reading "12" picks row 12.
        xuanzhong_weizhi_ = static_cast<int>(leadingNumber(model_->cell(index.row(), 0)));
        // A view row with no stored id gives 0, which addresses the row number as it stands.
        pickedRowId_ = size_t(index.row()) < shownRowIds_.size() ? shownRowIds_[size_t(index.row())] : 0;
    }
    SoldLineBoxes b;
    try {
        // When there is no line at that row, the function returns false and the boxes keep their
        // text.
        if (shouhou_dianji(xuanzhong_weizhi_, &b, pickedRowId_)) {
            t_xsj_->setText(b.price);
            t_xssl_->setText(b.quantity);
            t_xss_->setText(b.dealer);
            t_xshk_->setText(b.payment);
        }
    } catch (const StoreError&) {
        // A pick that cannot be read leaves the boxes as they were.
    }
    // T1 shows the picked position, or 0 when nothing is picked.
    T1_->setText(QString::number(xuanzhong_weizhi_));
    qiyong_anniu(this);
}

void Fshouhou::takeBack() {
    jinyong_anniu(this);
    // The list is refilled after every outcome except NothingPicked, refusals and failures
    // included.
    if (returnPickedLine(xuanzhong_weizhi_, pickedRowId_) != ReturnOutcome::NothingPicked)
        pressByCode(Cshoe_all_);
    qiyong_anniu(this);
}

void Fshouhou::correct() {
    jinyong_anniu(this);
    const SoldLineBoxes b{t_xsj_->text(), t_xssl_->text(), t_xss_->text(), t_xshk_->text()};
    // Only Written clears the boxes and refills the list; a refused correction leaves the boxes as
    // typed so they can be edited.
    if (correctPickedLine(xuanzhong_weizhi_, b, pickedRowId_) == CorrectionOutcome::Written) {
        t_cls();
        pressByCode(Cshoe_all_);
    }
    qiyong_anniu(this);
}

void Fshouhou::t_cls() {
    t_xsj_->clear();
    t_xssl_->clear();
    t_xss_->clear();
    t_xshk_->clear();
    // Clearing the pick means the next button press is refused with "没有选择，请检查！".
    xuanzhong_weizhi_ = 0;
    pickedRowId_ = 0;
}

// The screen is made by name, with a new instance for each opener.
void registerReturnsScreen() {
    registerDialog(QStringLiteral("Fshouhou"),
                   [](QWidget* opener) -> QDialog* { return new Fshouhou(opener); });
}

}  // namespace tarvento
