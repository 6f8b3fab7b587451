/*
 * The sales screen builds one basket of up to ten lines and then sells it. Typing or scanning into
 * the code box fills a suggestion list and the stock line for that code. "加入销货篮" hands the four
 * boxes and the selected stock line to addBasketLine. addBasketLine writes the store row and
 * advances lanzi_weizhi_, and the screen then mirrors the line in the basket list. lanzi_weizhi_
 * is the next free 1-based basket row, so 1 means an empty basket. It is shared by adding,
 * removing, leaving and selling, and it has to move in step with the basket list's rows. Selling
 * runs maichu_queren through the callbacks in SaleScreenSteps.
 */
#include "sales/fmaichu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStringListModel>
#include <QTimer>
#include <QTreeWidget>
#include <QValidator>

#include "common/pump.h"
#include "common/seams.h"
#include "common/store_failure.h"
#include "inventory/ledger.h"
#include "sales/basket.h"
#include "sales/sale_commit.h"
#include "sales/scanned_code.h"
#include "sales/stock_lookup.h"
#include "shell/controls.h"
#include "shell/fmohuchaxun.h"
#include "shell/full_figures.h"
#include "shell/fxuanzhe.h"
#include "shell/number_keys.h"
#include "shell/picker.h"
#include "shell/picker_logic.h"
#include "store/store.h"
#include "tickets/ticket_button.h"

namespace tarvento {

namespace {

// These colours are unsigned values that bgrColour turns into QColor; they are used only for the
// backgrounds and text of this screen's own widgets.
constexpr unsigned kTeal = 0x00C0C000;
constexpr unsigned kBoxGrey = 0x00E0E0E0;
constexpr unsigned kBoxText = 0x00800000;
constexpr unsigned kGreen = 0x0000FF00;
constexpr unsigned kCyan = 0x00FFFF00;

// All five flat buttons share these edges, so the focus frame added by showFocusFrame sits in
// front of the same rules on each of them.
constexpr FlatEdges kButtonEdges{"1px solid #606060", "2px inset #404040", "#808080"};

// A focus frame the flat colours would otherwise hide; placed first so the pressed edge still wins.
void showFocusFrame(QPushButton* button) {
    button->setStyleSheet(QStringLiteral("QPushButton:focus { border: 2px dotted #000000; }") +
                          button->styleSheet());
}

// Text boxes without a number filter take nothing their keys could not type: a paste, a drop or a
// scanner's prefix and suffix lose their control characters as the keys would.
class TypedTextOnly : public QValidator {
public:
    using QValidator::QValidator;
    // The cursor is moved back by the characters stripped before it. For example, a 7-character
    // paste with one control character at each end and the cursor at 7 keeps 5 characters, and the
    // cursor goes to 5. Because the result is always Acceptable, the box never refuses input; it
    // only strips it.
    State validate(QString& text, int& cursor) const override {
        const QString kept = withoutScannerNoise(text);
        if (kept.size() != text.size()) {
            cursor = int(withoutScannerNoise(text.left(cursor)).size());
            text = kept;
        }
        return Acceptable;
    }
};

// Both the main Enter and the keypad Enter count, and Shift may be held. With Ctrl or Alt held the
// key is not treated as Enter and goes on to the widget.
bool isEnterKey(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Positions and sizes are in the form's units and are converted by placeTwips.
QTreeWidget* makeList(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* l = new QTreeWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    placeTwips(l, x, y, w, h);
    showWholeTexts(l);
    return l;
}

}  // namespace

// Any kind other than 2 gets the stock headers. Clearing the items first means each call also
// empties the list, and maichu_kucun_xianshi and C_xiaoshou_add_Click rely on that to drop a stale
// stock line.
void lv_maichu_chushihua(QTreeWidget* list, int kind) {
    struct Column {
        const char* header;
        int width;
    };
    static const Column kStock[] = {
        {"编码", 1200}, {"名称", 1200}, {"库存均价", 1000}, {"库存量", 1000}, {"备注(适用范围)", 3000}};
    static const Column kBasket[] = {
        {"编码", 1200}, {"名称", 1200}, {"销售价格", 1000}, {"销售数量", 1000}, {"销售商", 3000}};
    // Both tables have exactly five entries, which matches the fixed loop bounds below.
    const Column* columns = kind == 2 ? kBasket : kStock;
    list->clear();
    list->setColumnCount(5);
    QStringList headers;
    for (int i = 0; i < 5; ++i) headers << QString::fromUtf8(columns[i].header);
    list->setHeaderLabels(headers);
    for (int i = 0; i < 5; ++i) list->setColumnWidth(i, twips(columns[i].width));
    list->setRootIsDecorated(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Single cells are selected rather than whole rows, so code reading the selection takes the
    // row from the first selected index or item.
    list->setSelectionBehavior(QAbstractItemView::SelectItems);
    list->setAllColumnsShowFocus(false);
    list->header()->setStretchLastSection(false);
    // The selected row is the article shown and the line to take out: readable whether or not the
    // list has the focus (the style's inactive selection drew its text white on white).
    list->setStyleSheet(QStringLiteral(
        "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
        "QTreeView::item:selected { background-color: #cce8ff; color: #000000; }"));
}

Fmaichu::Fmaichu(QWidget* opener)
    : DialogFrame(opener, QStringLiteral("Fmaichu"), QStringLiteral("销售货品界面"), 10215, 5280, false) {
    const QString grey = bgrColour(kBoxGrey).name();
    const QString boxText = bgrColour(kBoxText).name();
    // Only this screen's own boxes: the picker and the search opened over it keep their own colours.
    setStyleSheet(QStringLiteral("QDialog#Fmaichu { background-color: %1; }"
                                 "QDialog#Fmaichu > QLineEdit, QDialog#Fmaichu > QListWidget"
                                 " { background-color: %2; color: %3; }")
                      .arg(bgrColour(kTeal).name(), grey, boxText));

    auto* search = makeFlatButton(this, "C_chaxun", QStringLiteral("按销售商使用要求查询货品"), 120, 180,
                                  2400, 495, kGreen, kButtonEdges);
    makeLabel(this, "Label1", QStringLiteral("货品编号："), 120, 780, 1455, 315);
    Tmaichu_bianhao_ = makeBox(this, "Tmaichu_bianhao", 120, 1140, 2055, 435);
    makeLabel(this, "Label3", QStringLiteral("货品单价："), 2220, 780, 1095, 315);
    Tmaichu_danjia_ = makeBox(this, "Tmaichu_danjia", 2220, 1140, 1095, 435);
    makeLabel(this, "Label4", QStringLiteral("货品数量："), 3360, 780, 1095, 315);
    Tmaichu_shuliang_ = makeBox(this, "Tmaichu_shuliang", 3360, 1140, 1095, 435);
    makeLabel(this, "lhp_ruku_danwei", QStringLiteral("销售商："), 4500, 780, 1455, 315);
    t_chuku_danwei_ = makeBox(this, "t_chuku_danwei", 4500, 1140, 2055, 435);

    t_chuku_ok_ = makeOption(this, "t_chuku_ok", QStringLiteral("货款已收"), 6660, 1140, 1095, 315);
    t_chuku_ok_->setStyleSheet(QStringLiteral("color: %1;").arg(bgrColour(0x00FF0000).name()));
    auto* unpaid = makeOption(this, "t_chuku_ng", QStringLiteral("应收货款"), 7920, 1140, 1095, 315);
    unpaid->setStyleSheet(QStringLiteral("color: %1;").arg(bgrColour(0x000000FF).name()));

    auto* add = makeFlatButton(this, "C_xiaoshou_add", QStringLiteral("加入销货篮"), 9000, 1080, 1080, 375,
                               kCyan, kButtonEdges);

    List_xuanzhe_ = new QListWidget(this);
    List_xuanzhe_->setObjectName(QStringLiteral("List_xuanzhe"));
    placeTwips(List_xuanzhe_, 120, 1680, 2055, 3270);

    lv_maichu_xinxi1_ = makeList(this, "lv_maichu_xinxi1", 2220, 1680, 7755, 885);
    lv_maichu_xinxi2_ = makeList(this, "lv_maichu_xinxi2", 2220, 2580, 7755, 1785);

    makeLabel(this, "Label2", QStringLiteral("本次运费："), 4350, 4650, 1455, 315,
              Qt::AlignRight | Qt::AlignVCenter);
    T_yunfei_ = makeBox(this, "T_yunfei", 5850, 4575, 1005, 285);
    T_yunfei_->setText(QStringLiteral("0"));
    Cmaichu_ = makeFlatButton(this, "Cmaichu", QStringLiteral("确认售出货品"), 2280, 4500, 1860, 495, kGreen,
                              kButtonEdges);
    auto* back = makeFlatButton(this, "Cmaichu_cls", QStringLiteral("返      回"), 8100, 4500, 1860, 495,
                                kGreen, kButtonEdges);
    addTicketButton(this);

    // The timer hides the suggestion list half a second after the code box loses focus. That delay
    // lets a click on a suggestion, which takes the focus from the box, still reach the list while
    // it is visible.
    Timer_lost_time_ = new QTimer(this);
    Timer_lost_time_->setObjectName(QStringLiteral("Timer_lost_time"));
    Timer_lost_time_->setInterval(500);

    // The code and dealer boxes get no number filter here; they are given TypedTextOnly below
    // instead.
    filterNumberKeys(Tmaichu_shuliang_, NumberKeys::Digits);
    filterNumberKeys(Tmaichu_danjia_, NumberKeys::Decimal);
    filterNumberKeys(T_yunfei_, NumberKeys::SignedDecimal);
    // After the number filters, so Enter reaches this screen first (a number filter drops it).
    for (QLineEdit* box : {Tmaichu_bianhao_, Tmaichu_danjia_, Tmaichu_shuliang_, t_chuku_danwei_})
        box->installEventFilter(this);
    Tmaichu_bianhao_->setValidator(new TypedTextOnly(Tmaichu_bianhao_));
    t_chuku_danwei_->setValidator(new TypedTextOnly(t_chuku_danwei_));

    L_lanzi_heji_ = makeLabel(this, "L_lanzi_heji", QString(), 2220, 5010, 7755, 255);
    setTextColour(L_lanzi_heji_, kBoxText);

    // Delete on the basket list and the context action "删除此行" both go to lanzi_shanchu_Click.
    lv_maichu_xinxi2_->installEventFilter(this);
    lv_maichu_xinxi2_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* remove = new QAction(QStringLiteral("删除此行"), lv_maichu_xinxi2_);
    remove->setObjectName(QStringLiteral("lanzi_shanchu"));
    lv_maichu_xinxi2_->addAction(remove);
    connect(remove, &QAction::triggered, this, [this] { lanzi_shanchu_Click(); });

    // The completer starts with an empty name model that suggestDealers refills. Unfiltered popup
    // mode shows the names as given, because pickerNamesContaining has already done the matching,
    // including matching by pinyin.
    dealerNames_ = new QCompleter(new QStringListModel(this), this);
    dealerNames_->setObjectName(QStringLiteral("t_chuku_danwei_names"));
    dealerNames_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    dealerNames_->setWidget(t_chuku_danwei_);
    connect(t_chuku_danwei_, &QLineEdit::textEdited, this, [this] { suggestDealers(); });
    // With the name list open, Enter reaches the box past its event filter: the box's own signal.
    connect(t_chuku_danwei_, &QLineEdit::returnPressed, this, [this] { boxEntered(t_chuku_danwei_); });
    // Choosing a name with the mouse only fills the box; adding the line still takes Enter or the
    // add button.
    connect(dealerNames_, QOverload<const QString&>::of(&QCompleter::activated), this,
            [this](const QString& name) { t_chuku_danwei_->setText(name); });

    // The ticket button is looked up by its object name, so it has to exist by this point, after
    // addTicketButton.
    for (QPushButton* button : {search, add, Cmaichu_, back, findChild<QPushButton*>(QStringLiteral("C_xiaopiao"))})
        showFocusFrame(button);
    // setUpKeyboard finds every control by its object name, so it runs only after all of them have
    // been created.
    setUpKeyboard();

    connect(search, &QPushButton::clicked, this, [this] { runDialog(QStringLiteral("Fmohuchaxun"), this); });
    connect(Tmaichu_bianhao_, &QLineEdit::textChanged, this, [this] { Tmaichu_bianhao_Change(); });
    connect(List_xuanzhe_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { List_xuanzhe_Click(item->text()); });
    connect(add, &QPushButton::clicked, this, [this] { C_xiaoshou_add_Click(); });
    connect(Cmaichu_, &QPushButton::clicked, this, [this] { Cmaichu_Click(); });
    connect(back, &QPushButton::clicked, this, [this] { close(); });
    // Stopping the timer inside its own timeout makes it fire once for each loss of focus.
    connect(Timer_lost_time_, &QTimer::timeout, this, [this] {
        List_xuanzhe_->hide();
        Timer_lost_time_->stop();
    });

    // Load (the frame centres the screen on its opener when it runs it).
    Cmaichu_->setEnabled(false);
    List_xuanzhe_->hide();
    Timer_lost_time_->stop();
    t_chuku_ok_->setChecked(true);
    Tmaichu_bianhao_->clear();
    Tmaichu_danjia_->clear();
    Tmaichu_shuliang_->clear();
    t_chuku_danwei_->clear();
    pump();
    lv_maichu_chushihua(lv_maichu_xinxi1_, 1);
    lv_maichu_chushihua(lv_maichu_xinxi2_, 2);
    // Rows left over from an earlier visit are freed in a transaction of their own. If the store
    // fails, the error is told and the screen still opens with an empty basket count.
    try {
        WritingScope writing;
        Transaction tx(store());
        lanzi_qingkong();
        tx.commit();
    } catch (const StoreError& e) {
        tellStoreFailure(e);
    }
    // Position 1 means the next line goes into the first basket row, which matches the basket list
    // cleared above.
    lanzi_weizhi_ = 1;
    showBasketTotal();
    Tmaichu_bianhao_->setFocus();  // a sale starts with the article
    update();
}

// Each control is chained to the one before it, which sets Tab to follow the listed order.
void Fmaichu::setUpKeyboard() {
    // The form from left to right, then top to bottom.
    const char* order[] = {"C_chaxun",       "Tmaichu_bianhao",  "Tmaichu_danjia",   "Tmaichu_shuliang",
                           "t_chuku_danwei", "t_chuku_ok",       "t_chuku_ng",       "C_xiaoshou_add",
                           "List_xuanzhe",   "lv_maichu_xinxi1", "lv_maichu_xinxi2", "Cmaichu",
                           "T_yunfei",       "C_xiaopiao",       "Cmaichu_cls"};
    QWidget* previous = nullptr;
    for (const char* name : order) {
        QWidget* next = findChild<QWidget*>(QString::fromLatin1(name));
        if (previous) setTabOrder(previous, next);
        previous = next;
    }

    // F2 selects the whole code, so the next scan replaces the old code instead of being appended
    // to it.
    auto* toCode = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(toCode, &QShortcut::activated, this, [this] {
        Tmaichu_bianhao_->setFocus(Qt::ShortcutFocusReason);
        Tmaichu_bianhao_->selectAll();
    });
    // F9 does nothing while the button is disabled, which is the same guard a mouse click has.
    auto* sell = new QShortcut(QKeySequence(Qt::Key_F9), this);
    connect(sell, &QShortcut::activated, this, [this] {
        if (Cmaichu_->isEnabled()) Cmaichu_->click();
    });
    // Esc is the dialog's own key for leaving, which is what 返回 does.
    Tmaichu_bianhao_->setToolTip(QStringLiteral("货品编号（F2）：输入或扫描编码后按回车"));
    Cmaichu_->setToolTip(QStringLiteral("确认售出货品（F9）"));
    findChild<QPushButton*>(QStringLiteral("Cmaichu_cls"))->setToolTip(QStringLiteral("返回（Esc）"));
}

// A scanner types faster than the suggestion walk runs, and the walk hands control to the event
// loop: a change that arrives during it is run once the walk is done, with the box's latest text.
void Fmaichu::Tmaichu_bianhao_Change() {
    // A change that arrives while a walk is running only sets the flag. Three keys arriving during
    // one walk therefore cause just one more pass, and that pass reads the box as it stands once
    // the walk is done.
    if (codeChangeRunning_) {
        codeChangePending_ = true;
        return;
    }
    codeChangeRunning_ = true;
    do {
        codeChangePending_ = false;
        runCodeChange();
    } while (codeChangePending_);
    codeChangeRunning_ = false;
}

// The quantity goes back to 1 on every change, even when the code is empty or the summary table
// has no records; in those cases the suggestion list is left as it was.
void Fmaichu::runCodeChange() {
    Tmaichu_shuliang_->setText(QStringLiteral("1"));
    const QString typed = Tmaichu_bianhao_->text().trimmed();
    try {
        if (store().rs_zonghui().recordCount() == 0 || typed.isEmpty()) return;
        List_xuanzhe_->hide();
        List_xuanzhe_->clear();
        const QRect box = Tmaichu_bianhao_->geometry();
        // The list lines up horizontally with the code box but keeps its own top and height.
        List_xuanzhe_->setGeometry(box.x(), List_xuanzhe_->y(), box.width(), List_xuanzhe_->height());
        List_xuanzhe_->addItems(codeSuggestions(typed));
        List_xuanzhe_->show();
        maichu_kucun_xianshi();
    } catch (const StoreError& e) {
        tellStoreFailure(e);
    }
}

// The stock list ends up holding either the single line for the exact code in the box or nothing.
// C_xiaoshou_add_Click and codeEntered read an empty list as "no article".
void Fmaichu::maichu_kucun_xianshi() {
    lv_maichu_chushihua(lv_maichu_xinxi1_, 1);
    const std::optional<QStringList> line = stockLineOf(Tmaichu_bianhao_->text());
    if (!line) return;
    Tmaichu_shuliang_->setText(QStringLiteral("1"));
    auto* row = new QTreeWidgetItem(lv_maichu_xinxi1_, *line);
    // The row is made current and selected because C_xiaoshou_add_Click takes the article's code
    // and name from the selection.
    lv_maichu_xinxi1_->setCurrentItem(row);
    row->setSelected(true);
}

// An empty entry does nothing except hide the list.
void Fmaichu::List_xuanzhe_Click(const QString& entry) {
    if (!entry.isEmpty()) {
        takeBoxText(Tmaichu_bianhao_, entry);
        try {
            maichu_kucun_xianshi();
        } catch (const StoreError& e) {
            tellStoreFailure(e);
        }
    }
    List_xuanzhe_->hide();
}

// Without a selected stock line, the shown code stays empty and addBasketLine refuses the line as
// NoArticle. Columns 0 and 1 hold the code and the name.
void Fmaichu::C_xiaoshou_add_Click() {
    ShownArticle shown;
    const QList<QTreeWidgetItem*> selected = lv_maichu_xinxi1_->selectedItems();
    if (!selected.isEmpty()) shown = {selected.first()->text(0), selected.first()->text(1)};
    const BasketAdd added =
        addBasketLine({Tmaichu_bianhao_->text(), Tmaichu_danjia_->text(), Tmaichu_shuliang_->text(),
                       t_chuku_danwei_->text(), t_chuku_ok_->isChecked()},
                      shown, lanzi_weizhi_);
    // The cursor goes where the clerk mends the line, or back to the code box for the next one.
    QLineEdit* next = Tmaichu_bianhao_;
    // After a line is added, only the code and price are cleared. The dealer and the paid choice
    // stay for the next line of the same sale, and the quantity is reset to 1 by the next code
    // change.
    switch (added.refused) {
        case LineRefusal::None:
            new QTreeWidgetItem(lv_maichu_xinxi2_, added.row);
            Tmaichu_bianhao_->clear();
            Tmaichu_danjia_->clear();
            lv_maichu_chushihua(lv_maichu_xinxi1_, 1);
            Cmaichu_->setEnabled(true);
            showBasketTotal();
            break;
        // The first empty box gets the cursor. If every box has text but a number was not
        // bookable, the cursor stays on the code box.
        case LineRefusal::Incomplete:
            for (QLineEdit* box : {Tmaichu_bianhao_, Tmaichu_danjia_, Tmaichu_shuliang_, t_chuku_danwei_})
                if (box->text().trimmed().isEmpty()) {
                    next = box;
                    break;
                }
            break;
        case LineRefusal::ShortOfStock:
            next = Tmaichu_shuliang_;
            break;
        case LineRefusal::NewDealerDeclined:
            next = t_chuku_danwei_;
            break;
        case LineRefusal::NoArticle:
        case LineRefusal::BasketFull:
        case LineRefusal::StoreFailed:
            break;
    }
    // The name list is hidden on every outcome, so it cannot remain over the screen when the focus
    // moves away from the dealer box.
    dealerNames_->popup()->hide();
    next->setFocus();
    next->selectAll();
}

// The picked 0-based list row becomes a 1-based basket position; for example, the third row is row
// 2 and position 3. The list row is taken out only after the store succeeded, which keeps the list
// and the basket rows aligned.
void Fmaichu::lanzi_shanchu_Click() {
    const QModelIndexList picked = lv_maichu_xinxi2_->selectionModel()->selectedIndexes();
    if (picked.isEmpty()) return;
    const int row = picked.first().row();
    if (!removeBasketLine(row + 1, lanzi_weizhi_)) return;
    delete lv_maichu_xinxi2_->takeTopLevelItem(row);
    showBasketTotal();
    // Once the last line is removed, lanzi_weizhi_ is back to 1 and selling is disabled again.
    Cmaichu_->setEnabled(lanzi_weizhi_ > 1);
}

void Fmaichu::showBasketTotal() {
    L_lanzi_heji_->setText(basketTotalText());
}

// Enter moves from price to quantity and from quantity to dealer. Enter on the code box looks up
// the code, and Enter on the dealer box adds the line. Only these four boxes are routed here.
void Fmaichu::boxEntered(QLineEdit* box) {
    QLineEdit* next = nullptr;
    if (box == Tmaichu_bianhao_) {
        codeEntered();
        return;
    }
    if (box == Tmaichu_danjia_) next = Tmaichu_shuliang_;
    if (box == Tmaichu_shuliang_) next = t_chuku_danwei_;
    if (box == t_chuku_danwei_) {
        // Enter on a name the box offers takes that name for this line.
        QAbstractItemView* offered = dealerNames_->popup();
        if (offered->isVisible() && offered->currentIndex().isValid())
            t_chuku_danwei_->setText(offered->currentIndex().data().toString());
        offered->hide();
        C_xiaoshou_add_Click();
        return;
    }
    next->setFocus();
    next->selectAll();
}

// What a scanner sends: the code and Enter. The exact code is looked up at once (a suggestion walk
// may still be running for the last keys) and the cursor moves on to the price.
void Fmaichu::codeEntered() {
    // A code the stock list cannot show keeps the cursor in the code box with the code selected,
    // so a rescan replaces it.
    const QString code = Tmaichu_bianhao_->text();
    if (code.trimmed().isEmpty()) return;
    try {
        maichu_kucun_xianshi();
    } catch (const StoreError& e) {
        tellStoreFailure(e);
        return;
    }
    if (lv_maichu_xinxi1_->topLevelItemCount() == 0) {
        prompts().message(QStringLiteral("库存中无此货品：") + code + QStringLiteral("请检查改正！"),
                          QString());
        Tmaichu_bianhao_->setFocus();
        Tmaichu_bianhao_->selectAll();
        return;
    }
    List_xuanzhe_->hide();
    Tmaichu_danjia_->setFocus();
    Tmaichu_danjia_->selectAll();
}

// The dealer box completes from the dealer table as the picker's typed filter finds names: by their
// characters and by pinyin.
void Fmaichu::suggestDealers() {
    // If the store fails, the name list is emptied and the popup hidden. The popup is also kept
    // hidden while the box lacks focus.
    const QString typed = t_chuku_danwei_->text().trimmed();
    QStringList names;
    if (!typed.isEmpty()) {
        try {
            names = pickerNamesContaining(kPickDealerSale, typed);
        } catch (const StoreError& e) {
            tellStoreFailure(e);
        }
    }
    static_cast<QStringListModel*>(dealerNames_->model())->setStringList(names);
    if (names.isEmpty() || !t_chuku_danwei_->hasFocus()) {
        dealerNames_->popup()->hide();
        return;
    }
    dealerNames_->complete();
}

// Leaving with lines still in the basket asks first, and answering No keeps the screen open. With
// an empty basket (position 1) the screen closes at once.
void Fmaichu::reject() {
    if (lanzi_weizhi_ > 1 &&
        !prompts().question(QStringLiteral("销货篮中还有未售出的货品，确认放弃吗？"), QString()))
        return;
    DialogFrame::reject();
}

// The sale steps reach this screen only through these callbacks. closeScreen resets the basket
// count before closing so that reject does not ask about a basket already sold.
void Fmaichu::Cmaichu_Click() {
    SaleScreenSteps steps;
    steps.setFreightBox = [this](const QString& text) { T_yunfei_->setText(text); };
    steps.busyLockOn = [this] { jinyong_anniu(this); };
    steps.busyLockOff = [this] { qiyong_anniu(this); };
    steps.closeScreen = [this] {
        lanzi_weizhi_ = 1;  // the basket is sold and empty: nothing to ask on the way out
        close();
    };
    steps.refreshMainScreen = [] { requestMainScreenRefresh(); };
    // keepSaleTicket is given a callback that reports whether the sale was committed.
    keepSaleTicket(this, [&] { return maichu_queren(T_yunfei_->text(), steps) == SaleOutcome::Committed; });
}

// Only Enter on a filtered line edit and Delete on the basket list are consumed. Every other
// event, including those acted on below, still goes to the base filter.
bool Fmaichu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && isEnterKey(key)) {
            boxEntered(box);
            return true;
        }
        if (watched == lv_maichu_xinxi2_ && key->key() == Qt::Key_Delete) {
            lanzi_shanchu_Click();
            return true;
        }
    }
    if (watched == Tmaichu_bianhao_) {
        // Pressing the mouse in the code box shows the suggestions again after the timer has
        // hidden them.
        if (event->type() == QEvent::MouseButtonPress) List_xuanzhe_->show();
        if (event->type() == QEvent::FocusOut) Timer_lost_time_->start();
    } else if (watched == t_chuku_danwei_ && event->type() == QEvent::MouseButtonRelease) {
        // A left click that is released in the dealer box opens the dealer picker over this
        // screen.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) openPicker(kPickDealerSale, this);
    }
    return DialogFrame::eventFilter(watched, event);
}

// The picker and fuzzy search registered here are the ones this screen opens by name, through
// openPicker and runDialog("Fmohuchaxun").
void registerSalesScreen() {
    registerDialog(QStringLiteral("Fmaichu"), [](QWidget* opener) { return new Fmaichu(opener); });
    // The dialogs the sales and reports screens open over themselves.
    registerPicker();
    registerFuzzySearch();
}

}  // namespace tarvento
