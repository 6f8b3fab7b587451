/*
 * Builds the reports screen and runs its queries into one shared list. Each query button swaps the
 * list's columns with setColumns and fetches rows from the reports functions inside guarded. It
 * then fills the list and the total boxes that belong to that query. Most handlers keep one order:
 * park the focus, take the busy lock with jinyong_anniu, swap columns, do the work, release with
 * qiyong_anniu. The date boxes are read-only and are filled only through the floating calendar
 * panel; its target box is remembered in riqi_mubiao between showDatePanel and the day click. An
 * event filter on the text boxes pairs the search boxes, opens the date panel or opens the name
 * picker, and describeList works out from the column headers which query filled the list.
 */
#include "reports/fbaobiao.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

#include "common/frame_state.h"
#include "common/numbers.h"
#include "common/seams.h"
#include "labels/label_action.h"
#include "reports/dealer_ranking.h"
#include "reports/payment_freight_queries.h"
#include "shell/controls.h"
#include "shell/full_figures.h"
#include "shell/list_model.h"
#include "shell/list_output.h"
#include "shell/picker.h"
#include "store/store_error.h"

namespace tarvento {
namespace {

constexpr unsigned kGreenButton = 0x0000FF00;
constexpr unsigned kBoxText = 0x00800000;
constexpr unsigned kPanelGreen = 0x0080FF80;
constexpr unsigned kRed = 0x000000FF;

// The date panel's size, and where the boxes it serves stand on the window.
constexpr int kPanelWidth = 4785, kPanelHeight = 2565;
// Twip positions on the client area. The two sales date boxes are built from these constants and
// showDatePanel places the panel from the same ones, so the panel follows the boxes if these
// numbers change.
constexpr int kSalesDateLeft = 6450, kSalesDateWidth = 1335, kSalesStartTop = 5475, kSalesEndTop = 6300;
constexpr int kStatsLeft = 11340, kStatsTop = 0;

// Every text box on this screen comes through here: the palette sets a white base and the shared
// box-text colour on top of what makeBox gives.
QLineEdit* box(QWidget* parent, const char* name, int x, int y, int w, int h) {
    QLineEdit* b = makeBox(parent, name, x, y, w, h);
    QPalette p = b->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, bgrColour(kBoxText));
    b->setPalette(p);
    return b;
}

// A flat button with a fixed set of border and shade styles. The colour defaults to kGreenButton;
// only the date panel's close button passes kRed.
QPushButton* button(QWidget* parent, const char* name, const char* caption, int x, int y, int w, int h,
                    unsigned bgr = kGreenButton) {
    return makeFlatButton(parent, name, QString::fromUtf8(caption), x, y, w, h, bgr,
                          {"1px solid #707070", "2px solid #404040", "#808080"});
}

}  // namespace

// Controls are built before load runs, because load sets options, boxes, the calendar and the wait
// label that buildControls creates.
Fbaobiao::Fbaobiao()
    : MainScreenFrame(MainScreenId::Reports, QStringLiteral("Fbaobiao"),
                      QStringLiteral("TarventoV1.3---报表管理"), QStringLiteral("报表管理"), false) {
    buildControls();
    load();
}

void Fbaobiao::buildControls() {
    QWidget* c = client();

    makeWaitLabel(c, twipsRect(2760, 2220, 6015, 975), QString(), kRed, 0);
    // A first model with the stock columns gives the view something to bind to. setColumns
    // replaces it on every query, and load calls setColumns again with the same stock set.
    model_ = new ListModel(reports::kucunColumns().headers, true, this);
    baobiao_lv_ = makeListView(c, QStringLiteral("baobiao_lv"), model_, reports::kucunColumns().widthsTwips);
    placeTwips(baobiao_lv_, 120, 60, 11115, 4425);
    addLabelAction(baobiao_lv_, LabelSource::Stock);

    // Frame positions are in twips on the client area and controls inside a frame are relative to
    // it. The four query frames sit side by side at top 4680: the first ends at 120 + 3075 = 3195
    // before the second starts at 3300; that one ends at 7875 before 7980; that one ends at 10875
    // before 10920.
    QGroupBox* f = makeFrame(c, "Frame_chengben", QStringLiteral("库存查询"), 120, 4680, 3075, 3195);
    Option_all_ = makeOption(f, "Option_all", QStringLiteral("查询全部货品"), 240, 360, 1395, 315);
    Option_one_ = makeOption(f, "Option_one", QStringLiteral("按编号或名称查询"), 240, 720, 1815, 375);
    makeLabel(f, "Label1", QStringLiteral("货品编号："), 240, 1200, 1300, 255);
    T_baobiao_bianhao_cb_ = box(f, "T_baobiao_bianhao_cb", 240, 1560, 1935, 435);
    makeLabel(f, "Label2", QStringLiteral("货品名称："), 240, 2100, 1300, 255);
    T_baobiao_mingzi_cb_ = box(f, "T_baobiao_mingzi_cb", 240, 2400, 1935, 435);
    connect(button(f, "C_chengben_enter", "查询", 2220, 2400, 705, 435), &QPushButton::clicked, this,
            &Fbaobiao::C_chengben_enter_Click);

    f = makeFrame(c, "Frame_xiaoshou", QStringLiteral("销售查询（编号/销售商/时间）"), 3300, 4680, 4575,
                  3195);
    Option_xiaoshou_all_ =
        makeOption(f, "Option_xiaoshou_all", QStringLiteral("查询全部货品"), 240, 360, 1395, 315);
    Option_xiaoshou_one_ =
        makeOption(f, "Option_xiaoshou_one", QStringLiteral("按编号或销售商"), 240, 720, 1815, 375);
    makeLabel(f, "Label4", QStringLiteral("货品编号："), 240, 1200, 1300, 255);
    T_baobiao_bianhao_xs_ = box(f, "T_baobiao_bianhao_xs", 240, 1560, 1875, 435);
    makeLabel(f, "Label3", QStringLiteral("销售商名称："), 240, 2100, 1300, 255);
    T_baobiao_danwei_xs_ = box(f, "T_baobiao_danwei_xs", 225, 2400, 1875, 435);
    connect(button(f, "C_xiaoshou_enter", "查询", 2160, 2400, 720, 435), &QPushButton::clicked, this,
            &Fbaobiao::C_xiaoshou_enter_Click);
    makeLabel(f, "Label10", QStringLiteral("开始时间："), 3375, 525, 1005, 240);
    makeLabel(f, "Label12", QStringLiteral("结束时间："), 3375, 1350, 1005, 240);
    connect(button(f, "C_xiaoshou_enter2", "查询", 3600, 2400, 840, 435), &QPushButton::clicked, this,
            &Fbaobiao::C_xiaoshou_enter2_Click);
    // The two date boxes stand on the window itself, over the sales frame.
    T_cha_data_ks_ = box(c, "T_cha_data_ks", kSalesDateLeft, kSalesStartTop, kSalesDateWidth, 315);
    T_cha_data_js_ = box(c, "T_cha_data_js", kSalesDateLeft, kSalesEndTop, kSalesDateWidth, 315);

    f = makeFrame(c, "Frame2", QStringLiteral("货款查询（已付款/未付款）"), 7980, 4680, 2895, 3195);
    baobiao_huokuan_weifu_ =
        makeOption(f, "baobiao_huokuan_weifu", QStringLiteral("进货未付款"), 120, 360, 1395, 315);
    baobiao_huokuan_weishou_ =
        makeOption(f, "baobiao_huokuan_weishou", QStringLiteral("出货未收款"), 120, 780, 1395, 315);
    // Both payment buttons run huokuanChaxun. False lists every unit; true narrows the list to the
    // unit in the box below, which may come from typing or the picker.
    connect(button(f, "baobiao_huokuan_danwei_suoyou", "查询", 2040, 480, 780, 435), &QPushButton::clicked,
            this, [this] { huokuanChaxun(false); });
    makeLabel(f, "Label5", QStringLiteral("按具体单位查询："), 120, 2040, 1875, 255);
    t_baobiao_huokuan_danwei_ = box(f, "t_baobiao_huokuan_danwei", 120, 2340, 1875, 435);
    connect(button(f, "baobiao_huokuan_danwei_xuanzhe", "查询", 2040, 2340, 780, 435), &QPushButton::clicked,
            this, [this] { huokuanChaxun(true); });

    f = makeFrame(c, "Frame1", QStringLiteral("销售商销售详情（数量/利润/货款）"), 10920, 4680, 4335, 3195);
    Option_baobiao_xs_ph_sl_ =
        makeOption(f, "Option_baobiao_xs_ph_sl", QStringLiteral("销售量排行"), 240, 360, 1395, 315);
    Option_baobiao_xs_ph_lr_ =
        makeOption(f, "Option_baobiao_xs_ph_lr", QStringLiteral("利润排行"), 1680, 360, 1215, 375);
    connect(button(f, "C_baobiao_xss_cha_xuanzhe", "查询", 3540, 300, 720, 435), &QPushButton::clicked, this,
            &Fbaobiao::C_baobiao_xss_cha_xuanzhe_Click);
    // A thin plain line across the dealer frame at 900 twips sets the two ranking options apart
    // from the name search below. Its height is given as one pixel, not in twips.
    auto* line = new QFrame(f);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette lp = line->palette();
    lp.setColor(QPalette::WindowText, bgrColour(0x00C0C0C0));
    line->setPalette(lp);
    line->setGeometry(0, twips(900), twips(4335), 1);
    Option_baobiao_xs_ph_danwei_ =
        makeOption(f, "Option_baobiao_xs_ph_danwei", QStringLiteral("按销售商来查询"), 240, 1680, 2415, 315);
    makeLabel(f, "Label11", QStringLiteral("销售商名称："), 240, 2100, 1300, 255);
    T_baobiao_xss_mingzi_ = box(f, "T_baobiao_xss_mingzi", 240, 2400, 1875, 435);
    connect(button(f, "C_baobiao_xss_cha_mingzi", "查询", 2160, 2400, 720, 435), &QPushButton::clicked, this,
            &Fbaobiao::C_baobiao_xss_cha_mingzi_Click);

    // The statistics panel at the top right. Its first two boxes are shared by the stock and sales
    // queries through showTotals; the payment and freight totals have boxes of their own.
    Frame_zonghui_news_ =
        makeFrame(c, "Frame_zonghui_news", QStringLiteral("内容统计显示"), kStatsLeft, kStatsTop, 3915, 4455);
    f = Frame_zonghui_news_;
    // L1_ and L2_ are kept as members because showTotals rewrites their captions per query, and
    // describeList exports those captions with the totals.
    L1_ = makeLabel(f, "L1", QStringLiteral("库存货品总数："), 120, 420, 1335, 255);
    T_baobiao_xs_shuliang_ = box(f, "T_baobiao_xs_shuliang", 1455, 360, 1905, 315);
    makeLabel(f, "Label9", QStringLiteral("件"), 3390, 420, 400, 255);
    L2_ = makeLabel(f, "L2", QStringLiteral("库存价值总额："), 120, 840, 1335, 255);
    T_baobiao_xs_maiqian_ = box(f, "T_baobiao_xs_maiqian", 1455, 780, 1905, 315);
    makeLabel(f, "Label8", QStringLiteral("元"), 3450, 840, 400, 255);
    QGroupBox* huokuan = makeFrame(f, "Frame_huokuan", QStringLiteral("货款情况"), 75, 1200, 3705, 675);
    makeLabel(huokuan, "Label6", QStringLiteral("欠货款总额："), 195, 300, 1200, 255);
    T_baobiao_xs_huokuan_ = box(huokuan, "T_baobiao_xs_huokuan", 1400, 180, 1905, 315);
    makeLabel(huokuan, "Label7", QStringLiteral("元"), 3375, 240, 300, 255);
    QGroupBox* yunfei = makeFrame(f, "Frame3", QStringLiteral("运费查询"), 75, 2100, 3705, 2250);
    makeLabel(yunfei, "Label13", QStringLiteral("开始时间："), 150, 375, 1050, 255);
    T_yunfei_ks_ = box(yunfei, "T_yunfei_ks", 1200, 300, 2235, 315);
    makeLabel(yunfei, "Label14", QStringLiteral("结束时间："), 150, 825, 1050, 255);
    T_yunfei_js_ = box(yunfei, "T_yunfei_js", 1200, 750, 2235, 315);
    connect(button(yunfei, "C_yunfei_chaxun", "查询", 1200, 1200, 720, 435), &QPushButton::clicked, this,
            &Fbaobiao::C_yunfei_chaxun_Click);
    makeLabel(yunfei, "Label15", QStringLiteral("运费总额："), 150, 1800, 1050, 255);
    T_yunfei_ze_ = box(yunfei, "T_yunfei_ze", 1200, 1725, 2235, 315);
    // These are the same four boxes describeList reads when a list is exported.
    for (QLineEdit* total :
         {T_baobiao_xs_shuliang_, T_baobiao_xs_maiqian_, T_baobiao_xs_huokuan_, T_yunfei_ze_})
        showWholeText(total);

    // A single floating panel serves all four date boxes. showDatePanel moves it beside whichever
    // box took the focus, and load hides it at first.
    Frame_data_ =
        makeFrame(c, "Frame_data", QStringLiteral("日期选择面板"), 5100, 1425, kPanelWidth, kPanelHeight);
    // A group box paints its palette's Window colour only with autofill on; without this line the
    // green background would not show.
    Frame_data_->setAutoFillBackground(true);
    QPalette dp = Frame_data_->palette();
    dp.setColor(QPalette::Window, bgrColour(kPanelGreen));
    Frame_data_->setPalette(dp);
    MonthView1_ = new QCalendarWidget(Frame_data_);
    MonthView1_->setObjectName(QStringLiteral("MonthView1"));
    placeTwips(MonthView1_, 150, 225, 4065, 2220);
    MonthView1_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthView1_->setLocale(
        QLocale(QLocale::Chinese, QLocale::China));  // month and day names as the screens read
    // Connected to clicked rather than a selection change, so clicking the day already selected
    // still fills the target box.
    connect(MonthView1_, &QCalendarWidget::clicked, this, &Fbaobiao::MonthView1_DayClick);
    C_close_ = button(Frame_data_, "C_close", "X", 4275, 150, 420, 300, kRed);
    // The X only hides the panel; riqi_mubiao keeps its last target.
    connect(C_close_, &QPushButton::clicked, Frame_data_, &QWidget::hide);

    // The filter on these ten boxes drives eventFilter. A box left out of this list loses its
    // pairing rule, its date panel or its picker.
    for (QLineEdit* b : {T_baobiao_bianhao_cb_, T_baobiao_mingzi_cb_, T_baobiao_bianhao_xs_,
                         T_baobiao_danwei_xs_, T_cha_data_ks_, T_cha_data_js_, T_yunfei_ks_, T_yunfei_js_,
                         t_baobiao_huokuan_danwei_, T_baobiao_xss_mingzi_})
        b->installEventFilter(this);
    // Exports and printouts ask describeList when they run, so their caption follows whichever
    // query last filled the list.
    setListDescriber(baobiao_lv_, [this] { return describeList(); });
}

ListDescription Fbaobiao::describeList() const {
    // The list's columns tell which query filled it, and so which frame's totals belong to it.
    QStringList headers;
    for (int c = 0; c < model_->columnCount(); ++c)
        headers << model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // Each total pairs a caption with the box's text exactly as it stands at export time.
    const auto totalOf = [](const QString& caption, const QLineEdit* box) {
        return ExportTotal{caption, box->text()};
    };
    // The stock and sales lists share the L1_/L2_ captions and boxes, which showTotals last wrote.
    if (headers == reports::kucunColumns().headers)
        return {QStringLiteral("库存查询"),
                {totalOf(L1_->text(), T_baobiao_xs_shuliang_), totalOf(L2_->text(), T_baobiao_xs_maiqian_)}};
    if (headers == reports::xiaoshouColumns().headers)
        return {QStringLiteral("销售查询"),
                {totalOf(L1_->text(), T_baobiao_xs_shuliang_), totalOf(L2_->text(), T_baobiao_xs_maiqian_)}};
    if (headers == reports::huokuanColumns().headers)
        return {QStringLiteral("货款查询"), {totalOf(QStringLiteral("欠货款总额："), T_baobiao_xs_huokuan_)}};
    if (headers == reports::yunfeiColumns().headers)
        return {QStringLiteral("运费查询"), {totalOf(QStringLiteral("运费总额："), T_yunfei_ze_)}};
    // Any other header set falls to the dealer caption, with no totals.
    return {QStringLiteral("销售商销售详情"), {}};
}

// Puts the screen in its opening state. The list gets the stock columns, and the stock and sales
// frames get their 查询全部货品 options. The dealer frame gets its name-search option and the payment
// frame gets 进货未付款. The boxes are emptied, and the calendar is set to today with its panel hidden.
void Fbaobiao::load() {
    setColumns(reports::kucunColumns());
    T_baobiao_qingkong();
    Option_all_->setChecked(true);
    Option_xiaoshou_all_->setChecked(true);
    Option_baobiao_xs_ph_danwei_->setChecked(true);
    baobiao_huokuan_weifu_->setChecked(true);
    for (QLineEdit* b : {T_baobiao_xs_shuliang_, T_baobiao_xs_maiqian_, t_baobiao_huokuan_danwei_,
                         T_baobiao_xs_huokuan_, T_baobiao_danwei_xs_, T_baobiao_xss_mingzi_})
        b->clear();

    // A QLabel with this object name must exist under the client area: the result is used without
    // a null check.
    auto* wait = client()->findChild<QLabel*>(QStringLiteral("Lxinxi"));
    QFont font = wait->font();
    font.setPointSize(15);
    wait->setFont(font);
    wait->setText(QStringLiteral("正在搜索数据库中。。。"));

    T_cha_data_ks_->clear();
    T_cha_data_js_->clear();
    MonthView1_->setSelectedDate(today());
    Frame_data_->hide();
    // The date boxes take their dates from the date panel only.
    for (QLineEdit* b : {T_cha_data_ks_, T_cha_data_js_, T_yunfei_ks_, T_yunfei_js_}) b->setReadOnly(true);
    T_yunfei_ks_->clear();
    T_yunfei_js_->clear();
    T_yunfei_ze_->clear();
}

void Fbaobiao::T_baobiao_qingkong() {
    for (QLineEdit* b :
         {T_baobiao_bianhao_cb_, T_baobiao_mingzi_cb_, T_baobiao_bianhao_xs_, T_baobiao_danwei_xs_})
        b->clear();
}

// Watches the ten boxes registered in buildControls. It never returns true on its own and always
// passes the event on to MainScreenFrame's filter, so the boxes still get their normal focus and
// clicks.
bool Fbaobiao::eventFilter(QObject* watched, QEvent* event) {
    const auto entered = [event] {
        // The window coming back to the front (after a message, the picker or another program)
        // gives the last box its focus again; only the user entering a box counts.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        return why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason;
    };
    // The type test runs before the lambda, so the cast to QFocusEvent inside it only happens on
    // focus events.
    if (event->type() == QEvent::FocusIn && entered()) {
        // Only one box of a pair searches at a time.
        if (watched == T_baobiao_bianhao_cb_ || watched == T_baobiao_mingzi_cb_) {
            (watched == T_baobiao_bianhao_cb_ ? T_baobiao_mingzi_cb_ : T_baobiao_bianhao_cb_)->clear();
            Option_one_->setChecked(true);
        } else if (watched == T_baobiao_bianhao_xs_ || watched == T_baobiao_danwei_xs_) {
            (watched == T_baobiao_bianhao_xs_ ? T_baobiao_danwei_xs_ : T_baobiao_bianhao_xs_)->clear();
            Option_xiaoshou_one_->setChecked(true);
        } else if (watched == T_cha_data_ks_ || watched == T_cha_data_js_ || watched == T_yunfei_ks_ ||
                   watched == T_yunfei_js_) {
            // Focus into any of the four date boxes both moves the panel and sets which box the
            // next day click fills.
            showDatePanel(static_cast<QLineEdit*>(watched));
        }
    } else if (event->type() == QEvent::MouseButtonRelease &&
               (watched == t_baobiao_huokuan_danwei_ || watched == T_baobiao_xss_mingzi_)) {
        auto* b = static_cast<QLineEdit*>(watched);
        // The picker opens only if the release lands inside the box. A press in the box that is
        // dragged out and released elsewhere does nothing.
        if (b->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) openPickerFor(b);
    }
    return MainScreenFrame::eventFilter(watched, event);
}

// Swaps in a fresh model for the new columns. QTreeView::setModel does not delete the view's
// previous selection model, so it is deleted here after the swap, and the old model after that
// once the view no longer refers to it. Widths are set after setModel so they apply to the new
// columns.
void Fbaobiao::setColumns(const reports::ReportColumns& columns) {
    ListModel* old = model_;
    QItemSelectionModel* oldSelection = baobiao_lv_->selectionModel();
    model_ = new ListModel(columns.headers, true, this);
    baobiao_lv_->setModel(model_);
    delete oldSelection;
    delete old;
    for (size_t i = 0; i < columns.widthsTwips.size(); ++i)
        baobiao_lv_->setColumnWidth(static_cast<int>(i), twips(columns.widthsTwips[i]));
}

void Fbaobiao::showRows(reports::ReportRows rows) {
    model_->fill(std::move(rows));
}

// The kind text picks the totals and captions that baobiao_tongji_xianshi returns: the stock query
// passes "zonghui" and the sales queries pass "123".
void Fbaobiao::showTotals(const QString& kind) {
    const reports::TotalsDisplay shown = reports::baobiao_tongji_xianshi(kind);
    L1_->setText(shown.l1Caption);
    T_baobiao_xs_shuliang_->setText(shown.shuliang);
    L2_->setText(shown.l2Caption);
    T_baobiao_xs_maiqian_->setText(shown.maiqian);
}

void Fbaobiao::parkFocus() {
    // The busy lock disables the pressed button and a refill hides the list; Qt then hands the
    // focus on to the next control, which may be a search or date box whose focus rule would empty
    // its partner, switch an option or open the date panel. The window's own area takes it instead.
    client()->setFocus(Qt::OtherFocusReason);
}

// Only StoreError is caught; any other exception leaves the handler. Because the catch returns
// normally, the qiyong_anniu after guarded in each handler still runs after a failed read.
void Fbaobiao::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const StoreError& e) {
        prompts().message(QStringLiteral("读取数据库出错，本次查询没有完成：") + e.text(),
                          QStringLiteral("出错提示"));
    }
}

// parkFocus comes first so the focus is moved before jinyong_anniu disables the button that holds
// it.
void Fbaobiao::C_chengben_enter_Click() {
    parkFocus();
    jinyong_anniu(this);
    setColumns(reports::kucunColumns());
    guarded([&] {
        refillHidden(baobiao_lv_, [&] {
            // With 查询全部货品 chosen the boxes are ignored. Otherwise both box texts go to
            // kucun_chaxun, and after the focus rule one of them is normally empty.
            showRows(Option_all_->isChecked() ? reports::kucun_all()
                                              : reports::kucun_chaxun(T_baobiao_bianhao_cb_->text(),
                                                                      T_baobiao_mingzi_cb_->text()));
        });
        // Inside guarded, so a StoreError in the refill skips the totals and the panel keeps its
        // earlier figures.
        showTotals(QStringLiteral("zonghui"));
    });
    qiyong_anniu(this);
}

void Fbaobiao::C_xiaoshou_enter_Click() {
    parkFocus();
    jinyong_anniu(this);
    setColumns(reports::xiaoshouColumns());
    guarded([&] {
        // Both branches show the same sales totals; the option only chooses between every sale and
        // the search by code or dealer.
        if (Option_xiaoshou_all_->isChecked()) {
            refillHidden(baobiao_lv_, [&] { showRows(reports::xiaoshou_all()); });
            showTotals(QStringLiteral("123"));
        } else if (Option_xiaoshou_one_->isChecked()) {
            refillHidden(baobiao_lv_, [&] {
                showRows(
                    reports::xiaoshou_chaxun(T_baobiao_bianhao_xs_->text(), T_baobiao_danwei_xs_->text()));
            });
            showTotals(QStringLiteral("123"));
        }
    });
    qiyong_anniu(this);
}

void Fbaobiao::C_xiaoshou_enter2_Click() {
    parkFocus();
    // With a date missing the button does nothing visible: the list keeps what it shows.
    if (!T_cha_data_ks_->text().isEmpty() && !T_cha_data_js_->text().isEmpty()) {
        jinyong_anniu(this);
        setColumns(reports::xiaoshouColumns());
        guarded([&] {
            refillHidden(baobiao_lv_, [&] {
                showRows(reports::xiaoshou_riqi_chaxun(T_cha_data_ks_->text(), T_cha_data_js_->text()));
            });
            showTotals(QStringLiteral("123"));
        });
    }
    qiyong_anniu(this);
}

// The unit goes in only for the by-unit button, as typed. huokuan_chaxun trims it and compares
// whole cell texts, so a partial unit name matches no row, and an empty box lists only lines whose
// unit is empty.
void Fbaobiao::huokuanChaxun(bool oneUnit) {
    parkFocus();
    jinyong_anniu(this);
    setColumns(reports::huokuanColumns());
    guarded([&] {
        // The sales side runs whenever 进货未付款 is not checked.
        const reports::Huokuan kind = baobiao_huokuan_weifu_->isChecked() ? reports::Huokuan::UnpaidPurchases
                                                                          : reports::Huokuan::UnpaidSales;
        const std::optional<QString> unit =
            oneUnit ? std::optional<QString>(t_baobiao_huokuan_danwei_->text()) : std::nullopt;
        // Shown without refillHidden. The total box is overwritten only when the query returns;
        // after a StoreError it keeps its previous text.
        const reports::HuokuanResult result = reports::huokuan_chaxun(kind, unit);
        showRows(result.rows);
        T_baobiao_xs_huokuan_->setText(result.qian_huokuan_zonge);
    });
    qiyong_anniu(this);
}

void Fbaobiao::C_yunfei_chaxun_Click() {
    parkFocus();
    // The total is reset and the panel hidden before the date check, so even a query refused for a
    // missing date leaves 0 in the box.
    T_yunfei_ze_->setText(QStringLiteral("0"));
    Frame_data_->hide();
    if (T_yunfei_ks_->text().isEmpty() || T_yunfei_js_->text().isEmpty()) {
        prompts().message(QStringLiteral("请选择开始和结束日期"), QStringLiteral("出错提示"));
        return;
    }
    jinyong_anniu(this);
    setColumns(reports::yunfeiColumns());
    guarded([&] {
        // yunfei_chaxun lists records from the start date through the end date inclusive. Its
        // total stays "0" when the filtered set is empty, but is an empty text when records exist
        // and none falls before the end date, so the box can end up blank.
        const reports::YunfeiResult result =
            reports::yunfei_chaxun(T_yunfei_ks_->text(), T_yunfei_js_->text());
        showRows(result.rows);
        T_yunfei_ze_->setText(result.yunfei_ze);
    });
    baobiao_lv_->show();
    qiyong_anniu(this);
}

// xss_paiming re-opens the dealer set in rank order and leaves it that way, which also sets the
// order in which a later name search lists dealers.
void Fbaobiao::C_baobiao_xss_cha_xuanzhe_Click() {
    parkFocus();
    // load checks only the name-search option of this frame, so a ranking needs one of its two
    // options picked first.
    if (!Option_baobiao_xs_ph_sl_->isChecked() && !Option_baobiao_xs_ph_lr_->isChecked()) {
        prompts().message(QStringLiteral("请选择一个选项"), QString());
        return;
    }
    setColumns(reports::xssColumns());
    const reports::Ranking by =
        Option_baobiao_xs_ph_sl_->isChecked() ? reports::Ranking::ByQuantity : reports::Ranking::ByProfit;
    // The ranking runs without the busy lock, so the menus stay live while it pumps: a switch to
    // another screen may close this one before the pass returns.
    QPointer<Fbaobiao> alive(this);
    reports::ReportRows rows;
    guarded([&] { rows = reports::xss_paiming(by); });
    // Rows are collected in a local and shown only if the window still exists. After a StoreError
    // the rows stay empty, and the list shows the dealer columns with nothing in them.
    if (alive) showRows(rows);
}

// Lists in the dealer set's current order. A blank box, or 按销售商来查询 not chosen, yields no rows, so
// the list is left empty under the dealer columns.
void Fbaobiao::C_baobiao_xss_cha_mingzi_Click() {
    parkFocus();
    setColumns(reports::xssColumns());
    jinyong_anniu(this);
    guarded([&] {
        refillHidden(baobiao_lv_, [&] {
            showRows(reports::xss_mingzi_chaxun(T_baobiao_xss_mingzi_->text(),
                                                Option_baobiao_xs_ph_danwei_->isChecked()));
        });
    });
    qiyong_anniu(this);
}

// Example for the sales start box: left = 6450 + 1335 = 7785 and top = 5475 − 20 − 2565 = 2890
// twips. The panel's bottom then sits 20 twips above the box's top.
void Fbaobiao::showDatePanel(QLineEdit* target) {
    int left = 0, top = 0;
    if (target == T_cha_data_ks_ || target == T_cha_data_js_) {
        // Beside the sales date box, just above it.
        const int boxTop = target == T_cha_data_ks_ ? kSalesStartTop : kSalesEndTop;
        riqi_mubiao = target == T_cha_data_ks_ ? QStringLiteral("q") : QStringLiteral("h");
        left = kSalesDateLeft + kSalesDateWidth;
        top = boxTop - 20 - kPanelHeight;
    } else {
        // Left of the statistics panel, level with its top; the end box half a panel row lower.
        riqi_mubiao = target == T_yunfei_ks_ ? QStringLiteral("yf-q") : QStringLiteral("yf-h");
        // Example: left = 11340 − 4785 = 6555, so the panel's right edge meets the statistics
        // frame at 11340. Its top is 0 for the start box and 500 for the end box.
        left = kStatsLeft - kPanelWidth;
        top = kStatsTop + (target == T_yunfei_ks_ ? 0 : 500);
    }
    placeTwips(Frame_data_, left, top, kPanelWidth, kPanelHeight);
    Frame_data_->raise();
    Frame_data_->show();
}

// Fills the box last named by showDatePanel. An empty or unknown riqi_mubiao, as before the panel
// has ever opened, changes no box.
void Fbaobiao::MonthView1_DayClick(const QDate& day) {
    QLineEdit* target = riqi_mubiao == QLatin1String("q")      ? T_cha_data_ks_
                        : riqi_mubiao == QLatin1String("h")    ? T_cha_data_js_
                        : riqi_mubiao == QLatin1String("yf-q") ? T_yunfei_ks_
                        : riqi_mubiao == QLatin1String("yf-h") ? T_yunfei_js_
                                                               : nullptr;
    if (!target) return;
    // This is the same dateText form that yunfei_chaxun normalises its start date to before
    // filtering. The panel stays open, so only the X or the freight query hides it.
    target->setText(dateText(day));
    // Focus leaves the box, so a click into it (or any date box) opens the panel for it again.
    C_close_->setFocus();
}

void Fbaobiao::openPickerFor(QLineEdit* target) {
    // The boxes stay live during a query, so the picker may open in the middle of one. Its own fill
    // takes and releases the busy lock; a query of this screen still running must keep its lock,
    // or this screen could be closed under it.
    const bool queryRunning = frameState().mang_biaozhi == 1;
    // The dealer name box picks from the ranking list. The payment unit box picks suppliers or
    // dealers depending on the payment option checked at the moment of the click.
    if (target == T_baobiao_xss_mingzi_)
        openPicker(kPickDealerRanking, this);
    else
        openPicker(baobiao_huokuan_weifu_->isChecked() ? kPickSupplierUnpaid : kPickDealerUnpaid, this);
    if (queryRunning) jinyong_anniu(this);
}

// Registers a factory with the screen switch; each screen it creates runs the full build and load
// of the constructor.
void registerReportsScreen() {
    registerMainScreen(MainScreenId::Reports, [] { return new Fbaobiao; });
}

}  // namespace tarvento
