/*
 * Prints a dealer's delivery note from a list's context-menu action. printNoteFromList reads the
 * current row's dealer, then takes that row's sale date or lets the user pick one of the dealer's
 * dates. It loads the note and hands it to previewDeliveryNote. The preview draws A4 through one
 * PrintJob and the pin-feed forms through printNoteForms, and a paper combo on its tool bar
 * switches between them, storing the choice and resizing the printer before the preview redraws. A
 * StoreError raised anywhere in the action's try ends in a single message.
 */
#include "dealers/delivery_note_print.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/seams.h"
#include "common/store_failure.h"
#include "dealers/delivery_note_form.h"
#include "shell/frame.h"
#include "shell/list_output.h"
#include "shell/shop_name.h"
#include "store/store_error.h"

namespace tarvento {

namespace {

// Title of the plain prompts here; a store failure is shown under kStoreFailureTitle instead.
const QString kTitle = QStringLiteral("提示");

// A small list of the dealer's sale dates, newest first and preselected; "" when cancelled.
QString pickSaleDate(const QString& dealer, const QStringList& dates, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("Fsonghuo_riqi"));
    dialog.setWindowTitle(QStringLiteral("打印送货单"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("请选择 %1 的销售日期：").arg(dealer), &dialog));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("lst_riqi"));
    list->addItems(dates);
    // With row 0 preselected, pressing OK at once returns the first date passed in; a double-click
    // accepts with the clicked item as current.
    list->setCurrentRow(0);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("C_queding"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("C_quxiao"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    dialog.resize(320, 360);
    centreOver(&dialog, parent);
    // Cancel, or an accept with no current item, yields an empty string, which the caller treats
    // as cancelled.
    if (dialog.exec() != QDialog::Accepted || !list->currentItem()) return {};
    return list->currentItem()->text();
}

// Works from the view's current row, not its selection; a missing model or a missing 销售商 column
// gets the same "select a row first" message as no row.
void printNoteFromList(QTreeView* view) {
    QAbstractItemModel* model = view->model();
    const int dealerColumn = model ? columnNamed(model, QStringLiteral("销售商")) : -1;
    const int row = view->currentIndex().row();
    if (dealerColumn < 0 || row < 0) {
        prompts().message(QStringLiteral("请先选中一行，再打印送货单。"), kTitle);
        return;
    }
    const QString dealer = model->index(row, dealerColumn).data().toString();
    const int dateColumn = columnNamed(model, QStringLiteral("销售日期"));
    try {
        QString date;
        // A list with its own date column prints exactly that row's date, with no picking.
        if (dateColumn >= 0) {
            date = model->index(row, dateColumn).data().toString();
        } else {
            const QStringList dates = dealerSaleDates(dealer);
            if (dates.isEmpty()) {
                prompts().message(QStringLiteral("这个销售商还没有销售记录。"), kTitle);
                return;
            }
            date = pickSaleDate(dealer, dates, view->window());
            if (date.isEmpty()) return;
        }
        const DeliveryNote note = deliveryNote(dealer, date);
        // An empty note means nothing was sold to this dealer on that date, so it is reported
        // rather than previewed.
        if (note.lines.empty()) {
            prompts().message(QStringLiteral("这一天没有这个销售商的销售记录。"), kTitle);
            return;
        }
        previewDeliveryNote(note, view->window());
    } catch (const StoreError& e) {
        prompts().message(QStringLiteral("销售数据读取失败：") + e.text(), kStoreFailureTitle);
    }
}

}  // namespace

PrintJob deliveryNoteJob(const DeliveryNote& note) {
    PrintJob job;
    // Set first, because the second signature line below appends job.shopName.
    job.shopName = shopName();
    job.title = QStringLiteral("送货单");
    job.infoLines = {QStringLiteral("销售商：") + note.dealer, QStringLiteral("日期：") + note.date};
    job.table = deliveryNoteTable(note);
    job.closingLines = {QStringLiteral("收货人（签字）：____________________        日期：______________"),
                        QStringLiteral("送货人（签字）：____________________        ") + job.shopName};
    return job;
}

void previewDeliveryNote(const DeliveryNote& note, QWidget* parent) {
    const PrintJob job = deliveryNoteJob(note);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(job.title);
    // The A4 layout is captured once, before any paper is applied, so switching back to A4 from a
    // form restores exactly this layout.
    const QPageLayout a4 = printer.pageLayout();
    NotePaper paper = notePaper();
    // Captures paper and printer by reference, so each call applies whichever paper is current at
    // that moment.
    auto applyPaper = [&] {
        if (paper == NotePaper::A4) {
            printer.setFullPage(false);
            printer.setPageLayout(a4);
        } else {
            setExactPage(&printer, notePaperSizeMm(paper), notePaperName(paper));
        }
    };
    applyPaper();

    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dayin_yulan"));
    dialog.setWindowTitle(QStringLiteral("打印预览 - ") + job.title);
    auto* papers = new QComboBox(&dialog);
    papers->setObjectName(QStringLiteral("songhuodan_zhizhang"));
    papers->setToolTip(QStringLiteral("送货单的纸张：A4，或针式打印机的连续纸（241毫米宽）"));
    for (NotePaper p : kNotePapers) papers->addItem(notePaperName(p), static_cast<int>(p));
    // Selected before the currentIndexChanged connection below exists, so this first selection
    // neither stores nor reapplies the paper.
    papers->setCurrentIndex(papers->findData(static_cast<int>(paper)));
    // First on the tool bar, and the window wide enough for the whole bar: a choice or the print
    // button behind the bar's overflow is one the user never finds.
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        // On an empty bar value(0) gives nullptr, and inserting before nullptr appends, so the
        // label and combo still reach the bar.
        QAction* first = bar->actions().value(0);
        bar->insertWidget(first, new QLabel(QStringLiteral(" 纸张："), bar));
        bar->insertWidget(first, papers);
        bar->insertSeparator(first);
        // Width is the bar's own hint plus 40 px, but never less than the dialog's hint; height is
        // at least 600 px.
        dialog.resize(std::max(dialog.sizeHint().width(), bar->sizeHint().width() + 40),
                      std::max(dialog.sizeHint().height(), 600));
    }
    // Called on every redraw; reading paper at that moment means a page drawn after a change uses
    // the new paper on a printer already resized.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* p) {
        if (paper == NotePaper::A4)
            printJob(job, p);
        else
            printNoteForms(note, paper, p);
    });
    // The order matters: paper is stored and the printer resized before updatePreview emits
    // paintRequested again.
    QObject::connect(papers, &QComboBox::currentIndexChanged, &dialog, [&] {
        paper = static_cast<NotePaper>(papers->currentData().toInt());
        setNotePaper(paper);
        applyPaper();
        if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) view->updatePreview();
    });
    // Modal, and the lambdas hold paper, job, note and printer by reference, so all of them must
    // outlive this call, which they do.
    dialog.exec();
}

void addDeliveryNoteAction(QTreeView* view) {
    QAction* action = addListAction(view, QStringLiteral("songhuodan"), QStringLiteral("打印送货单"));
    // The view is the connection's context, so the connection is dropped with the view and the
    // captured pointer is never used after it.
    QObject::connect(action, &QAction::triggered, view, [view] { printNoteFromList(view); });
}

}  // namespace tarvento
