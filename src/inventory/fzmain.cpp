/*
 * Builds the goods-intake screen and routes its mode buttons, confirm button, list presses, box
 * edits and drop-downs to the list readers and the inventory ledger. ruku_moshi_ holds the current
 * mode as a short text, and confirm() reads it to call the add, modify or delete, passing the
 * screen as the LedgerScreen the ledger calls back to lock buttons, empty boxes and refill the
 * list. In modify mode a press on a list row picks that receipt: its position goes into
 * lhp_ruku_xuhao_ and its fields into the boxes, while ruku_tianchong_ keeps the boxes'
 * text-change filters from refilling the list meanwhile. Each list fill takes a token from fills_
 * and hands it to the walk.
 */
#include "inventory/fzmain.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTimer>
#include <QTreeView>

#include "common/pump.h"
#include "common/seams.h"
#include "common/store_failure.h"
#include "inventory/entry_box.h"
#include "inventory/fzmain_lists.h"
#include "labels/label_action.h"
#include "shell/controls.h"
#include "shell/list_model.h"
#include "shell/number_keys.h"
#include "store/store_error.h"

namespace tarvento {

namespace {

// The mode texts also name the picture files: ruku_tupian loads pic/<mode>.jpg for each.
const QString kModeQuery = QStringLiteral("cha");
const QString kModeAdd = QStringLiteral("jia");
const QString kModeModify = QStringLiteral("gai");
const QString kModeDelete = QStringLiteral("shan");

// Kept in xiala_leixing_ while a drop-down is open, so a click on an entry knows which box to
// fill.
const QString kDropCode = QStringLiteral("编号");
const QString kDropName = QStringLiteral("名称");
const QString kDropSupplier = QStringLiteral("单位");

constexpr int kPictureSide = 1695;  // twips of pic_hpguanli as designed
constexpr int kDropDownTop = 5460;  // List_ruku_xuanzhe as designed
constexpr int kDropDownHeight = 2550;

constexpr FlatEdges kButtonEdges{"1px solid #808080", "2px inset #606060", "#909090"};

}  // namespace

// buildControls runs first because the rest of the load clears and sets the widgets it creates.
fzmain::fzmain()
    : MainScreenFrame(MainScreenId::GoodsIntake, QStringLiteral("fzmain"),
                      QStringLiteral("TarventoV1.3---货品入库管理"), QStringLiteral("货品入库管理"), true) {
    buildControls();

    // The rest of the load.
    for (QLineEdit* box : {thp_ruku_bianhao_, thp_ruku_mingzi_, thp_ruku_danjia_, thp_ruku_shuliang_,
                           thp_ruku_danwei_, thp_ruku_chexing_})
        box->clear();
    busyLockOn();
    thp_ruku_huokuan_ok_->setChecked(true);
    model_->clear();  // ruku_lv_chushihua
    // The screen starts in query mode, where confirm() matches no branch and does nothing.
    ruku_moshi_ = kModeQuery;
    ruku_tupian(kModeQuery);
    lhp_ruku_xuhao_->clear();
    // With the drop-down hidden, Timer1 keeps the applicability box shown.
    List_ruku_xuanzhe_->hide();
    busyLockOff();
}

void fzmain::buildControls() {
    QWidget* c = client();

    QGroupBox* frame = makeFrame(c, "Frame_changyong", QStringLiteral("常用操作区"), 60, 60, 1875, 7995);
    C_huopin_chaxun_ = makeFlatButton(frame, "C_huopin_chaxun", QStringLiteral("货品查询"), 180, 360, 1500,
                                      500, 0x00E0E0E0, kButtonEdges);
    C_huopin_tianjia_ = makeFlatButton(frame, "C_huopin_tianjia", QStringLiteral("货品添加"), 180, 1080, 1500,
                                       500, 0x00E0E0E0, kButtonEdges);
    C_huopin_xiugai_ = makeFlatButton(frame, "C_huopin_xiugai", QStringLiteral("货品修改"), 180, 1800, 1500,
                                      500, 0x00E0E0E0, kButtonEdges);
    C_huopin_shanchu_ = makeFlatButton(frame, "C_huopin_shanchu", QStringLiteral("货品删除"), 180, 2520, 1500,
                                       500, 0x00E0E0E0, kButtonEdges);
    pic_hpguanli_ = makePicture(frame, "pic_hpguanli", 60, 4080, kPictureSide, kPictureSide);
    QLabel* picBg = makePicture(frame, "picBg", 60, 7740, 135, 135);
    picBg->hide();

    // The wait label first, so the list lies over it.
    makeWaitLabel(c, twipsRect(4680, 1500, 6015, 975), QStringLiteral("正在搜索数据库中。。。"), 0x000000FF,
                  15);
    // The first column holds the receipt's position in rs_ruku; confirm() and pickAt read it back
    // from column 0. The eight columns after it follow receiptListColumns in order.
    model_ = new ListModel({QStringLiteral("序号"), QStringLiteral("货品编码"), QStringLiteral("货品名称"),
                            QStringLiteral("进货价"), QStringLiteral("数量"), QStringLiteral("进货日期"),
                            QStringLiteral("适用范围"), QStringLiteral("单位"), QStringLiteral("货款")},
                           true, this);
    hpruk_lv_ = makeListView(c, QStringLiteral("hpruk_lv"), model_,
                             {800, 1300, 1500, 800, 800, 1000, 3800, 1500, 1500});
    placeTwips(hpruk_lv_, 2040, 105, 13215, 4440);
    addLabelAction(hpruk_lv_, LabelSource::Intake);
    // The filter sits on the viewport so that a press on a row in modify mode reaches eventFilter
    // and then pickAt.
    hpruk_lv_->viewport()->installEventFilter(this);

    // Holds the picked receipt's position as text; entry() passes it on as pickedPosition, and the
    // ledger ignores a modify while it is empty.
    lhp_ruku_xuhao_ = makeLabel(c, "lhp_ruku_xuhao", QStringLiteral("序号暂放处"), 9720, 4200, 435, 195);
    makeLabel(c, "lhp_ruku_bianhao", QStringLiteral("货品编号："), 2040, 4620, 1455, 315);
    thp_ruku_bianhao_ = styleEntryBox(makeBox(c, "thp_ruku_bianhao", 2040, 4980, 2595, 435));
    QPushButton* dropCode = makeFlatButton(c, "C_xiala_bianma", QStringLiteral("▼"), 4680, 4980, 405, 435,
                                           0x00C0C000, kButtonEdges);
    makeLabel(c, "lhp_ruku_mingzi", QStringLiteral("货品名称："), 5160, 4620, 1455, 315);
    thp_ruku_mingzi_ = styleEntryBox(makeBox(c, "thp_ruku_mingzi", 5160, 4980, 2055, 435));
    QPushButton* dropName = makeFlatButton(c, "C_xiala_mingzi", QStringLiteral("▼"), 7260, 4980, 405, 435,
                                           0x00C0C000, kButtonEdges);
    makeLabel(c, "lhp_ruku_danjia", QStringLiteral("货品单价："), 7740, 4620, 1455, 315);
    thp_ruku_danjia_ = styleEntryBox(makeBox(c, "thp_ruku_danjia", 7740, 4980, 1575, 435));
    makeLabel(c, "lhp_ruku_shuliang", QStringLiteral("货品数量："), 9360, 4620, 1455, 315);
    thp_ruku_shuliang_ = styleEntryBox(makeBox(c, "thp_ruku_shuliang", 9360, 4980, 1515, 435));
    makeLabel(c, "lhp_ruku_danwei", QStringLiteral("供货单位："), 10980, 4620, 1455, 315);
    thp_ruku_danwei_ = styleEntryBox(makeBox(c, "thp_ruku_danwei", 10980, 4980, 2355, 435));
    QPushButton* dropSupplier = makeFlatButton(c, "C_xiala_danwei", QStringLiteral("▼"), 13380, 4980, 405,
                                               435, 0x00C0C000, kButtonEdges);
    thp_ruku_huokuan_ok_ =
        makeOption(c, "thp_ruku_huokuan_ok", QStringLiteral("货款已付"), 13980, 4800, 1095, 315);
    setTextColour(thp_ruku_huokuan_ok_, 0x00FF0000);
    thp_ruku_huokuan_ng_ =
        makeOption(c, "thp_ruku_huokuan_ng", QStringLiteral("货款未付"), 13980, 5220, 1155, 315);
    setTextColour(thp_ruku_huokuan_ng_, 0x000000FF);
    makeLabel(c, "Label1", QStringLiteral("备注（适用范围）："), 7740, 5580, 1755, 255);
    thp_ruku_chexing_ = styleEntryBox(makeBox(c, "thp_ruku_chexing", 7740, 5880, 5595, 435));

    // One list serves all three ▼ buttons; placeDropDown moves it under whichever box it is
    // filling.
    dropDownModel_ = new QStringListModel(this);
    List_ruku_xuanzhe_ = new QListView(c);
    List_ruku_xuanzhe_->setObjectName(QStringLiteral("List_ruku_xuanzhe"));
    List_ruku_xuanzhe_->setModel(dropDownModel_);
    List_ruku_xuanzhe_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List_ruku_xuanzhe_->setUniformItemSizes(true);
    placeTwips(List_ruku_xuanzhe_, 2040, kDropDownTop, 2595, kDropDownHeight);

    QPushButton* enter = makeFlatButton(c, "Chuopin_enter", QStringLiteral("确认按钮"), 13740, 5880, 1500,
                                        500, 0x0080FF80, kButtonEdges);
    Call_xianshi_ = makeFlatButton(c, "Call_xianshi", QStringLiteral("显示全部记录"), 13740, 6660, 1515, 500,
                                   0x00FFFF80, kButtonEdges);
    List_ruku_xuanzhe_->raise();  // the open list lies over the boxes below it

    // Every 200 ms the applicability box is hidden while the drop-down is shown and shown again
    // once the drop-down hides.
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(200);
    connect(Timer1_, &QTimer::timeout, this,
            [this] { thp_ruku_chexing_->setHidden(!List_ruku_xuanzhe_->isHidden()); });
    Timer1_->start();

    // Only modify keeps the pick; every other mode clears lhp_ruku_xuhao_, so a later modify needs
    // a fresh pick.
    connect(C_huopin_chaxun_, &QPushButton::clicked, this, [this] { setMode(kModeQuery, false); });
    connect(C_huopin_tianjia_, &QPushButton::clicked, this, [this] { setMode(kModeAdd, false); });
    connect(C_huopin_xiugai_, &QPushButton::clicked, this, [this] { setMode(kModeModify, true); });
    connect(C_huopin_shanchu_, &QPushButton::clicked, this, [this] { setMode(kModeDelete, false); });
    connect(enter, &QPushButton::clicked, this, [this] { confirm(); });
    connect(Call_xianshi_, &QPushButton::clicked, this, [this] { showAll(); });

    // Each change in the code, name, price or quantity box refilters the list by that rs_ruku
    // column; the supplier and applicability boxes do not filter.
    connect(thp_ruku_bianhao_, &QLineEdit::textChanged, this,
            [this] { filterBy(thp_ruku_bianhao_, QStringLiteral("编码")); });
    connect(thp_ruku_mingzi_, &QLineEdit::textChanged, this,
            [this] { filterBy(thp_ruku_mingzi_, QStringLiteral("名称")); });
    connect(thp_ruku_danjia_, &QLineEdit::textChanged, this,
            [this] { filterBy(thp_ruku_danjia_, QStringLiteral("进货价")); });
    connect(thp_ruku_shuliang_, &QLineEdit::textChanged, this,
            [this] { filterBy(thp_ruku_shuliang_, QStringLiteral("数量")); });
    // Presses into the code, name or supplier box close the drop-down; see eventFilter.
    for (QLineEdit* box :
         {thp_ruku_bianhao_, thp_ruku_mingzi_, thp_ruku_danwei_, thp_ruku_danjia_, thp_ruku_shuliang_})
        box->installEventFilter(this);
    // The keys allowed here match the ledger's checks: a price with a decimal point, a quantity of
    // digits only.
    filterNumberKeys(thp_ruku_danjia_, NumberKeys::Decimal, EditingKeys::Guarded);
    filterNumberKeys(thp_ruku_shuliang_, NumberKeys::Digits, EditingKeys::Guarded);

    connect(dropCode, &QPushButton::clicked, this,
            [this] { openArticleDropDown(thp_ruku_bianhao_, kDropCode); });
    connect(dropName, &QPushButton::clicked, this,
            [this] { openArticleDropDown(thp_ruku_mingzi_, kDropName); });
    connect(dropSupplier, &QPushButton::clicked, this, [this] { openSupplierDropDown(); });
    // The clicked entry's text goes into the box that xiala_leixing_ names.
    connect(List_ruku_xuanzhe_, &QListView::clicked, this,
            [this](const QModelIndex& index) { chooseFromDropDown(index.data().toString()); });
}

// ---- modes and confirm ----

void fzmain::setMode(const QString& mode, bool keepPicked) {
    ruku_moshi_ = mode;
    if (!keepPicked) lhp_ruku_xuhao_->clear();
    // The code box is locked in modify mode because the modify finds the summary row by
    // pickedCode_, not by the box text.
    thp_ruku_bianhao_->setEnabled(mode != kModeModify);
    ruku_tupian(mode);
}

// Raw box texts, untrimmed; the ledger trims and checks them. pickedPosition is whatever the
// position label shows.
ReceiptEntry fzmain::entry() const {
    ReceiptEntry e;
    e.code = thp_ruku_bianhao_->text();
    e.name = thp_ruku_mingzi_->text();
    e.unitPrice = thp_ruku_danjia_->text();
    e.quantity = thp_ruku_shuliang_->text();
    e.supplier = thp_ruku_danwei_->text();
    e.applicability = thp_ruku_chexing_->text();
    e.paid = thp_ruku_huokuan_ok_->isChecked();
    e.pickedPosition = lhp_ruku_xuhao_->text();
    return e;
}

// Delete sends the positions from column 0 of the ticked rows, not their row numbers in the list,
// since a filtered list does not run in step with rs_ruku.
void fzmain::confirm() {
    if (ruku_moshi_ == kModeAdd) {
        huopin_tianjia(entry(), *this);
    } else if (ruku_moshi_ == kModeModify) {
        huopin_xiugai(entry(), pickedCode_.trimmed(), *this);
    } else if (ruku_moshi_ == kModeDelete) {
        QList<int> ticked;
        for (int row : model_->checkedRows()) ticked.append(model_->cell(row, 0).toInt());
        huopin_shanchu(ticked, *this);
    }
}

// ---- screen helpers (module 共用函数区) ----

void fzmain::ruku_qingkong() {
    // Only the four boxes are emptied; supplier, applicability and the payment choice keep their
    // values.
    thp_ruku_bianhao_->clear();
    thp_ruku_mingzi_->clear();
    thp_ruku_danjia_->clear();
    thp_ruku_shuliang_->clear();
}

void fzmain::ruku_tupian(const QString& mode) {
    showModePicture(pic_hpguanli_, mode, twips(kPictureSide), twips(kPictureSide));
}

// Setting the boxes fires their textChanged filters; while ruku_tianchong_ is 1, filterBy returns
// before clearing the list, so the list keeps showing the row that was picked.
void fzmain::lv_ruku_dianji(int position) {
    ruku_tianchong_ = 1;  // the boxes' filters stay quiet while the pick fills them
    try {
        const ReceiptEntry e = pickReceipt(position);
        thp_ruku_bianhao_->setText(e.code);
        // The modify later looks up the summary row by this code, trimmed.
        pickedCode_ = e.code;
        thp_ruku_mingzi_->setText(e.name);
        // A stored price or quantity the boxes' keys could not have typed leaves its box empty, so a
        // modify cannot carry it (or the previous pick's value) back into the books.
        takeBoxText(thp_ruku_danjia_, e.unitPrice);
        takeBoxText(thp_ruku_shuliang_, e.quantity);
        thp_ruku_danwei_->setText(e.supplier);
        thp_ruku_chexing_->setText(e.applicability);
        (e.paid ? thp_ruku_huokuan_ok_ : thp_ruku_huokuan_ng_)->setChecked(true);
        pump();
    } catch (const StoreError& e) {
        tellStoreFailure(e);
    }
    ruku_tianchong_ = 0;
}

void fzmain::pickAt(int y) {
    busyLockOn();
    // The row under the mouse's vertical position, whichever column was pressed.
    const QModelIndex index = hpruk_lv_->indexAt(QPoint(1, y));
    // A press below the last row gives an invalid index and picks nothing.
    if (index.isValid()) {
        const QString position = model_->cell(index.row(), 0);
        lhp_ruku_xuhao_->setText(position);
        lv_ruku_dianji(position.toInt());
    }
    busyLockOff();
}

// ---- the list ----

void fzmain::showAll() {
    // Clears the list and refills it inside refillHidden; when the walk returns no rows the list
    // stays empty.
    busyLockOn();
    const Superseded superseded = fills_.start();
    try {
        refillHidden(hpruk_lv_, [&] {
            model_->clear();
            if (const auto rows = receiptRowsAll(superseded)) model_->fill(*rows);
        });
    } catch (const StoreError& e) {
        tellStoreFailure(e);
    }
    busyLockOff();
}

// An empty box leaves the list as it stands rather than showing everything, and so does a pick in
// progress.
void fzmain::filterBy(QLineEdit* box, const QString& column) {
    const Superseded superseded = fills_.start();
    try {
        refillHidden(hpruk_lv_, [&] {
            if (box->text().isEmpty() || ruku_tianchong_ != 0) return;
            model_->clear();
            if (const auto rows = receiptRowsContaining(column, box->text(), superseded)) model_->fill(*rows);
        });
    } catch (const StoreError& e) {
        tellStoreFailure(e);
    }
}

// ---- drop-downs ----

void fzmain::placeDropDown(QLineEdit* box) {
    // Every drop-down gets the same top and height; only its left edge and width follow the box it
    // serves.
    List_ruku_xuanzhe_->setGeometry(box->x(), twips(kDropDownTop), box->width(), twips(kDropDownHeight));
    List_ruku_xuanzhe_->raise();
}

// The code and name lists re-open rs_zonghui in that order; on a store failure the list is left
// cleared with its visibility unchanged.
void fzmain::openArticleDropDown(QLineEdit* box, const QString& kind) {
    xiala_leixing_ = kind;
    dropDownModel_->setStringList({});
    placeDropDown(box);
    QStringList entries;
    try {
        entries = kind == kDropCode ? articleCodesByCode() : articleNamesByName();
    } catch (const StoreError& e) {
        tellStoreFailure(e);
        return;
    }
    if (entries.isEmpty()) return;  // the list stays empty and keeps its visibility
    List_ruku_xuanzhe_->hide();
    dropDownModel_->setStringList(entries);
    List_ruku_xuanzhe_->show();
}

// The supplier list is always shown; when the read fails it holds only the walk-in seller.
void fzmain::openSupplierDropDown() {
    xiala_leixing_ = kDropSupplier;
    dropDownModel_->setStringList({});
    List_ruku_xuanzhe_->hide();
    placeDropDown(thp_ruku_danwei_);
    try {
        dropDownModel_->setStringList(supplierNamesForDropDown());
    } catch (const StoreError& e) {
        dropDownModel_->setStringList({kWalkInSeller});
        tellStoreFailure(e);
    }
    List_ruku_xuanzhe_->show();
}

void fzmain::chooseFromDropDown(const QString& text) {
    // Setting the code or name box fires its textChanged filter and refilters the list; setting
    // the supplier box does not.
    if (xiala_leixing_ == kDropCode)
        thp_ruku_bianhao_->setText(text);
    else if (xiala_leixing_ == kDropName)
        thp_ruku_mingzi_->setText(text);
    else if (xiala_leixing_ == kDropSupplier)
        thp_ruku_danwei_->setText(text);
    List_ruku_xuanzhe_->hide();
}

// ---- events: row press, clicks into boxes, key filters ----

bool fzmain::eventFilter(QObject* watched, QEvent* event) {
    // Presses are only watched here, never swallowed: the base class's answer is returned, so the
    // widget still gets them.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == hpruk_lv_->viewport()) {
            if (ruku_moshi_ == kModeModify)
                pickAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
        } else if (watched == thp_ruku_bianhao_ || watched == thp_ruku_mingzi_ ||
                   watched == thp_ruku_danwei_) {
            List_ruku_xuanzhe_->hide();
        }
    }
    return MainScreenFrame::eventFilter(watched, event);
}

// ---- what the ledger asks of the screen ----

void fzmain::busyLockOn() {
    jinyong_anniu(this);
}
void fzmain::busyLockOff() {
    qiyong_anniu(this);
}
// The ledger calls this after a successful add.
void fzmain::emptyFourBoxes() {
    ruku_qingkong();
}
// Refills through the show-all button rather than by calling showAll directly.
void fzmain::refreshList() {
    pressByCode(Call_xianshi_);
}

// The factory creates a new screen each time the frame asks for one.
void registerGoodsIntakeScreen() {
    registerMainScreen(MainScreenId::GoodsIntake, [] { return new fzmain; });
}

}  // namespace tarvento
