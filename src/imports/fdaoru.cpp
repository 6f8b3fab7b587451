/*
 * Runs the import dialog: a chosen file is read with a progress dialog into sheet_, startPlan
 * turns it into plan_ for the chosen kind, and showPlan builds a fresh preview model with a field
 * drop-down over each file column before fillRows lists the rows. Picking a field in a drop-down
 * or ticking a suspected row writes into plan_, runs checkRows again and refills the list. The
 * import button hands plan_ to runImport and sets imported_, so a second press asks first. Every
 * pass that pumps the event loop runs under a Busy guard that disables the buttons and the list.
 */
#include "imports/fdaoru.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeView>

#include "common/seams.h"
#include "imports/import_books.h"
#include "imports/refused_rows.h"
#include "imports/spreadsheet_file.h"
#include "shell/controls.h"
#include "shell/frame.h"
#include "shell/list_model.h"
#include "shell/list_output.h"

namespace tarvento {

namespace {

// The preview shows this many rows as read, then every later row that is refused, so the whole list
// of refused rows can be exported and put right.
constexpr int kPreviewRows = 200;
constexpr unsigned kBackground = 0x000080FF;  // the back office's orange
constexpr int kHeaderHeight = 48;             // room for a drop-down above each header text

// A function-local static, empty until setImportFileReader fills it; readChosenFile falls back to
// readSpreadsheet while it is empty.
ImportFileReader& fileReader() {
    static ImportFileReader reader;
    return reader;
}

SheetRead readChosenFile(const QString& path, const ReadProgress& progress) {
    return fileReader() ? fileReader()(path, progress) : readSpreadsheet(path, progress);
}

// The preview's model: a taller header, so each column's drop-down sits above its header text, and
// a check box only on the rows suspected of coming in before, to tick them back in.
class PreviewModel : public ListModel {
public:
    PreviewModel(const QStringList& headers, QObject* parent) : ListModel(headers, true, parent) {}
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Only the height matters to the layout: the drop-downs take the top half (placeCombos)
        // and the header text is aligned to the bottom.
        if (role == Qt::SizeHintRole && orientation == Qt::Horizontal) return QSize(60, kHeaderHeight);
        return ListModel::headerData(section, orientation, role);
    }
    // The tick flags run parallel to the model's rows, so rows must be added through here for the
    // indices to line up; fillRows clears both at the start of a fill.
    void appendPlanned(const QStringList& cells, bool tickable) {
        appendRow(cells);
        tickable_.push_back(tickable);
    }
    void clearTickable() { tickable_.clear(); }
    bool tickable(int row) const {
        // An index outside the flags, such as the -1 row of an invalid index, is never tickable.
        return row >= 0 && size_t(row) < tickable_.size() && tickable_[size_t(row)];
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // An empty value for the check-state role hides the box on rows that are not suspected.
        if (role == Qt::CheckStateRole && !tickable(index.row())) return QVariant();
        return ListModel::data(index, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        const Qt::ItemFlags f = ListModel::flags(index);
        return tickable(index.row()) ? f : f & ~Qt::ItemIsUserCheckable;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        // Every role is refused on rows that are not tickable, not just the check state.
        return tickable(index.row()) && ListModel::setData(index, value, role);
    }

private:
    std::vector<bool> tickable_;
};

class Fdaoru : public DialogFrame {
public:
    explicit Fdaoru(QWidget* opener)
        : DialogFrame(opener, QStringLiteral("Fdaoru"), QStringLiteral("导入数据"), 13500, 7800, true) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, bgrColour(kBackground));
        setPalette(p);

        QGroupBox* kinds =
            makeFrame(this, "Frame_daoru_leixing", QStringLiteral("文件内容"), 120, 60, 5700, 735);
        goods_ = makeOption(kinds, "o_daoru_huopin", importKindText(ImportKind::Goods), 180, 330, 2100, 315);
        suppliers_ =
            makeOption(kinds, "o_daoru_danwei", importKindText(ImportKind::Suppliers), 2460, 330, 1300, 315);
        dealers_ =
            makeOption(kinds, "o_daoru_xss", importKindText(ImportKind::Dealers), 3900, 330, 1300, 315);
        goods_->setChecked(true);

        choose_ = button("C_daoru_wenjian", "选择文件...", 6000, 180, 1455, 555, 0x0000FFFF);
        fileLabel_ =
            makeLabel(this, "L_daoru_wenjian", QStringLiteral("还没有选择文件"), 7620, 180, 5760, 555);

        // An empty model so the list has one before any file is chosen; showPlan replaces and
        // deletes it.
        model_ = new PreviewModel(QStringList(), this);
        list_ = makeListView(this, QStringLiteral("lv_daoru"), model_, {});
        placeTwips(list_, 120, 900, 13260, 5460);
        list_->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignBottom);
        // The drop-downs are separate widgets over the header, so they are moved on each resize,
        // header geometry change and horizontal scroll.
        connect(list_->header(), &QHeaderView::sectionResized, this, [this] { placeCombos(); });
        connect(list_->header(), &QHeaderView::geometriesChanged, this, [this] { placeCombos(); });
        connect(list_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeCombos(); });
        QAction* refusedOut =
            addListAction(list_, QStringLiteral("daochu_jujue"), QStringLiteral("导出被拒绝的行…"));
        connect(refusedOut, &QAction::triggered, this, [this] { daochu_jujue(); });

        counts_ = makeLabel(this, "L_daoru_tongji", QString(), 120, 6480, 13260, 315);
        queren_ = button("C_daoru_queren", "开始导入", 10080, 6960, 1455, 615, 0x0000C000);
        fanhui_ = button("C_daoru_fanhui", "返回", 11760, 6960, 1455, 615, 0x008080FF);
        makeLabel(
            this, "L_daoru_shuoming",
            QStringLiteral(
                "第一行是列标题。列标题上的下拉框选择这一列导入到哪一项；被拒绝的行可在列表上按右键导出。"),
            120, 6960, 9800, 615);

        connect(choose_, &QPushButton::clicked, this, [this] { chooseFile(); });
        for (QRadioButton* o : {goods_, suppliers_, dealers_})
            connect(o, &QRadioButton::toggled, this, [this](bool on) {
                // A switch toggles two buttons; only the one turned on re-plans, and only when a
                // sheet has been read.
                if (on && !sheet_.rows.empty()) plan();
            });
        connect(queren_, &QPushButton::clicked, this, [this] { startImport(); });
        connect(fanhui_, &QPushButton::clicked, this, [this] { close(); });
    }

private:
    // The busy lock, and the list with its drop-downs off too, while a pass that pumps the event
    // loop works on the file or the plan.
    struct Busy {
        // Scoped use means the destructor re-enables the form even when the guarded pass throws.
        explicit Busy(Fdaoru* form) : f(form) {
            jinyong_anniu(f);
            f->list_->setEnabled(false);
        }
        ~Busy() {
            f->list_->setEnabled(true);
            qiyong_anniu(f);
        }
        Fdaoru* f;
    };

    QPushButton* button(const char* name, const char* caption, int x, int y, int w, int h, unsigned bgr) {
        QPushButton* b = makeButton(this, name, QString::fromUtf8(caption), x, y, w, h);
        setButtonFace(b, bgrColour(bgr));
        return b;
    }

    ImportKind kind() const {
        if (suppliers_->isChecked()) return ImportKind::Suppliers;
        if (dealers_->isChecked()) return ImportKind::Dealers;
        // Goods is the answer when neither of the other two options is checked.
        return ImportKind::Goods;
    }

    void chooseFile() {
        const QString path =
            prompts().openFileName(QStringLiteral("选择要导入的文件"),
                                   QStringLiteral("表格文件 (*.xlsx *.csv);;Excel 表格 (*.xlsx);;"
                                                  "CSV 文件 (*.csv)"));
        if (path.isEmpty()) return;
        // The old sheet and plan are dropped before reading, so a failed or cancelled read leaves
        // an empty list and no stale plan.
        sheet_ = SheetRead();
        imported_ = false;
        showPlan(false);
        SheetRead read;
        {
            Busy busy(this);
            read = readWithProgress(path);
        }
        // Not ok on a cancel or an error; a cancel gets its own message instead of read.error.
        if (!read.ok()) {
            fileLabel_->setText(QStringLiteral("还没有选择文件"));
            prompts().message(
                read.cancelled ? QStringLiteral("已取消读取文件，没有导入任何数据。") : read.error,
                QString());
            return;
        }
        sheet_ = std::move(read);
        source_ = QFileInfo(path).fileName();
        fileLabel_->setText(source_);
        plan();
    }

    // Whatever goes wrong while a file is read (memory running out included) is told, and the
    // books are not touched: nothing is written before the import's own button.
    SheetRead readWithProgress(const QString& path) {
        // A file over a megabyte shows the progress at once; a smaller one only if it is slow.
        constexpr qint64 kShownAtOnceBytes = 1 << 20;
        // The bar's resolution: progress is reported in thousandths of the file.
        constexpr int kSteps = 1000;
        QProgressDialog progress(QStringLiteral("正在读取文件，请稍候……"), QStringLiteral("取消"), 0, kSteps,
                                 this);
        progress.setObjectName(QStringLiteral("Fdaoru_jindu"));
        progress.setWindowTitle(QStringLiteral("导入数据"));
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(QFileInfo(path).size() > kShownAtOnceBytes ? 0 : 300);
        progress.setValue(0);
        SheetRead read;
        try {
            read = readChosenFile(path, [&](qint64 done, qint64 total) {
                // Capped one below the maximum so the dialog does not finish on its own before the
                // read returns; for example done 500 of total 1000 gives 500, done equal to total
                // gives 999. The callback returns false once cancel has been pressed.
                if (total > 0) progress.setValue(int(std::min<qint64>(kSteps - 1, done * kSteps / total)));
                return !progress.wasCanceled();
            });
        } catch (const std::bad_alloc&) {
            // Any failure discards the partial read, so only the error text remains.
            read = SheetRead();
            read.error = tooLargeText(QStringLiteral("内存不足"));
        } catch (const std::exception& e) {
            read = SheetRead();
            read.error = tooLargeText(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            read = SheetRead();
            read.error = tooLargeText(QStringLiteral("读取出错"));
        }
        // Hides the dialog before the result is shown.
        progress.reset();
        return read;
    }

    // The sheet's rows checked as the chosen kind, under the columns its headers name.
    void plan() {
        imported_ = false;
        bool planned = false;
        {
            Busy busy(this);
            planned = startPlan(kind(), sheet_, &plan_);
        }
        plan_.source = source_;
        // startPlan found no header row: the message names the fields of the chosen kind as the
        // example of a header line.
        if (!planned) {
            QStringList names;
            for (const ImportField& f : importFields(kind())) names << f.name;
            showPlan(false);
            prompts().message(QStringLiteral("找不到标题行：表格的第一行应是列标题，例如 ") +
                                  names.join(u'、') + QStringLiteral("。"),
                              QString());
            return;
        }
        showPlan(true);
    }

    // A fresh list for the plan: row number, the file's columns, whether it can be imported, why not.
    void showPlan(bool planned) {
        QStringList headers;
        // List column 0 is the file line, plan column c is list column c + 1, and the verdict and
        // reason follow the file's columns.
        if (planned) headers << kLineColumn << plan_.headers << kVerdictColumn << kReasonColumn;
        auto* fresh = new PreviewModel(headers, this);
        // A tick on a suspected repeat checks the rows again once the click is done with the model.
        connect(
            fresh, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex&, const QList<int>& roles) {
                if (roles.contains(Qt::CheckStateRole)) tick(from.row());
            },
            Qt::QueuedConnection);
        // The view keeps the old selection model after setModel, so it is deleted here, and the
        // old model only once the view no longer uses it.
        QItemSelectionModel* oldSelection = list_->selectionModel();
        list_->setModel(fresh);
        delete oldSelection;
        delete model_;
        model_ = fresh;
        // The drop-downs belong to the old headers, so they are rebuilt for the new ones.
        qDeleteAll(combos_);
        combos_.clear();
        if (!planned) {
            plan_ = ImportPlan();
            counts_->clear();
            return;
        }
        list_->setColumnWidth(0, twips(700));
        for (qsizetype c = 0; c < plan_.headers.size(); ++c) {
            list_->setColumnWidth(int(c) + 1, twips(1500));
            auto* combo = new QComboBox(list_->header()->viewport());
            combo->setObjectName(QStringLiteral("cb_daoru_lie_%1").arg(c));
            // Item 0 is "not imported" and field f sits at item f + 1, so the combo index is the
            // field plus one in both directions.
            combo->addItem(QStringLiteral("（不导入）"));
            for (const ImportField& f : importFields(plan_.kind)) combo->addItem(f.name);
            combo->setCurrentIndex(plan_.columnFields[size_t(c)] + 1);
            // The list's own columns in a file made from it: never data.
            combo->setEnabled(!isPreviewColumn(plan_.headers[c]));
            connect(combo, &QComboBox::currentIndexChanged, this,
                    [this, c](int index) { chooseField(int(c), index - 1); });
            combo->show();
            combos_.push_back(combo);
        }
        list_->setColumnWidth(int(plan_.headers.size()) + 1, twips(900));
        list_->setColumnWidth(int(plan_.headers.size()) + 2, twips(3600));
        fillRows();
        placeCombos();
    }

    void fillRows() {
        model_->beginFill();
        model_->clearTickable();
        planRowOf_.clear();
        for (size_t i = 0; i < plan_.rows.size(); ++i) {
            const PlannedRow& row = plan_.rows[i];
            // Once kPreviewRows rows are listed, only refused rows are added; with 1000 rows and 5
            // refused after the first 200, the list holds 205.
            if (planRowOf_.size() >= size_t(kPreviewRows) && row.verdict != RowVerdict::Refuse) continue;
            QStringList cells{QString::number(row.line)};
            for (qsizetype c = 0; c < plan_.headers.size(); ++c) cells << row.cells.value(c);
            cells << verdictText(row.verdict) << row.reason;
            // After a successful import the verdict is Imported, so the box disappears from rows
            // that went in.
            const bool suspected = !row.repeatOf.isEmpty() && row.verdict != RowVerdict::Imported;
            model_->appendPlanned(cells, suspected);
            planRowOf_.push_back(i);
        }
        model_->endFill();
        {
            // The plan's own ticks are restored without a dataChanged signal, which would
            // otherwise queue tick and check the rows again.
            QSignalBlocker quiet(model_);  // these ticks are the plan's, not a user's
            for (size_t r = 0; r < planRowOf_.size(); ++r)
                if (plan_.rows[planRowOf_[r]].tickedIn) model_->setChecked(int(r), true);
        }
        counts_->setText(
            QStringLiteral(
                "共 %1 行：可以导入 %2 行，拒绝 %3 行，跳过 %4 行。列表显示前 %5 行和所有被拒绝的行。")
                .arg(plan_.rows.size())
                .arg(plan_.toImport)
                .arg(plan_.refused)
                .arg(plan_.skipped)
                .arg(kPreviewRows));
    }

    // Each column fills at most one field and each field comes from one column.
    void chooseField(int column, int field) {
        // A field already taken by another column is taken away from it, and that column's
        // drop-down goes back to item 0 silently so chooseField is not entered again.
        for (size_t c = 0; c < plan_.columnFields.size(); ++c)
            if (field != kNoField && plan_.columnFields[c] == field && int(c) != column) {
                plan_.columnFields[c] = kNoField;
                QSignalBlocker quiet(combos_[c]);
                combos_[c]->setCurrentIndex(0);
            }
        // field may be kNoField, which only clears this column.
        plan_.columnFields[size_t(column)] = field;
        imported_ = false;
        {
            Busy busy(this);
            checkRows(&plan_);
        }
        fillRows();
    }

    void tick(int listRow) {
        // The tick arrives queued, so the row index is checked against the list as it stands now.
        if (listRow < 0 || size_t(listRow) >= planRowOf_.size()) return;
        // The tick is kept in the plan row, which checkRows and the next fillRows read back.
        plan_.rows[planRowOf_[size_t(listRow)]].tickedIn = model_->isChecked(listRow);
        imported_ = false;
        {
            Busy busy(this);
            checkRows(&plan_);
        }
        fillRows();
    }

    // The refused rows alone, in the sheet's own columns with the reason last, to put right and
    // import again.
    void daochu_jujue() {
        if (plan_.refused == 0) {
            prompts().message(QStringLiteral("没有被拒绝的行。"), QStringLiteral("导出"));
            return;
        }
        const QFileInfo source(source_);
        // The default name keeps the source's format: a .csv source suggests .csv, anything else
        // .xlsx.
        const QString suffix =
            source.suffix().toLower() == u"csv" ? QStringLiteral("csv") : QStringLiteral("xlsx");
        QString path =
            prompts().saveFileName(QStringLiteral("导出被拒绝的行"),
                                   source.completeBaseName() + QStringLiteral("-被拒绝的行.") + suffix,
                                   QStringLiteral("Excel 工作簿 (*.xlsx);;CSV 文件 (*.csv)"));
        if (path.isEmpty()) return;
        // A name typed without either extension gets the default one, for example "fix" becomes
        // "fix.xlsx" for a workbook source.
        if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) &&
            !path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
            path += u'.' + suffix;
        const ExportResult result = writeRefusedRows(plan_, path);
        if (result.outcome == ExportResult::Written)
            prompts().message(QStringLiteral("已导出 %1 行到：\n%2").arg(plan_.refused).arg(path),
                              QStringLiteral("导出"));
        else
            prompts().message(QStringLiteral("导出失败，没有写入文件：") + result.error,
                              QStringLiteral("出错提示"));
    }

    void placeCombos() {
        QHeaderView* header = list_->header();
        for (size_t c = 0; c < combos_.size(); ++c) {
            // Plus one because list column 0 holds the file line and has no drop-down.
            const int section = int(c) + 1;
            // sectionViewportPosition already includes the horizontal scroll; one pixel is left
            // free on each side and the drop-down is half the header high.
            combos_[c]->setGeometry(header->sectionViewportPosition(section) + 1, 1,
                                    header->sectionSize(section) - 2, kHeaderHeight / 2);
        }
    }

    void startImport() {
        // No headers means no plan: no file read, or its header row was not found.
        if (plan_.headers.isEmpty()) {
            prompts().message(QStringLiteral("请先选择要导入的文件。"), QString());
            return;
        }
        // Checked again before the counts below are used, so the question about suspected rows
        // includes the rows just imported.
        if (imported_) {
            if (!prompts().question(
                    QStringLiteral("这个文件已经导入过了，再导入一次货品会重复入库。确定要再导入一次吗？"),
                    QString()))
                return;
            // Checked again: the rows just imported are now found in the log as suspected repeats.
            {
                Busy busy(this);
                checkRows(&plan_);
            }
            fillRows();
        }
        // Asks only when rows are suspected; otherwise the import starts at once.
        if (plan_.suspected > 0 &&
            !prompts().question(
                QStringLiteral("文件共 %1 行，将导入 %2 行。其中 %3 行疑似已导入，已跳过。确定开始导入吗？")
                    .arg(plan_.rows.size())
                    .arg(plan_.toImport)
                    .arg(plan_.suspected),
                QString()))
            return;
        ImportOutcome outcome;
        {
            Busy busy(this);
            outcome = importWithProgress();
        }
        if (outcome.status == ImportOutcome::Done) {
            imported_ = true;
            // Refilled so the rows show as imported and lose their tick boxes.
            fillRows();
            requestMainScreenRefresh();  // the main screen's figures include the new stock
        }
        tellImportOutcome(outcome);
    }

    ImportOutcome importWithProgress() {
        // Application-modal: while the rows go in, the only control that takes input is the cancel.
        QProgressDialog progress(QStringLiteral("正在导入，请稍候……"), QStringLiteral("取消"), 0,
                                 std::max(plan_.toImport, 1), this);
        progress.setObjectName(QStringLiteral("Fdaoru_jindu"));
        progress.setWindowTitle(QStringLiteral("导入数据"));
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(300);
        QElapsedTimer sinceUpdate;
        sinceUpdate.start();
        const ImportOutcome outcome = runImport(&plan_, [&](int done, int total) {
            // The bar is set at most every 100 ms, plus once for the final row.
            if (done == total || sinceUpdate.elapsed() >= 100) {
                progress.setValue(done);  // the last one closes it: no cancel once the commit begins
                sinceUpdate.restart();
            }
            return !progress.wasCanceled();
        });
        progress.reset();
        return outcome;
    }

    QRadioButton* goods_ = nullptr;
    QRadioButton* suppliers_ = nullptr;
    QRadioButton* dealers_ = nullptr;
    QPushButton* choose_ = nullptr;
    QPushButton* queren_ = nullptr;
    QPushButton* fanhui_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QLabel* counts_ = nullptr;
    PreviewModel* model_ = nullptr;
    QTreeView* list_ = nullptr;
    std::vector<QComboBox*> combos_;
    std::vector<size_t> planRowOf_;  // per list row, its row in the plan
    SheetRead sheet_;
    QString source_;  // the file's name
    ImportPlan plan_;
    bool imported_ = false;  // the plan's rows went in; a second press asks first
};

}  // namespace

void setImportFileReader(ImportFileReader reader) {
    fileReader() = std::move(reader);
}

void registerImportScreen() {
    // Registers a factory under the form's name, so each opening builds a new dialog for its
    // opener.
    registerDialog(QStringLiteral("Fdaoru"), [](QWidget* opener) { return new Fdaoru(opener); });
}

}  // namespace tarvento
