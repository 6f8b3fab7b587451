/*
 * Builds the back-office dialog and registers it under the name Fadmin. One tree view shows, on
 * demand, every record of one of three goods record sets. Each ViewDesign pairs a table with its
 * headers, widths in twips and source columns, and look swaps in a fresh model with those headers
 * before fillAll reads the set row by row. Other buttons open dialogs by name through runDialog,
 * and clear-all runs clearAllConfirmed and then clearAllBooks before refilling the views. A second
 * list shows the PCs from seatsOnTheBooks, read when the dialog opens and again on 刷新.
 */
#include "admin/fadmin.h"

#include <QGroupBox>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <vector>

#include "admin/clear_all.h"
#include "admin/seats.h"
#include "common/pump.h"
#include "common/seams.h"
#include "shell/controls.h"
#include "shell/frame.h"
#include "shell/list_model.h"
#include "store/store.h"

namespace tarvento {

namespace {

struct ViewColumn {
    const char* header;
    // Width in twips, turned into pixels by twips() when the columns are set up.
    int width;
    // A null column fills the cell with the record's absolutePosition instead of a field's text.
    const char* column;  // nullptr: the record position
};

struct ViewDesign {
    Table table;
    std::vector<ViewColumn> columns;
};

// In each design the widths and column names go in step with the headers; in all three designs the
// first column is the record position.
const ViewDesign kRukuView{Table::Ruku,
                           {{"序号", 900, nullptr},
                            {"货品编码", 1800, "编码"},
                            {"货品名称", 1500, "名称"},
                            {"进货价", 1500, "进货价"},
                            {"数量", 1500, "数量"},
                            {"进货日期", 1500, "进货日期"}}};
const ViewDesign kChukuView{Table::Chuku,
                            {{"序号", 900, nullptr},
                             {"货品编码", 1800, "编码"},
                             {"货品名称", 1500, "名称"},
                             {"库存均价", 1500, "库存均价"},
                             {"销售价", 1500, "销售价"},
                             {"数量", 900, "数量"},
                             {"销售日期", 1500, "销售日期"}}};
const ViewDesign kZonghuiView{Table::Zonghui,
                              {{"序号", 900, nullptr},
                               {"货品编码", 1800, "编码"},
                               {"货品名称", 1500, "名称"},
                               {"库存量", 1500, "库存量"},
                               {"库存均价", 1500, "库存均价"}}};

class Fadmin : public DialogFrame {
public:
    explicit Fadmin(QWidget* opener)
        : DialogFrame(opener, QStringLiteral("Fadmin"), QStringLiteral("后台管理数据"), 10215, 7140, true) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, bgrColour(0x000080FF));
        setPalette(p);

        makeWaitLabel(this, twipsRect(180, 1320, 9795, 1440),
                      QStringLiteral("正在处理数据库中。。。这个耗时较多，请耐心等待"), 0x00800000, 15);
        // Starts with an empty model so the view has one before any button is pressed; chushihua
        // replaces it.
        model_ = new ListModel(QStringList(), false, this);
        list_ = makeListView(this, QStringLiteral("admin_Lv"), model_, {});
        placeTwips(list_, 120, 240, 9975, 3825);

        QPushButton* ruku =
            lookButton(frame("Frame1", "入库数据库管理", 120, 4200, 1755, 1155), "C_ruku_look");
        QPushButton* chuku =
            lookButton(frame("Frame2", "出库数据库管理", 1980, 4200, 1755, 1155), "C_chuku_look");
        QPushButton* zonghui =
            lookButton(frame("Frame3", "总汇数据库管理", 3900, 4200, 1755, 1155), "C_zonghui_look");
        QGroupBox* frame4 = frame("Frame4", "", 6720, 4200, 1755, 1695);
        QPushButton* tongbu =
            button(frame4, "C_tongbu_shujuku", "数据备份/恢复", 120, 360, 1500, 1095, 0x0000FFFF);
        QPushButton* daoru = button(this, "C_daoru", "导入数据", 8640, 5100, 1455, 735, 0x0080FF80);
        QPushButton* dellAll = button(this, "C_dell_all", "删除所有记录(直接情况哦，考虑清楚)", 120, 5460,
                                      5580, 435, 0x008080FF);
        QPushButton* rizhi = button(this, "C_rizhi", "操作日志", 8640, 4260, 1455, 735, 0x0000C000);
        QPushButton* mima = button(this, "C_mima", "修改密码", 5760, 5460, 900, 435, 0x00FFC0C0);
        QPushButton* shezhi = button(this, "C_shezhi", "店铺设置", 5790, 4260, 870, 735, 0x00FFC080);

        // Below everything else: the PCs working on the books now, before anyone clears or restores.
        QGroupBox* frame5 = frame("Frame5", "正在使用账本的电脑", 120, 6000, 9975, 1020);
        seats_ = new QListWidget(frame5);
        seats_->setObjectName(QStringLiteral("List_zuowei"));
        seats_->setFlow(QListView::LeftToRight);
        seats_->setWrapping(true);
        seats_->setSpacing(twips(45));
        seats_->setSelectionMode(QAbstractItemView::NoSelection);
        placeTwips(seats_, 120, 300, 8415, 600);
        QPushButton* zuowei = button(frame5, "C_zuowei_shuaxin", "刷新", 8655, 300, 1200, 600, 0x00FFC0C0);
        // 刷新 reruns showSeats, which clears the list before reading it again.
        connect(zuowei, &QPushButton::clicked, this, [this] { showSeats(); });
        showSeats();

        connect(ruku, &QPushButton::clicked, this, [this] { look(kRukuView); });
        connect(chuku, &QPushButton::clicked, this, [this] { look(kChukuView); });
        connect(zonghui, &QPushButton::clicked, this, [this] { look(kZonghuiView); });
        // These open other screens by their registered names, with this dialog as the opener.
        connect(tongbu, &QPushButton::clicked, this, [this] { runDialog(QStringLiteral("Fbeifen"), this); });
        connect(daoru, &QPushButton::clicked, this, [this] { runDialog(QStringLiteral("Fdaoru"), this); });
        connect(dellAll, &QPushButton::clicked, this, [this] { dellAll_(); });
        connect(rizhi, &QPushButton::clicked, this, [this] { runDialog(QStringLiteral("Frizhi"), this); });
        connect(mima, &QPushButton::clicked, this,
                [this] { runDialog(QStringLiteral("Fmima_xiugai"), this); });
        connect(shezhi, &QPushButton::clicked, this, [this] { runDialog(QStringLiteral("Fshezhi"), this); });
    }

private:
    QGroupBox* frame(const char* name, const char* caption, int x, int y, int w, int h) {
        return makeFrame(this, name, QString::fromUtf8(caption), x, y, w, h);
    }
    QPushButton* button(QWidget* parent, const char* name, const char* caption, int x, int y, int w, int h,
                        unsigned bgr) {
        QPushButton* b = makeButton(parent, name, QString::fromUtf8(caption), x, y, w, h);
        setButtonFace(b, bgrColour(bgr));
        return b;
    }
    QPushButton* lookButton(QGroupBox* in, const char* name) {
        return button(in, name, "查看所有记录", 180, 420, 1380, 435, 0x0000C000);
    }

    // houtai_*_chushihua: the list set up with one view's columns and no rows.
    void chushihua(const ViewDesign& view) {
        QStringList headers;
        for (const ViewColumn& c : view.columns) headers << QString::fromUtf8(c.header);
        auto* fresh = new ListModel(headers, false, this);
        // QTreeView::setModel leaves the old selection model to the caller, so it is deleted after
        // the swap; the old model is deleted at once rather than kept until the dialog, its
        // parent, closes.
        QItemSelectionModel* oldSelection = list_->selectionModel();
        list_->setModel(fresh);
        delete oldSelection;
        delete model_;
        model_ = fresh;
        for (size_t i = 0; i < view.columns.size(); ++i)
            list_->setColumnWidth(static_cast<int>(i), twips(view.columns[i].width));
    }

    // houtai_*_all: every record of the view's record set under whatever columns are set up.
    void fillAll(const ViewDesign& view) {
        refillHidden(list_, [&] {
            model_->beginFill();
            RecordSet& rs = store().recordSet(view.table);
            // An empty set is not positioned with moveFirst; the model is still begun and ended,
            // which leaves the headers with no rows.
            if (rs.recordCount() > 0) {
                rs.moveFirst();
                while (!rs.eof()) {
                    QStringList cells;
                    for (const ViewColumn& c : view.columns)
                        cells << (c.column ? rs.text(QString::fromUtf8(c.column))
                                           : QString::number(rs.absolutePosition()));
                    model_->appendRow(cells);
                    rs.moveNext();
                    pump();
                }
            }
            model_->endFill();
        });
    }

    void look(const ViewDesign& view) {
        // jinyong_anniu and qiyong_anniu bracket the work; a read error is caught inside, so
        // qiyong_anniu also runs after a failed read.
        jinyong_anniu(this);
        // The headers are set before reading, so they are already the new view's when a read
        // fails.
        chushihua(view);
        try {
            fillAll(view);
        } catch (const StoreError& e) {
            prompts().message(QStringLiteral("读取数据失败！\n") + e.text(), QString());
        }
        qiyong_anniu(this);
    }

    void dellAll_() {
        // Confirmation comes before jinyong_anniu, so a refusal leaves the dialog untouched.
        if (!clearAllConfirmed()) return;
        jinyong_anniu(this);
        if (clearAllBooks()) {
            try {
                // The three goods designs are read back in turn through fillAll without chushihua,
                // so the headers stay the ones last set up.
                for (const ViewDesign* view : {&kRukuView, &kChukuView, &kZonghuiView}) fillAll(*view);
            } catch (const StoreError&) {
                // The books are cleared; a list that cannot be read back stays as it was.
            }
            // The success message waits until the refill is done or given up; a failed
            // clearAllBooks has already told the user.
            prompts().message(QStringLiteral("数据删除完毕！"), QString());
        }
        qiyong_anniu(this);
    }

    void showSeats() {
        seats_->clear();
        try {
            seats_->addItems(seatsOnTheBooks());
        } catch (const StoreError& e) {
            // A read error becomes a single item in the list instead of a message box.
            seats_->addItem(QStringLiteral("读不出来：") + e.text());
        }
    }

    // Owned through the dialog as its parent; chushihua deletes and replaces it each time a view
    // is chosen.
    ListModel* model_ = nullptr;
    QTreeView* list_ = nullptr;
    // Holds one item per entry from seatsOnTheBooks; it shows entries but does not select them.
    QListWidget* seats_ = nullptr;
};

}  // namespace

void registerBackOfficeScreen() {
    // The factory makes a new dialog, with its opener, each time Fadmin is run.
    registerDialog(QStringLiteral("Fadmin"), [](QWidget* opener) { return new Fadmin(opener); });
}

}  // namespace tarvento
