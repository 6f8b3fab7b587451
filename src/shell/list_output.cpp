/*
 * Gives every list view a context menu that exports its shown contents to xlsx or CSV or prints
 * them. listTable snapshots the visible columns in header order, together with a caption and
 * totals. The caption and totals come from a describer a screen may attach as a child object of
 * the view, or else from the window title. Export asks for a file, optionally shows a cancellable
 * progress window, and reports the outcome. Printing asks first for long lists and hands the table
 * to the print preview.
 */
#include "shell/list_output.h"

#include <QAction>
#include <QHeaderView>
#include <QPointer>
#include <QProgressDialog>
#include <QTreeView>

#include "common/seams.h"
#include "export/csv_export.h"
#include "export/xlsx_export.h"
#include "shell/list_model.h"
#include "shell/print_pages.h"
#include "shell/shop_name.h"

namespace tarvento {

namespace {

// Used as the object name of the describer holder, so that holder can be found among the view's
// children.
const char* const kDescriberProperty = "tarvento_list_describer";
// Stripped from the window title when the title stands in as the caption.
const QString kTitlePrefix = QStringLiteral("TarventoV1.3---");
// Below this many rows an export ends before a progress window could be read.
constexpr int kQuietRows = 20000;
// Above this many rows a printout runs to hundreds of pages, which the preview takes long to draw.
constexpr int kLongPrintRows = 10000;

// As a child of the view, the holder lives and dies with the view and needs no separate cleanup.
class DescriberHolder : public QObject {
public:
    DescriberHolder(QObject* parent, ListDescriber d) : QObject(parent), describer(std::move(d)) {}
    ListDescriber describer;
};

ListDescription describe(QTreeView* view) {
    ListDescription d;
    if (auto* holder = view->findChild<DescriberHolder*>(QString::fromLatin1(kDescriberProperty),
                                                         Qt::FindDirectChildrenOnly))
        if (holder->describer) d = holder->describer();
    // The window title is used when no describer is attached, the describer is empty, or it gives
    // no caption. For example, "TarventoV1.3---库存汇总" gives "库存汇总", and an empty title falls back
    // to the view's object name. Totals come only from a describer.
    if (d.caption.isEmpty()) {
        QString title = view->window()->windowTitle();
        if (title.startsWith(kTitlePrefix)) title = title.mid(kTitlePrefix.size());
        d.caption = title.isEmpty() ? view->objectName() : title;
    }
    return d;
}

QString ensureExtension(const QString& path, const QString& extension) {
    // The check ignores case: "a.CSV" stays as it is, "a" becomes "a.csv", and "a.txt" becomes
    // "a.txt.csv".
    return path.endsWith(u'.' + extension, Qt::CaseInsensitive) ? path : path + u'.' + extension;
}

}  // namespace

void attachListOutput(QTreeView* view) {
    // ActionsContextMenu builds the menu from the view's own actions, so actions added later with
    // addListAction appear after these three.
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    const struct {
        const char* name;
        const char* text;
        std::function<void(QTreeView*)> run;
    } actions[] = {
        {"daochu_excel", "导出到Excel…", [](QTreeView* v) { exportList(v, ListFormat::Xlsx); }},
        {"daochu_csv", "导出为CSV…", [](QTreeView* v) { exportList(v, ListFormat::Csv); }},
        {"dayin", "打印…", [](QTreeView* v) { printList(v); }},
    };
    for (const auto& a : actions) {
        QAction* action = addListAction(view, QString::fromLatin1(a.name), QString::fromUtf8(a.text));
        // The view is the connection's context, so the connection goes away with the view. Each
        // lambda keeps its own copy of run.
        QObject::connect(action, &QAction::triggered, view, [view, run = a.run] { run(view); });
    }
}

void setListDescriber(QTreeView* view, ListDescriber describer) {
    // Removing the earlier holder keeps at most one describer per view. Deleting a null pointer
    // when there is none is harmless.
    delete view->findChild<DescriberHolder*>(QString::fromLatin1(kDescriberProperty),
                                             Qt::FindDirectChildrenOnly);
    auto* holder = new DescriberHolder(view, std::move(describer));
    holder->setObjectName(QString::fromLatin1(kDescriberProperty));
}

QAction* addListAction(QTreeView* view, const QString& objectName, const QString& text) {
    auto* action = new QAction(text, view);
    action->setObjectName(objectName);
    view->addAction(action);
    return action;
}

// The first column whose header text matches exactly wins.
int columnNamed(const QAbstractItemModel* model, const QString& header) {
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == header) return c;
    return -1;
}

ExportTable listTable(QTreeView* view) {
    const ListDescription d = describe(view);
    ExportTable t;
    t.title = d.caption;
    t.totals = d.totals;
    QAbstractItemModel* model = view->model();
    if (!model) return t;
    // The columns as the user sees them: in the header's order, hidden ones left out.
    std::vector<int> columns;
    QHeaderView* header = view->header();
    for (int visual = 0; visual < header->count(); ++visual) {
        // Walking visual positions and mapping each to its logical column gives the order the user
        // sees after any section move.
        const int logical = header->logicalIndex(visual);
        if (logical < 0 || header->isSectionHidden(logical) || view->isColumnHidden(logical)) continue;
        columns.push_back(logical);
        t.headers << model->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    // The row count is fixed now, so rows added later are not exported.
    t.rowCount = model->rowCount();
    // The texts only: a check box is the list's own tool, not part of the figures.
    QPointer<QAbstractItemModel> guard(model);
    if (auto* list = qobject_cast<ListModel*>(model)) {
        // The index c counts exported columns and is mapped back through columns. A ListModel is
        // read through cell(), which skips QVariant.
        t.cell = [guard, list, columns](int r, int c) {
            return guard ? list->cell(r, columns[c]) : QString();
        };
    } else {
        t.cell = [guard, columns](int r, int c) {
            return guard ? guard->data(guard->index(r, columns[c]), Qt::DisplayRole).toString() : QString();
        };
    }
    return t;
}

void exportList(QTreeView* view, ListFormat format) {
    const ExportTable table = listTable(view);
    const bool xlsx = format == ListFormat::Xlsx;
    const QString extension = xlsx ? QStringLiteral("xlsx") : QStringLiteral("csv");
    QString path = prompts().saveFileName(
        xlsx ? QStringLiteral("导出到Excel") : QStringLiteral("导出为CSV"),
        suggestedFileName(table.title, today(), extension),
        xlsx ? QStringLiteral("Excel 工作簿 (*.xlsx)") : QStringLiteral("CSV 文件 (*.csv)"));
    // An empty path means the file dialog was cancelled, and nothing is written or reported.
    if (path.isEmpty()) return;
    path = ensureExtension(path, extension);

    std::unique_ptr<QProgressDialog> progress;
    // Only lists of 20000 rows or more get a progress window. setMinimumDuration(300) keeps it
    // hidden unless the export runs longer than 300 ms.
    if (table.rowCount >= kQuietRows) {
        progress = std::make_unique<QProgressDialog>(
            QStringLiteral("正在导出，请稍候…"), QStringLiteral("取消"), 0, table.rowCount, view->window());
        progress->setObjectName(QStringLiteral("daochu_jindu"));
        progress->setWindowTitle(QStringLiteral("导出"));
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(300);
    }
    auto report = [&progress](qint64 done, qint64) {
        // Without a progress window the export can never be cancelled, so report always returns
        // true.
        if (!progress) return true;
        progress->setValue(static_cast<int>(done));  // a modal progress window runs the event loop
        return !progress->wasCanceled();
    };
    const ExportResult result = xlsx ? writeXlsx(table, path, report) : writeCsv(table, path, report);
    // The progress window is closed before the outcome message appears.
    progress.reset();
    switch (result.outcome) {
        case ExportResult::Written:
            prompts().message(QStringLiteral("已导出 %1 行到：\n%2").arg(table.rowCount).arg(path),
                              QStringLiteral("导出"));
            break;
        case ExportResult::Cancelled:
            prompts().message(QStringLiteral("导出已取消，没有写入文件。"), QStringLiteral("导出"));
            break;
        case ExportResult::Failed:
            prompts().message(QStringLiteral("导出失败，没有写入文件：") + result.error,
                              QStringLiteral("出错提示"));
            break;
    }
}

void printList(QTreeView* view) {
    PrintJob job;
    job.table = listTable(view);
    // Only lists of more than 10000 rows ask first, so exactly 10000 rows prints without a
    // question. Answering no ends the print before anything else is prepared.
    if (job.table.rowCount > kLongPrintRows &&
        !prompts().question(QStringLiteral("这个列表有 %1 行，要打印几百页，准备预览需要较长时间。继续吗？")
                                .arg(job.table.rowCount),
                            QStringLiteral("打印")))
        return;
    job.shopName = shopName();
    job.title = job.table.title;
    job.infoLines << QStringLiteral("打印时间：") + now().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    showPrintPreview(job, view->window());
}

}  // namespace tarvento
