/*
 * Runs the fuzzy article search opened from a sales screen. Every edit of t_mohu_chaxun searches
 * the store, the all-records button lists everything, and a press on a row takes that article into
 * the sales screen's Tmaichu_bianhao box and shows it in L_xuanzhe. Timer1 builds the list's model
 * 200 ms after load, and searches build it earlier when it is still missing. The searches_ counter
 * lets only the newest search fill the list, and a BusyFlag is held while a search runs.
 */
#include "shell/fmohuchaxun.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include "common/frame_state.h"
#include "common/pump.h"
#include "common/seams.h"
#include "common/store_failure.h"
#include "shell/controls.h"
#include "shell/full_figures.h"
#include "shell/list_model.h"
#include "shell/list_output.h"
#include "shell/number_keys.h"
#include "store/store_error.h"

namespace tarvento {

namespace {

const QStringList kHeaders = {QStringLiteral("序号"),     QStringLiteral("编码"),
                              QStringLiteral("名称"),     QStringLiteral("库存量"),
                              QStringLiteral("库存均价"), QStringLiteral("货品适用范围")};
// Column widths in twips, paired by index with kHeaders when lv_chaxun_chushihua applies them.
const std::vector<int> kWidths = {800, 1200, 1200, 1000, 1200, 5000};

void tellStoreError(const StoreError& e) {
    prompts().message(e.text(), kStoreFailureTitle);
}

// The flag only: the search holds off a close but leaves the buttons alone.
class BusyFlag {
public:
    // Sets only mang_biaozhi, and the destructor clears it whether the search returns or throws.
    BusyFlag() { frameState().mang_biaozhi = 1; }
    ~BusyFlag() { frameState().mang_biaozhi = 0; }
};

}  // namespace

Fmohuchaxun::Fmohuchaxun(QWidget* salesScreen)
    : DialogFrame(salesScreen, QStringLiteral("Fmohuchaxun"), QStringLiteral("数据库查询-模糊查询"), 11595,
                  5175, true),
      salesScreen_(salesScreen) {
    const QString grey = bgrColour(0x00E0E0E0).name();
    setStyleSheet(QStringLiteral("QDialog#Fmohuchaxun { background-color: %1; }").arg(grey));

    lv_chaxun_ = new QTreeView(this);
    lv_chaxun_->setObjectName(QStringLiteral("lv_chaxun"));
    placeTwips(lv_chaxun_, 60, 60, 11415, 4065);
    lv_chaxun_->setRootIsDecorated(false);
    lv_chaxun_->setUniformRowHeights(true);
    lv_chaxun_->viewport()->installEventFilter(this);
    attachListOutput(lv_chaxun_);  // set up here rather than by the list factory, so the menu is added
    showWholeTexts(lv_chaxun_);

    makeLabel(this, "lhp_ruku_danwei", QStringLiteral("输入产品特点，关键词："), 60, 4260, 3855, 255);

    t_mohu_chaxun_ = makeColouredBox(this, "t_mohu_chaxun", 60, 4560, 3975, 435, 0x00E0E0E0, 0x00800000);

    QLabel* hint =
        makeLabel(this, "Label1", QStringLiteral("（点击列表中货品，自动采用）"), 5580, 4260, 2715, 255);
    hint->setStyleSheet(QStringLiteral("color: red;"));

    L_xuanzhe_ = makeLabel(this, "L_xuanzhe", QString(), 4200, 4620, 5535, 315, Qt::AlignCenter);
    L_xuanzhe_->setStyleSheet(QStringLiteral("color: red;"));

    auto* all = makeFlatButton(this, "Cmaichu_all", QStringLiteral("显示所有记录"), 10200, 4200, 1320, 435,
                               0x0000FF00, {"1px solid #606060", "2px inset #404040", nullptr});

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(200);

    // textChanged fires on every edit, so each keystroke runs a full search.
    connect(t_mohu_chaxun_, &QLineEdit::textChanged, this, [this] { t_mohu_chaxun_Change(); });
    connect(all, &QPushButton::clicked, this, [this] { Cmaichu_all_Click(); });
    // Stops itself after the first tick, so the list is first built once, 200 ms after load.
    connect(Timer1_, &QTimer::timeout, this, [this] {
        lv_chaxun_chushihua();
        Timer1_->stop();
    });

    // Load.
    t_mohu_chaxun_->clear();
    L_xuanzhe_->clear();
    t_mohu_chaxun_->setFocus();
    Timer1_->start();
}

void Fmohuchaxun::lv_chaxun_chushihua() {
    // The new model is set on the view before the old one is deleted, so the view never holds a
    // deleted model.
    auto* fresh = new ListModel(kHeaders, false, this);
    lv_chaxun_->setModel(fresh);
    delete model_;
    model_ = fresh;
    lv_chaxun_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv_chaxun_->setSelectionMode(QAbstractItemView::SingleSelection);
    lv_chaxun_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv_chaxun_->setAllColumnsShowFocus(true);
    lv_chaxun_->setStyleSheet(QStringLiteral(
        "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
        "QTreeView::item:selected { background-color: #3875d7; color: white; }"));
    lv_chaxun_->header()->setStretchLastSection(false);
    // Stretching of the last section is turned off first so that the last width given here stays
    // as set.
    for (size_t i = 0; i < kWidths.size(); ++i)
        lv_chaxun_->setColumnWidth(static_cast<int>(i), twips(kWidths[i]));
}

void Fmohuchaxun::showRows(const FuzzyRows& rows) {
    // Builds the model when a search finishes before Timer1 has fired.
    if (!model_) lv_chaxun_chushihua();
    model_->fill(rows);
}

void Fmohuchaxun::t_mohu_chaxun_Change() {
    // The counter is taken before the store is asked. If another search begins before this one
    // returns, this result is dropped. For example, search 1 is for "a" and search 2 for "ab";
    // when search 1 returns, mine is 1 but searches_ is 2, so its rows are not shown.
    const int mine = ++searches_;
    BusyFlag busy;
    // The old rows go at once, so a search that finds nothing or fails leaves the list empty.
    if (model_) model_->clear();
    try {
        const std::optional<FuzzyRows> rows = mohuchaxun(t_mohu_chaxun_->text());
        if (rows && mine == searches_) showRows(*rows);
    } catch (const StoreError& e) {
        tellStoreError(e);
    }
}

void Fmohuchaxun::Cmaichu_all_Click() {
    const int mine = ++searches_;
    BusyFlag busy;
    // Rebuilds the model outright rather than clearing it, which also sets the view's selection,
    // style and widths again.
    lv_chaxun_chushihua();
    try {
        const FuzzyRows rows = mohuchaxun_all();
        if (mine == searches_) showRows(rows);
    } catch (const StoreError& e) {
        tellStoreError(e);
    }
}

void Fmohuchaxun::lv_chaxun_MouseDown(int y) {
    if (!model_) return;
    // The hit test is made at x = 1, so a press anywhere along a row picks that row by its y
    // alone.
    const QModelIndex index = lv_chaxun_->indexAt(QPoint(1, y));
    if (!index.isValid()) return;
    bool ok = false;
    // The first column holds the row's 序号, which lv_chaxun_dianji takes as the position. An empty,
    // non-numeric or non-positive cell is ignored.
    const int position = model_->cell(index.row(), 0).toInt(&ok);
    if (!ok || position <= 0) return;
    try {
        const std::optional<TakenArticle> taken = lv_chaxun_dianji(position);
        if (!taken) return;
        L_xuanzhe_->setText(takenArticleText(*taken));
        if (salesScreen_) {
            // The sales screen's box is found by object name. If no box has that name, the article
            // is still shown in L_xuanzhe but is not handed over.
            if (auto* box = salesScreen_->findChild<QLineEdit*>(QStringLiteral("Tmaichu_bianhao")))
                takeBoxText(box, taken->code);
        }
    } catch (const StoreError& e) {
        tellStoreError(e);
    }
    pump();
}

bool Fmohuchaxun::eventFilter(QObject* watched, QEvent* event) {
    // Handled on the press itself, ahead of the view's own handling of the event, rather than on a
    // change of selection.
    if (watched == lv_chaxun_->viewport() && event->type() == QEvent::MouseButtonPress)
        lv_chaxun_MouseDown(static_cast<QMouseEvent*>(event)->position().toPoint().y());
    return DialogFrame::eventFilter(watched, event);
}

void Fmohuchaxun::reject() {
    // The stock summary is restored only when closeRefusedWhileBusy does not refuse the close, and
    // a store error there is told. DialogFrame::reject is called either way.
    if (!closeRefusedWhileBusy()) {
        try {
            restoreStockSummary();
        } catch (const StoreError& e) {
            tellStoreError(e);
        }
    }
    DialogFrame::reject();
}

void registerFuzzySearch() {
    registerDialog(QStringLiteral("Fmohuchaxun"), [](QWidget* opener) { return new Fmohuchaxun(opener); });
}

}  // namespace tarvento
