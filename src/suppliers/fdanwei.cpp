/*
 * Builds and drives the supplier screen: a column of mode buttons, the supplier list, four entry
 * boxes and a label that holds the position of the row picked for a modify. The mode buttons only
 * record the mode and change the picture. The confirm button then hands the boxes, the picked
 * position or the ticked positions to the supplier_book operations, which write the books and call
 * back through SupplierScreen to lock the buttons, empty the boxes and relist. Typing into a box
 * refills the list with the rows whose column contains that text. A press on the list in modify
 * mode fills the boxes from the record set instead.
 */
#include "suppliers/fdanwei.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeView>

#include "common/pump.h"
#include "common/seams.h"
#include "common/store_failure.h"
#include "inventory/entry_box.h"
#include "inventory/ledger.h"
#include "shell/controls.h"
#include "shell/list_model.h"
#include "store/store_error.h"

namespace tarvento {

namespace {

// These mode strings are compared in confirm() and handed to showModePicture; in query mode a
// confirm writes nothing.
const QString kModeQuery = QStringLiteral("cha");
const QString kModeAdd = QStringLiteral("jia");
const QString kModeModify = QStringLiteral("gai");
const QString kModeDelete = QStringLiteral("shan");

// The same side is used for both width and height, converted through twips() on every mode change.
constexpr int kPictureSide = 1695;  // twips of pic_danwei as designed

}  // namespace

Fdanwei::Fdanwei()
    : MainScreenFrame(MainScreenId::Suppliers, QStringLiteral("Fdanwei"),
                      QStringLiteral("TarventoV1.3---单位管理"), QStringLiteral("单位管理"), true) {
    buildControls();
    // The rest of the load.
    t_danwei_xuhao_->clear();
    // Starts in query mode with an empty list and empty boxes. The position label has lost its
    // design caption, so a modify confirmed before any pick is ignored.
    danwei_moshi_ = kModeQuery;
    model_->clear();  // danwei_lv_chushihua
    emptyBoxes();
    danwei_tupian(kModeQuery);
}

void Fdanwei::buildControls() {
    QWidget* c = client();

    QGroupBox* frame = makeFrame(c, "Frame_changyong", QStringLiteral("常用操作区"), 60, 60, 1875, 7995);
    QPushButton* query =
        makeButton(frame, "C_danwei_chaxun", QStringLiteral("供货商查询"), 180, 360, 1500, 500);
    QPushButton* add =
        makeButton(frame, "C_danwei_tianjia", QStringLiteral("供货商添加"), 180, 1080, 1500, 500);
    QPushButton* modify =
        makeButton(frame, "C_danwei_xiugai", QStringLiteral("供货商修改"), 180, 1800, 1500, 500);
    QPushButton* remove =
        makeButton(frame, "C_danwei_shanchu", QStringLiteral("供货商删除"), 180, 2580, 1500, 500);
    pic_danwei_ = makePicture(frame, "pic_danwei", 80, 4440, kPictureSide, kPictureSide);
    QLabel* picBg = makePicture(frame, "picBg", 60, 2880, 75, 135);
    picBg->hide();

    makeWaitLabel(c, twipsRect(4680, 1500, 6015, 975), QStringLiteral("正在搜索数据库中。。。"), 0x000000FF,
                  15);
    // The first column, 序号, carries each row's record-set position: pickAt and the delete confirm
    // read it back and move the record set to it.
    model_ = new ListModel({QStringLiteral("序号"), QStringLiteral("单位编码"), QStringLiteral("单位名称"),
                            QStringLiteral("单位地址"), QStringLiteral("联系电话")},
                           true, this);
    danwei_lv_ = makeListView(c, QStringLiteral("danwei_lv"), model_, {900, 1300, 2000, 3500, 1500});
    placeTwips(danwei_lv_, 2040, 180, 13215, 4365);
    // The filter sits on the viewport because presses on the rows arrive there; eventFilter turns
    // them into picks in modify mode.
    danwei_lv_->viewport()->installEventFilter(this);

    // The captions keep the names they were designed with on the goods-intake screen.
    makeLabel(c, "lhp_ruku_bianhao", QStringLiteral("单位编号："), 2040, 4620, 1455, 315);
    t_danwei_bianhao_ = styleEntryBox(makeBox(c, "t_danwei_bianhao", 2040, 4980, 2835, 435));
    makeLabel(c, "lhp_ruku_mingzi", QStringLiteral("单位名称："), 4920, 4620, 1455, 315);
    t_danwei_mingzi_ = styleEntryBox(makeBox(c, "t_danwei_mingzi", 4920, 4980, 2295, 435));
    makeLabel(c, "lhp_ruku_danjia", QStringLiteral("单位地址："), 7260, 4620, 1455, 315);
    t_danwei_dizhi_ = styleEntryBox(makeBox(c, "t_danwei_dizhi", 7260, 4980, 2295, 435));
    makeLabel(c, "lhp_ruku_shuliang", QStringLiteral("联系电话："), 9600, 4620, 1455, 315);
    t_danwei_dianhua_ = styleEntryBox(makeBox(c, "t_danwei_dianhua", 9600, 4980, 2295, 435));
    // Holds the picked position as text. setMode clears it, so a modify needs a fresh pick made
    // after the mode was chosen.
    t_danwei_xuhao_ = makeLabel(c, "t_danwei_xuhao", QStringLiteral("序号暂放处"), 12300, 5040, 1455, 315);
    QPushButton* enter =
        makeButton(c, "C_danwei_enter", QStringLiteral("确认修改选择"), 7260, 5700, 2280, 500);
    QPushButton* all =
        makeButton(c, "C_danwei_xianshi", QStringLiteral("显示全部记录"), 9600, 5700, 2280, 500);

    connect(query, &QPushButton::clicked, this, [this] { setMode(kModeQuery); });
    connect(add, &QPushButton::clicked, this, [this] { setMode(kModeAdd); });
    connect(modify, &QPushButton::clicked, this, [this] { setMode(kModeModify); });
    connect(remove, &QPushButton::clicked, this, [this] { setMode(kModeDelete); });
    connect(enter, &QPushButton::clicked, this, [this] { confirm(); });
    // The button takes the busy lock around listAll, which also takes and releases it itself.
    connect(all, &QPushButton::clicked, this, [this] {
        busyLockOn();
        listAll();
        busyLockOff();
    });
    // Each box filters on its own column of the danwei table; 单位 is the one that
    // supplierRowsContaining also matches by pinyin.
    const std::pair<QLineEdit*, QString> filters[] = {{t_danwei_bianhao_, QStringLiteral("编码")},
                                                      {t_danwei_mingzi_, QStringLiteral("单位")},
                                                      {t_danwei_dizhi_, QStringLiteral("地址")},
                                                      {t_danwei_dianhua_, QStringLiteral("联系电话")}};
    for (const auto& [box, column] : filters)
        connect(box, &QLineEdit::textChanged, this,
                [this, box = box, column = column] { filterBy(box, column); });
}

void Fdanwei::setMode(const QString& mode) {
    t_danwei_xuhao_->clear();
    danwei_moshi_ = mode;
    danwei_tupian(mode);
}

void Fdanwei::danwei_tupian(const QString& mode) {
    showModePicture(pic_danwei_, mode, twips(kPictureSide), twips(kPictureSide));
}

SupplierEntry Fdanwei::entry() const {
    return {t_danwei_bianhao_->text(), t_danwei_mingzi_->text(), t_danwei_dizhi_->text(),
            t_danwei_dianhua_->text()};
}

// Dispatches on the mode; query mode falls through and writes nothing. Each operation relists the
// suppliers itself, and its result is not used here.
void Fdanwei::confirm() {
    if (danwei_moshi_ == kModeAdd) {
        danwei_tianjia(entry(), *this);
    } else if (danwei_moshi_ == kModeModify) {
        danwei_xiugai(t_danwei_xuhao_->text(), entry(), *this);
    } else if (danwei_moshi_ == kModeDelete) {
        QList<int> ticked;
        // Positions come from the 序号 column rather than the list's row numbers, since a filtered
        // list shows only some suppliers and its row numbers are not record-set positions.
        for (int row : model_->checkedRows()) ticked.append(model_->cell(row, 0).toInt());
        danwei_shanchu(ticked, *this);
    }
}

void Fdanwei::lv_danwei_dianji(int position) {
    tianchong_biaozhi_ = 1;  // the boxes' filters stay quiet while the pick fills them
    try {
        const SupplierEntry e = supplierAt(position);
        t_danwei_bianhao_->setText(e.code);
        t_danwei_mingzi_->setText(e.unit);
        t_danwei_dizhi_->setText(e.address);
        t_danwei_dianhua_->setText(e.phone);
        // pump() runs while the flag is still 1, so anything it lets run also leaves the list
        // alone.
        pump();
    } catch (const StoreError& e) {
        tellStoreFailure(e);
    }
    // The flag is also cleared after a caught StoreError, so a failed read does not leave the
    // filters muted.
    tianchong_biaozhi_ = 0;
}

void Fdanwei::pickAt(int y) {
    // With x = 1, the row under the press is found whatever column was clicked. A press below the
    // last row gives an invalid index, and nothing is picked.
    const QModelIndex index = danwei_lv_->indexAt(QPoint(1, y));
    if (!index.isValid()) return;
    const QString position = model_->cell(index.row(), 0);
    t_danwei_xuhao_->setText(position);
    lv_danwei_dianji(position.toInt());
}

void Fdanwei::filterBy(QLineEdit* box, const QString& column) {
    // The token from fills_.start() is handed to the row walk. When the walk returns an empty
    // optional, the list stays cleared.
    const Superseded superseded = fills_.start();
    try {
        refillHidden(danwei_lv_, [&] {
            // An empty box or a fill made by a pick leaves the list as it is, so clearing a box
            // does not bring back every row.
            if (box->text().isEmpty() || tianchong_biaozhi_ != 0) return;
            model_->clear();
            if (const auto rows = supplierRowsContaining(column, box->text(), superseded))
                model_->fill(*rows);
        });
    } catch (const StoreError& e) {
        tellStoreFailure(e);
    }
}

bool Fdanwei::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched == danwei_lv_->viewport() &&
        danwei_moshi_ == kModeModify)
        pickAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
    return MainScreenFrame::eventFilter(watched, event);
}

void Fdanwei::busyLockOn() {
    jinyong_anniu(this);
}
void Fdanwei::busyLockOff() {
    qiyong_anniu(this);
}

void Fdanwei::emptyBoxes() {
    t_danwei_bianhao_->clear();
    t_danwei_mingzi_->clear();
    t_danwei_dizhi_->clear();
    t_danwei_dianhua_->clear();
}

// Replaces the whole list with every supplier. If the walk throws, the list has already been
// cleared and stays empty after the failure is reported.
void Fdanwei::listAll() {
    busyLockOn();
    const Superseded superseded = fills_.start();
    try {
        refillHidden(danwei_lv_, [&] {
            model_->clear();
            if (const auto rows = supplierRowsAll(superseded)) model_->fill(*rows);
        });
    } catch (const StoreError& e) {
        tellStoreFailure(e);
    }
    busyLockOff();
}

void registerSupplierScreen() {
    registerMainScreen(MainScreenId::Suppliers, [] { return new Fdanwei; });
}

}  // namespace tarvento
