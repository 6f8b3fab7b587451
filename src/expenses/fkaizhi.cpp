/*
 * Builds the daily expense dialog and ties its buttons to the expense book: adding an entry,
 * listing all entries, querying a date range with its total, and the two deletes. Every action
 * that changes the book ends by pressing 显示全部 in code, so the list is refilled through showAll.
 * Positions and sizes are given in twips. The two query boxes are filled by the date panel. The
 * result box holds the query's total text, which the list describer turns into an export total.
 */
#include "expenses/fkaizhi.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include "common/seams.h"
#include "expenses/expense_book.h"
#include "shell/controls.h"
#include "shell/date_panel.h"
#include "shell/frame.h"
#include "shell/list_model.h"
#include "shell/list_output.h"
#include "shell/number_keys.h"
#include "store/store_error.h"

namespace tarvento {

namespace {

const unsigned kGreen = 0x0000FF00;
const unsigned kRed = 0x000000FF;

class Fkaizhi : public DialogFrame {
public:
    explicit Fkaizhi(QWidget* opener)
        : DialogFrame(opener, QStringLiteral("Fkaizhi"), QStringLiteral("日常开支登记"), 9630, 5070, true) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, bgrColour(0x00C0C000));
        setPalette(p);

        model_ = new ListModel({QStringLiteral("序号"), QStringLiteral("价钱"), QStringLiteral("用处"),
                                QStringLiteral("日期"), QStringLiteral("备注")},
                               true, this);
        // The five widths line up with the five headers above, in the same order as the cells the
        // expense walks produce.
        list_ = makeListView(this, QStringLiteral("lv_kaizhi"), model_, {800, 1000, 1500, 1200, 3500});
        placeTwips(list_, 10, 10, 9555, 2985);

        label("Label1", "数额：", 120, 3165, 615);
        qian_ = box("t_add_qian", 720, 3120, 975);
        filterNumberKeys(qian_, NumberKeys::Decimal, EditingKeys::Guarded);
        label("Label2", "用处：", 1800, 3165, 735);
        yongchu_ = box("t_add_yongchu", 2520, 3120, 2295);
        label("Label3", "备注：", 4920, 3165, 735);
        beizhu_ = box("t_add_beizhu", 5640, 3120, 2655);
        QPushButton* add = button(this, "C_add", "增加记录", 8400, 3120, 1140, 300, kGreen);
        QPushButton* dell = button(this, "C_dell", "删除打勾", 7200, 3600, 1140, 300, kRed);
        xianshiAll_ = button(this, "C_xianshi_all", "显示全部", 8400, 3600, 1140, 300, kGreen);

        line("Line1", 120, 4200, 9480 - 120, 2);
        label("Label4", "按日期查询：从", 120, 4370, 1455);
        ks_ = box("T_cha_data_ks", 1680, 4320, 1335);
        line("Line2", 3000, 4440, 360, 1);
        js_ = box("T_cha_data_js", 3360, 4320, 1335);
        QPushButton* cha = button(this, "C_data_cha", "查询记录", 4800, 4320, 1140, 300, kGreen);
        QPushButton* dellData = button(this, "C_dell_data", "删除查询", 4800, 4680, 1140, 300, kRed);
        jieguo_ = box("T_chaxun_jieguo_data", 6120, 4320, 3375);
        setListDescriber(list_, [this] {
            // The query's total reads "本次查询，总金额为：" and the amount.
            const QString shown = jieguo_->text();
            // The text is split after the full-width colon: "本次查询，总金额为：35" gives the caption up to
            // and including the colon and the value "35". Text without a colon becomes a caption
            // alone, and an empty box gives no totals.
            const qsizetype colon = shown.indexOf(u'：');
            std::vector<ExportTotal> totals;
            if (colon >= 0)
                totals.push_back({shown.left(colon + 1), shown.mid(colon + 1)});
            else if (!shown.isEmpty())
                totals.push_back({shown, QString()});
            return ListDescription{QString(), totals};
        });

        panel_ = new DatePanel(this, QStringLiteral("日期选择面板"), 1680, 5760, 4785, 2565, 0x0080FF80);

        // The timer fires once, because its handler stops it before pressing 显示全部, so the list is
        // filled after the constructor has finished rather than during it.
        timer_ = new QTimer(this);
        timer_->setObjectName(QStringLiteral("Timer1"));
        timer_->setInterval(200);

        connect(add, &QPushButton::clicked, this, [this] { addOne(); });
        connect(dell, &QPushButton::clicked, this, [this] { deleteTicked(); });
        connect(xianshiAll_, &QPushButton::clicked, this, [this] { showAll(); });
        connect(cha, &QPushButton::clicked, this, [this] { queryRange(); });
        connect(dellData, &QPushButton::clicked, this, [this] { deleteRange(); });
        connect(timer_, &QTimer::timeout, this, [this] {
            timer_->stop();
            pressByCode(xianshiAll_);
        });

        // Load: the list set up, the boxes empty, the query boxes filled only from the panel.
        panel_->serve(ks_, QStringLiteral("q"));
        panel_->serve(js_, QStringLiteral("h"));
        t_cls();
        for (QLineEdit* b : {ks_, js_, jieguo_}) b->setReadOnly(true);
        timer_->start();
    }

private:
    void label(const char* name, const char* caption, int x, int y, int w) {
        makeLabel(this, name, QString::fromUtf8(caption), x, y, w, 255, Qt::AlignRight | Qt::AlignVCenter);
    }
    QLineEdit* box(const char* name, int x, int y, int w) { return makeBox(this, name, x, y, w, 315); }
    QPushButton* button(QWidget* parent, const char* name, const char* caption, int x, int y, int w, int h,
                        unsigned bgr) {
        QPushButton* b = makeButton(parent, name, QString::fromUtf8(caption), x, y, w, h);
        setButtonFace(b, bgrColour(bgr));
        return b;
    }
    void line(const char* name, int x, int y, int w, int thickness) {
        auto* l = new QFrame(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Plain);
        l->setLineWidth(thickness);
        // The line is drawn as a strip around y: it starts 30 twips above and is 60 plus 15 per
        // unit of thickness tall, so a thickness of 2 gives 90 twips.
        placeTwips(l, x, y - 30, w, 60 + 15 * thickness);
    }

    // kaizhi_chushihua: the list emptied under its five columns.
    void kaizhi_chushihua() { model_->clear(); }

    void t_cls() {
        for (QLineEdit* b : {qian_, yongchu_, beizhu_, ks_, js_, jieguo_}) b->clear();
    }

    // Runs the given walk with every row appended to the model between beginFill and endFill. A
    // StoreError still closes the fill before its message, keeping the rows appended so far.
    void fill(const std::function<void(const ExpenseRowSink&)>& walk) {
        model_->beginFill();
        try {
            walk([this](const QStringList& cells) { model_->appendRow(cells); });
        } catch (const StoreError& e) {
            model_->endFill();
            prompts().message(QStringLiteral("读取开支记录失败！\n") + e.text(), QString());
            return;
        }
        model_->endFill();
    }

    void showAll() {
        // The two calls around the refill are paired; fill returns normally on a StoreError, so
        // the second call is still reached.
        jinyong_anniu(this);
        kaizhi_chushihua();
        fill([](const ExpenseRowSink& row) { walkAllExpenses(row); });
        qiyong_anniu(this);
    }

    void addOne() {
        // On failure the boxes keep their text so the entry can be corrected; on success they are
        // cleared and the list is refilled.
        if (!addExpense(qian_->text(), yongchu_->text(), beizhu_->text())) return;
        t_cls();
        pressByCode(xianshiAll_);
    }

    void queryRange() {
        // The date panel is closed first, by pressing its close button in code.
        pressByCode(panel_->closeButton());
        jinyong_anniu(this);
        kaizhi_chushihua();
        QString total;
        fill([&](const ExpenseRowSink& row) { total = walkExpensesInRange(ks_->text(), js_->text(), row); });
        // If the walk threw, total is still empty, so the result box is emptied too.
        jieguo_->setText(total);
        qiyong_anniu(this);
    }

    void deleteTicked() {
        jinyong_anniu(this);
        std::vector<int> positions;
        // Column 0 holds the record position the walk wrote, not the row's place in the list.
        for (int row : model_->checkedRows()) positions.push_back(model_->cell(row, 0).toInt());
        deleteExpensesAt(positions);
        // The list is refilled whatever the delete returned. With nothing ticked, deleteExpensesAt
        // returns false at once and only the refill runs.
        pressByCode(xianshiAll_);
        qiyong_anniu(this);
    }

    void deleteRange() {
        jinyong_anniu(this);
        deleteExpenseRange(ks_->text(), js_->text());
        pressByCode(xianshiAll_);
        // This runs after the refill and empties the query boxes and the total as well as the
        // entry boxes.
        t_cls();
        qiyong_anniu(this);
    }

    ListModel* model_ = nullptr;
    QTreeView* list_ = nullptr;
    QLineEdit* qian_ = nullptr;
    QLineEdit* yongchu_ = nullptr;
    QLineEdit* beizhu_ = nullptr;
    QLineEdit* ks_ = nullptr;
    QLineEdit* js_ = nullptr;
    QLineEdit* jieguo_ = nullptr;
    QPushButton* xianshiAll_ = nullptr;
    DatePanel* panel_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace

void registerExpenseScreen() {
    // Registered under the same name the frame is given as its object name.
    registerDialog(QStringLiteral("Fkaizhi"), [](QWidget* opener) { return new Fkaizhi(opener); });
}

}  // namespace tarvento
