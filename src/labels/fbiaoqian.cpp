/*
 * Runs the label-printing dialog. It lists the articles with an editable copies column, lets the
 * user choose a label size (three fixed sizes or custom millimetres) and a symbol, then previews
 * or prints one page per label. The constructor preloads the size and symbol options from the
 * stored labelChoice. Preview and print both go through chosenRun, which reads the boxes, refuses
 * a bad size, stores the choice, rebuilds the article list from the tree and asks labelRun for the
 * pages. openLabelScreen shows the dialog application-modal and blocks until it closes.
 */
#include "labels/fbiaoqian.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "common/numbers.h"
#include "common/seams.h"
#include "labels/label_articles.h"
#include "shell/controls.h"
#include "shell/number_keys.h"
#include "shell/shop_name.h"

namespace tarvento {

namespace {

const QString kTitle = QStringLiteral("打印标签");
// The copies column is index 2; the delegate, the item data and the alignment all use this index.
constexpr int kCopiesColumn = 2;

// The number of labels is a whole number from 0 (none of this article) to kMaxCopies.
class CopiesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A spin box replaces the default editor, so a typed copies value stays between 0 and
    // kMaxCopies.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* spin = new QSpinBox(parent);
        spin->setRange(0, kMaxCopies);
        return spin;
    }
};

QString mmText(double mm) {
    return numberText(mm);
}

}  // namespace

// The widget geometry is in twips.
Fbiaoqian::Fbiaoqian(QWidget* opener, const std::vector<LabelArticle>& articles)
    : DialogFrame(opener, QStringLiteral("Fbiaoqian"), kTitle, 9480, 5700, false) {
    lv_biaoqian_ = new QTreeWidget(this);
    lv_biaoqian_->setObjectName(QStringLiteral("lv_biaoqian"));
    placeTwips(lv_biaoqian_, 120, 120, 5520, 5460);
    lv_biaoqian_->setHeaderLabels({QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("张数")});
    lv_biaoqian_->setRootIsDecorated(false);
    lv_biaoqian_->setColumnWidth(0, twips(1950));
    lv_biaoqian_->setColumnWidth(1, twips(2250));
    lv_biaoqian_->setColumnWidth(kCopiesColumn, twips(800));
    // The tree is the delegate's parent and owns it.
    lv_biaoqian_->setItemDelegateForColumn(kCopiesColumn, new CopiesDelegate(lv_biaoqian_));
    lv_biaoqian_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    for (const LabelArticle& a : articles) {
        auto* item = new QTreeWidgetItem(lv_biaoqian_, {a.code, a.name});
        // Copies are stored as a number under EditRole, so the spin box edits a number and
        // chosenRun reads it back with toInt.
        item->setData(kCopiesColumn, Qt::EditRole, a.copies);
        item->setData(0, Qt::UserRole, a.fitment);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setTextAlignment(kCopiesColumn, Qt::AlignRight | Qt::AlignVCenter);
    }

    QGroupBox* size =
        makeFrame(this, "Frame_biaoqian_chicun", QStringLiteral("标签尺寸"), 5760, 60, 3600, 2340);
    o_biaoqian_4030_ = makeOption(size, "o_biaoqian_4030", QStringLiteral("40×30mm"), 180, 330, 1500, 300);
    o_biaoqian_5030_ = makeOption(size, "o_biaoqian_5030", QStringLiteral("50×30mm"), 180, 690, 1500, 300);
    o_biaoqian_6040_ = makeOption(size, "o_biaoqian_6040", QStringLiteral("60×40mm"), 180, 1050, 1500, 300);
    o_biaoqian_zidingyi_ =
        makeOption(size, "o_biaoqian_zidingyi", QStringLiteral("自定义："), 180, 1410, 1100, 300);
    // The custom width and height boxes only take decimal-number keys.
    t_biaoqian_kuan_ = makeBox(size, "t_biaoqian_kuan", 180, 1800, 900, 360);
    makeLabel(size, "L_biaoqian_cheng", QStringLiteral("×"), 1110, 1800, 240, 360, Qt::AlignCenter);
    t_biaoqian_gao_ = makeBox(size, "t_biaoqian_gao", 1380, 1800, 900, 360);
    makeLabel(size, "L_biaoqian_haomi", QStringLiteral("毫米（宽×高）"), 2340, 1800, 1200, 360);
    filterNumberKeys(t_biaoqian_kuan_, NumberKeys::Decimal);
    filterNumberKeys(t_biaoqian_gao_, NumberKeys::Decimal);

    QGroupBox* symbol =
        makeFrame(this, "Frame_biaoqian_tiaoma", QStringLiteral("条码"), 5760, 2520, 3600, 1560);
    o_tiaoma_code128_ =
        makeOption(symbol, "o_tiaoma_code128", QStringLiteral("Code 128"), 180, 330, 1500, 300);
    o_tiaoma_qr_ = makeOption(symbol, "o_tiaoma_qr", QStringLiteral("QR 二维码"), 1800, 330, 1500, 300);
    auto* hint =
        makeLabel(symbol, "L_biaoqian_ean13", QStringLiteral("13位商品码（校验位正确）自动印成 EAN-13"), 180,
                  720, 3300, 660, Qt::AlignLeft | Qt::AlignTop);
    hint->setWordWrap(true);

    auto* preview = makeButton(this, "C_biaoqian_yulan", QStringLiteral("预览"), 5760, 4320, 1140, 495);
    auto* print = makeButton(this, "C_biaoqian_dayin", QStringLiteral("打印"), 6990, 4320, 1140, 495);
    auto* back = makeButton(this, "C_biaoqian_fanhui", QStringLiteral("返回"), 8220, 4320, 1140, 495);
    makeLabel(this, "L_biaoqian_tishi", QStringLiteral("每张标签一页，纸张即标签大小。双击张数可修改。"),
              5760, 4980, 3600, 600, Qt::AlignLeft | Qt::AlignTop)
        ->setWordWrap(true);

    const LabelChoice choice = labelChoice();
    // Any stored size other than 50×30, 60×40 or Custom selects the 40×30 option, the same
    // fallback choiceFromBoxes uses.
    QRadioButton* chosenSize = choice.size == LabelSizeKind::S50x30   ? o_biaoqian_5030_
                               : choice.size == LabelSizeKind::S60x40 ? o_biaoqian_6040_
                               : choice.size == LabelSizeKind::Custom ? o_biaoqian_zidingyi_
                                                                      : o_biaoqian_4030_;
    chosenSize->setChecked(true);
    // The custom boxes are filled even when a fixed size is chosen, so picking "自定义" shows the
    // last custom size.
    t_biaoqian_kuan_->setText(mmText(choice.customMm.width()));
    t_biaoqian_gao_->setText(mmText(choice.customMm.height()));
    (choice.symbol == LabelSymbol::Qr ? o_tiaoma_qr_ : o_tiaoma_code128_)->setChecked(true);

    connect(preview, &QPushButton::clicked, this, [this] { C_biaoqian_yulan_Click(); });
    connect(print, &QPushButton::clicked, this, [this] { C_biaoqian_dayin_Click(); });
    connect(back, &QPushButton::clicked, this, [this] { close(); });
}

// The method starts from the stored choice, so fields this dialog does not show keep their values.
// The custom millimetres are replaced only when the custom option is chosen. A non-empty
// labelSizeRefusal message is shown, and the method then returns nothing.
std::optional<LabelChoice> Fbiaoqian::choiceFromBoxes() {
    LabelChoice c = labelChoice();
    c.size = o_biaoqian_5030_->isChecked()       ? LabelSizeKind::S50x30
             : o_biaoqian_6040_->isChecked()     ? LabelSizeKind::S60x40
             : o_biaoqian_zidingyi_->isChecked() ? LabelSizeKind::Custom
                                                 : LabelSizeKind::S40x30;
    if (c.size == LabelSizeKind::Custom) {
        c.customMm = {leadingNumber(t_biaoqian_kuan_->text()), leadingNumber(t_biaoqian_gao_->text())};
    }
    c.symbol = o_tiaoma_qr_->isChecked() ? LabelSymbol::Qr : LabelSymbol::Code128;
    const QString refusal = labelSizeRefusal(c.sizeMm());
    if (!refusal.isEmpty()) {
        prompts().message(refusal, kTitle);
        return std::nullopt;
    }
    return c;
}

std::optional<LabelRun> Fbiaoqian::chosenRun() {
    const std::optional<LabelChoice> choice = choiceFromBoxes();
    if (!choice) return std::nullopt;
    // The choice is saved before the pages are built. The user's size and symbol are therefore
    // kept even when nothing ends up printed.
    setLabelChoice(*choice);
    std::vector<LabelArticle> articles;
    for (int i = 0; i < lv_biaoqian_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lv_biaoqian_->topLevelItem(i);
        // Articles are rebuilt in the tree's row order, with the copies as edited.
        articles.push_back({item->text(0), item->text(1), item->data(0, Qt::UserRole).toString(),
                            item->data(kCopiesColumn, Qt::EditRole).toInt()});
    }
    QStringList refusals;
    LabelRun run = labelRun(articles, choice->sizeMm(), choice->symbol, shopName(), &refusals);
    // Every code that could not be drawn is named in one message, one code per line.
    if (!refusals.isEmpty())
        prompts().message(
            QStringLiteral("以下货品的编码印不成条码，没有打印它们的标签：\n") + refusals.join(u'\n'),
            kTitle);
    // No pages means nothing to print. When refusals were already shown, no second message
    // follows. For example, one article at 0 copies plus one refused code gives only the refusal
    // message.
    if (run.pageCount() == 0) {
        if (refusals.isEmpty()) prompts().message(QStringLiteral("没有要打印的标签（张数都是0）。"), kTitle);
        return std::nullopt;
    }
    return run;
}

void Fbiaoqian::C_biaoqian_yulan_Click() {
    const std::optional<LabelRun> run = chosenRun();
    if (!run) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(kTitle);
    // The page is set to the label size before the dialog opens, so the preview and the print
    // dialog both start from it.
    setLabelPage(&printer, *run);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("biaoqian_yulan"));
    dialog.setWindowTitle(QStringLiteral("打印预览 - 标签"));
    // The lambda holds run by reference, which is valid because exec runs inside this function's
    // scope.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
            [&run](QPrinter* p) { printLabels(*run, p); });
    dialog.exec();
}

void Fbiaoqian::C_biaoqian_dayin_Click() {
    const std::optional<LabelRun> run = chosenRun();
    if (!run) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(kTitle);
    setLabelPage(&printer, *run);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("biaoqian_dayin_duihua"));
    dialog.setWindowTitle(kTitle);
    // Labels print only when the print dialog is accepted; cancelling prints nothing.
    if (dialog.exec() == QDialog::Accepted) printLabels(*run, &printer);
}

void openLabelScreen(QWidget* opener, const std::vector<LabelArticle>& articles) {
    // The screen lives on the stack and exec blocks until it closes.
    Fbiaoqian screen(opener, articles);
    centreOver(&screen, opener);
    screen.setWindowModality(Qt::ApplicationModal);
    screen.exec();
}

}  // namespace tarvento
