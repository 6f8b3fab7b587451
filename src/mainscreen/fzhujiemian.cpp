/*
 * Builds the main screen: a panel of buttons that switch screens or run dialogs, the best-seller
 * and low-stock lists, the memo list and five figure labels. A single-shot timer runs refresh 20
 * ms after construction and after each click of the refresh button. refresh disables the buttons,
 * then refills the lists and figures in turn, skipping any step that throws StoreError and pumping
 * events between steps. registerMainScreenPage registers the screen's factory and hooks, so that
 * other seats' changes to the tables it reads refresh a visible main screen.
 */
#include "mainscreen/fzhujiemian.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QTreeView>

#include "admin/auto_backup.h"
#include "common/pump.h"
#include "mainscreen/dashboard_stats.h"
#include "mainscreen/main_lists.h"
#include "shell/band_delegate.h"
#include "shell/controls.h"
#include "shell/full_figures.h"
#include "shell/list_model.h"
#include "shell/list_output.h"
#include "shell/other_seats.h"
#include "store/store_error.h"

namespace tarvento {

namespace {

// A figure grows with the books; rather than cut its end off, the label's font gives way.
void setFigure(QLabel* label, const QString& text) {
    // Each call starts from the parent's font, so a later, shorter text gets the full size back.
    // The font shrinks by half a point until the text fits the label's width or the size reaches 6
    // points.
    QFont font = label->parentWidget()->font();
    while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(text) > label->width())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
    label->setText(text);
}

// A step of the refresh that fails is skipped; the rest of the sequence still runs.
template <typename Step>
void skippingFailure(Step step) {
    // Only StoreError is caught; any other exception still leaves the caller.
    try {
        step();
    } catch (const StoreError&) {
    }
}

}  // namespace

Fzhujiemian::Fzhujiemian()
    : MainScreenFrame(MainScreenId::Main, QStringLiteral("Fzhujiemian"),
                      QStringLiteral("TarventoV1.3---主界面"),
                      QStringLiteral("汽配进销存 · 账目清楚 出入有数"), true) {
    QWidget* c = client();

    // Positions and sizes passed to makeFrame, makeButton and placeTwips are in twips, relative to
    // the parent widget.
    QGroupBox* panel = makeFrame(c, "Frame_changyong", QStringLiteral("常用操作区"), 60, 60, 1875, 7935);
    QPushButton* C_huopin = panelButton(panel, "C_huopin", "货品入库", 180, 360);
    QPushButton* C_danwei = panelButton(panel, "C_danwei", "供应商管理", 180, 1140);
    QPushButton* C_guanli_xss = panelButton(panel, "C_guanli_xss", "采购商管理", 180, 1950);
    QPushButton* C_baobiao = panelButton(panel, "C_baobiao", "报表管理", 180, 2745);
    QPushButton* Ckaizhi = panelButton(panel, "Ckaizhi", "日常开支", 180, 3585);
    QPushButton* C_beiwanglu = panelButton(panel, "C_beiwanglu", "备忘录管理", 180, 4425);
    QPushButton* C_shouhouguanli = panelButton(panel, "C_shouhouguanli", "退货管理", 150, 5250);
    auto* picBg = new QWidget(panel);  // the row bands are drawn by the lists' models
    picBg->setObjectName(QStringLiteral("picBg"));
    placeTwips(picBg, 1680, 7800, 75, 75);
    picBg->hide();

    // Each list's model gets two band colours, which showBands then displays on its view.
    goodModel = new ListModel({QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("销售量")},
                              false, this);
    goodModel->setBands(QColor(171, 219, 249), QColor(11, 222, 140));
    Lv_good = makeListView(c, QStringLiteral("Lv_good"), goodModel, {1500, 1500, 1500});
    placeTwips(Lv_good, 2100, 180, 4515, 5565);
    showBands(Lv_good);

    QGroupBox* frame3 = makeFrame(c, "Frame3", QStringLiteral("畅销物品排行榜"), 2100, 5880, 4515, 2115);
    L_zhujiemian_xs_1 = figureLabel(frame3, "L_zhujiemian_xs_1", 120, 420, 4305);
    L_zhujiemian_xs_7 = figureLabel(frame3, "L_zhujiemian_xs_7", 120, 780, 4305);
    L_zhujiemian_xs_30 = figureLabel(frame3, "L_zhujiemian_xs_30", 120, 1140, 4305);

    badModel = new ListModel({QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("库存量"),
                              QStringLiteral("目前库存均价")},
                             false, this);
    badModel->setBands(QColor(200, 125, 68), QColor(254, 209, 199));
    Lv_bad = makeListView(c, QStringLiteral("Lv_bad"), badModel, {800, 800, 1000, 1500});
    placeTwips(Lv_bad, 6720, 180, 4515, 5565);
    showBands(Lv_bad);

    QGroupBox* frame2 = makeFrame(c, "Frame2", QStringLiteral("货品库存量监控"), 6720, 5880, 4515, 2115);
    L_zhujiemian_kc_sl = figureLabel(frame2, "L_zhujiemian_kc_sl", 120, 420, 3855);
    L_zhujiemian_kc_ze = figureLabel(frame2, "L_zhujiemian_kc_ze", 120, 840, 3855);
    // Each list goes out under its frame's name, with the figures shown under it; a figure's label
    // holds its caption and value as one text.
    const auto figures = [](std::initializer_list<QLabel*> labels) {
        // A total's second field is left empty because the label's text already holds both the
        // caption and the figure.
        std::vector<ExportTotal> totals;
        for (QLabel* l : labels) totals.push_back({l->text(), QString()});
        return totals;
    };
    // The describers read the labels when they are called, so an export carries the figures of the
    // latest refresh.
    setListDescriber(Lv_good, [this, figures] {
        return ListDescription{QStringLiteral("畅销物品排行榜"),
                               figures({L_zhujiemian_xs_1, L_zhujiemian_xs_7, L_zhujiemian_xs_30})};
    });
    setListDescriber(Lv_bad, [this, figures] {
        return ListDescription{QStringLiteral("货品库存量监控"),
                               figures({L_zhujiemian_kc_sl, L_zhujiemian_kc_ze})};
    });

    memoModel = new ListModel({QStringLiteral("事件提要"), QStringLiteral("提示时间")}, false, this);
    memoModel->setBands(QColor(151, 222, 151), QColor(4, 251, 4));
    QTreeView* lv_beiwanglu = makeListView(c, QStringLiteral("lv_beiwanglu"), memoModel, {1800, 1500});
    placeTwips(lv_beiwanglu, 11340, 180, 3975, 2685);
    setListDescriber(lv_beiwanglu, [] { return ListDescription{QStringLiteral("备忘录"), {}}; });
    showBands(lv_beiwanglu);

    // The refresh button does not call refresh directly; it starts Timer_luru below.
    QPushButton* Cshuaxin = makeButton(c, "Cshuaxin", QStringLiteral("点击刷新数据"), 11340, 3060, 1500, 375);
    fillBackground(Cshuaxin, QPalette::Button, bgrColour(0x00E0E0E0));
    makeLabel(c, "Label7", QStringLiteral("备忘录显示"), 13860, 3060, 1455, 315, Qt::AlignCenter);

    QGroupBox* frame1 =
        makeFrame(c, "Frame1", QStringLiteral("现场销售登记快速入口"), 11400, 3900, 3915, 2895);
    QPushButton* Cmaichu =
        makeButton(frame1, "Cmaichu", QStringLiteral("售出货品登记"), 1020, 840, 1860, 1335);
    fillBackground(Cmaichu, QPalette::Button, bgrColour(0x0000FF00));
    QFont big = Cmaichu->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    Cmaichu->setFont(big);

    connect(C_huopin, &QPushButton::clicked, this, [this] { switchScreen(this, MainScreenId::GoodsIntake); });
    connect(C_danwei, &QPushButton::clicked, this, [this] { switchScreen(this, MainScreenId::Suppliers); });
    connect(C_baobiao, &QPushButton::clicked, this, [this] { switchScreen(this, MainScreenId::Reports); });
    connect(C_guanli_xss, &QPushButton::clicked, this, [this] {
        // Buyer management and sale entry first call centringStore(this) and then run their dialog
        // by name; the other buttons run theirs or switch screens directly.
        centringStore(this);
        runDialog(QStringLiteral("Fxssguanli"), this);
    });
    connect(Cmaichu, &QPushButton::clicked, this, [this] {
        centringStore(this);
        runDialog(QStringLiteral("Fmaichu"), this);
    });
    connect(Ckaizhi, &QPushButton::clicked, this, [this] { runDialog(QStringLiteral("Fkaizhi"), this); });
    connect(C_beiwanglu, &QPushButton::clicked, this,
            [this] { runDialog(QStringLiteral("Fbeiwang"), this); });
    connect(C_shouhouguanli, &QPushButton::clicked, this,
            [this] { runDialog(QStringLiteral("Fshouhou"), this); });

    // The figures wait under these captions until the first refresh.
    L_zhujiemian_xs_1->setText(QStringLiteral("今天销售利润："));
    L_zhujiemian_xs_7->setText(QStringLiteral("一周销售利润："));
    L_zhujiemian_xs_30->setText(QStringLiteral("一月销售利润："));
    L_zhujiemian_kc_sl->setText(QStringLiteral("库存总数量："));
    L_zhujiemian_kc_ze->setText(QStringLiteral("库存总价值："));

    Timer_luru = new QTimer(this);
    Timer_luru->setObjectName(QStringLiteral("Timer_luru"));
    // Each start runs one refresh 20 ms after control returns to the event loop. Starting while a
    // run is pending restarts the countdown, so rapid clicks give a single refresh.
    Timer_luru->setInterval(20);
    Timer_luru->setSingleShot(true);
    connect(Timer_luru, &QTimer::timeout, this, &Fzhujiemian::refresh);
    // qOverload picks start() without arguments, which keeps the 20 ms interval set above.
    connect(Cshuaxin, &QPushButton::clicked, Timer_luru, qOverload<>(&QTimer::start));
    // The first refresh comes after construction, once the event loop runs.
    Timer_luru->start();
}

void Fzhujiemian::showEvent(QShowEvent* e) {
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only shows the program itself causes go on to the backup check.
    MainScreenFrame::showEvent(e);
    // The first showing on a day without an automatic backup starts one; it runs behind the screens.
    if (!e->spontaneous()) startAutomaticBackupIfDue([](const QString& note) { setStatusNote(note); });
}

QPushButton* Fzhujiemian::panelButton(QWidget* panel, const char* name, const char* caption, int x, int y) {
    // Every panel button is 1500×500 twips with the same grey background; only the position and
    // caption differ.
    QPushButton* b = makeButton(panel, name, QString::fromUtf8(caption), x, y, 1500, 500);
    fillBackground(b, QPalette::Button, bgrColour(0x00E0E0E0));
    return b;
}

QLabel* Fzhujiemian::figureLabel(QWidget* frame, const char* name, int x, int y, int width) {
    QLabel* label = makeLabel(frame, name, QString(), x, y, width, 375);
    showWholeText(label);  // a large shop's figures can outgrow the label
    return label;
}

void Fzhujiemian::zhujiemian_beiwang_lv() {
    // The memo list is filled from memoSummaryRows on each call; refreshMainScreenMemoList also
    // calls this directly.
    memoModel->fill(memoSummaryRows());
}

void Fzhujiemian::zhujiemian_changxiao_kucun_lv() {
    const StockLists lists = mainStockLists();
    // Both lists come from one mainStockLists read. Each model is refilled through refillHidden on
    // its view, and pump lets events run between the two fills.
    refillHidden(Lv_good, [&] { goodModel->fill(lists.bestSellers); });
    pump();
    refillHidden(Lv_bad, [&] { badModel->fill(lists.lowStock); });
}

void Fzhujiemian::refresh() {
    // The event loop runs inside the sequence; a second start meanwhile must not nest a refresh.
    if (refreshing_) return;
    refreshing_ = true;
    // jinyong_anniu(this) at the start is paired with qiyong_anniu(this) at the end, around every
    // step.
    jinyong_anniu(this);
    // The steps run in order: memo list, stock lists, sales figures, stock figures. A step that
    // fails leaves its list or labels as the previous refresh left them.
    skippingFailure([this] { zhujiemian_beiwang_lv(); });
    skippingFailure([this] { zhujiemian_changxiao_kucun_lv(); });
    pump();
    skippingFailure([this] {
        const auto sales = xiaoshou_tongji();
        setFigure(L_zhujiemian_xs_1, sales[0]);
        setFigure(L_zhujiemian_xs_7, sales[1]);
        setFigure(L_zhujiemian_xs_30, sales[2]);
    });
    pump();
    skippingFailure([this] {
        const auto stock = kucun_tongji();
        setFigure(L_zhujiemian_kc_sl, stock[0]);
        setFigure(L_zhujiemian_kc_ze, stock[1]);
    });
    // A click during one of the pumps may have started the timer again, and the guard above would
    // have turned away any timeout that fired meanwhile. Stopping the timer here drops a pending
    // start, so one refresh is not followed by another.
    Timer_luru->stop();
    qiyong_anniu(this);
    refreshing_ = false;
}

void refreshMainScreenMemoList() {
    // Every top-level Fzhujiemian gets its memo list refilled, whether it is shown or not, and a
    // StoreError there is skipped.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* screen = qobject_cast<Fzhujiemian*>(w))
            skippingFailure([screen] { screen->zhujiemian_beiwang_lv(); });
}

namespace {

// Returns the first visible main screen among the top-level widgets, or null when none is shown.
Fzhujiemian* shownMainScreen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* screen = qobject_cast<Fzhujiemian*>(w); screen && screen->isVisible()) return screen;
    return nullptr;
}

// The tables a refresh reads: the memo list, the stock lists and figures, and the sales figures with
// their freight.
bool mainScreenShows(Table t) {
    return t == Table::Beiwanglu || t == Table::Zonghui || t == Table::Chuku || t == Table::Yunfei;
}

}  // namespace

void registerMainScreenPage() {
    // The hooks are, in order: whether a main screen is shown, which tables it reads, and the
    // refresh to run. refresh's own guard keeps a hook-started run from nesting inside a
    // timer-started one.
    registerMainScreen(MainScreenId::Main, [] { return new Fzhujiemian; });
    // The other seats' work shows on the main screen as it comes.
    setOtherSeatsHooks({[] { return shownMainScreen() != nullptr; }, mainScreenShows,
                        [] {
                            if (Fzhujiemian* screen = shownMainScreen()) screen->refresh();
                        }});
}

}  // namespace tarvento
