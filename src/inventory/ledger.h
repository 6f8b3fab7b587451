#pragma once
// The inventory ledger: adding, modifying and deleting goods receipts (货品入库) and keeping the
// stock summary (货品总汇) in step with them.
//
// Plain logic over the shared record sets: no widget is touched here. The goods-intake screen
// collects its box texts into a ReceiptEntry, calls one of the operations from its confirm button
// and supplies a LedgerScreen for the few things the ledger asks of it (busy lock, emptying the four
// boxes, refreshing the list) at the moments the operation needs them.
//
// Every message goes through prompts(). Each operation that writes is one Transaction: either all
// of its writes land or none; a store failure is told as
//   "数据保存失败，本次操作没有保存：" + reason   titled "出错提示"
// the books are rolled back (the touched record sets re-open on their last query) and no success
// message follows. While an operation writes it holds a WritingScope, so the event loop that its
// walks pump runs without user input.

#include <QList>
#include <QString>

#include "common/store_failure.h"  // the failure message the operations tell

namespace tarvento {

// Values of the article existence check.
inline const QString kArticleNew = QStringLiteral("0-0");    // neither code nor name known
inline const QString kArticleClash = QStringLiteral("1-0");  // code or name known, not both
inline const QString kArticleKnown = QStringLiteral("1-1");  // code and name on one row
// Values of the receipt delete check.
inline const QString kDeleteDone = QStringLiteral("123");   // allowed; summary already adjusted
inline const QString kDeleteRefused = QStringLiteral("1");  // refused

// What the goods-intake screen holds when the user confirms: the texts of its boxes, as they stand
// (untrimmed), and which payment option is chosen.
struct ReceiptEntry {
    QString code;            // thp_ruku_bianhao
    QString name;            // thp_ruku_mingzi
    QString unitPrice;       // thp_ruku_danjia
    QString quantity;        // thp_ruku_shuliang
    QString supplier;        // thp_ruku_danwei
    QString applicability;   // thp_ruku_chexing
    bool paid = false;       // thp_ruku_huokuan_ok chosen ("货款已付"), else "货款未付"
    QString pickedPosition;  // lhp_ruku_xuhao: record position of the picked receipt, or empty
};

// "已付款" or "未付款".
QString paymentStateText(bool paid);

// What the ledger asks of the goods-intake screen. Every hook is optional (the defaults do nothing),
// so tests can record the calls.
class LedgerScreen {
public:
    virtual ~LedgerScreen() = default;
    virtual void busyLockOn() {}      // jinyong_anniu on the goods-intake screen
    virtual void busyLockOff() {}     // qiyong_anniu
    virtual void emptyFourBoxes() {}  // ruku_qingkong: code, name, price and quantity boxes
    virtual void refreshList() {}     // press "显示全部记录" (Call_xianshi) by code
};

// How an operation ended, for the screen and for tests (the user has already been told).
enum class LedgerResult {
    Done,         // the operation's writes are saved (a delete also when some rows were refused)
    Refused,      // a check refused; nothing was written
    Ignored,      // nothing to do: no picked receipt, no summary row for it, or a modify already running
    StoreFailed,  // the store failed; everything rolled back, the error told
};

// Unit price and quantity of the picked receipt as read from the book. Set by the screen's pick
// and by each successful modify; kept for the whole run.
extern double jiu_danjia;
// The quantity is kept as the book records it, so a modify moves the stock by exactly the difference
// between the new quantity and the recorded one (a receipt written before quantities were checked
// may hold a fraction).
extern double jiu_shuliang;

// Existence check: walks the stock summary in its current order from the first row; the first row
// whose 编码 equals the trimmed code or whose 名称 equals the trimmed name decides. Returns
// kArticleNew, kArticleClash (after "编码或者名称已经存在，请检查改正！") or kArticleKnown (after
// "此货品库存中已经存在，将会更新进去！"). Writes nothing.
QString huopin_jiancha(const QString& code, const QString& name);

class ArticleIndex;

// The existence check without its messages.
QString articleStatus(const QString& code, const QString& name);

// How the writes of one receipt add ended.
enum class ReceiptAdd {
    Added,       // the receipt and its summary row are written
    Clash,       // code or name belongs to another article; nothing written
    RowMissing,  // known article whose summary row was not found; the receipt row is written, so the
                 // caller must not commit
};

// The add's check and writes after the entry was found complete, without a message, a busy lock or
// a transaction of its own: for callers that add many receipts as one unit of work (the import).
// The receipt is dated `receivedDate` ("yyyy-mm-dd"). With an index the check and the summary row
// are found through it (and it learns of a new article's row); without, by the walk.
ReceiptAdd addReceiptQuietly(const ReceiptEntry& entry, const QString& receivedDate, ArticleIndex* index);

// Adds a receipt from the entry (busy lock held throughout). Refuses an incomplete entry
// ("输入信息不完整！"; so is a price that is negative, not finite or longer than 15 significant
// digits, and a quantity that is not a whole number above 0) and a clash; a new article gets a summary row, a
// known one has its quantity and moving average cost updated. On success: emptyFourBoxes, "信息录入成功！",
// refreshList.
LedgerResult huopin_tianjia(const ReceiptEntry& entry, LedgerScreen& screen);

// Modifies the receipt at entry.pickedPosition. `code` is the picked receipt's code, trimmed, as
// the pick wrote it (not a text chosen later from the code drop-down). Silent when nothing is
// picked; "数据不完整！" on an empty box or a price that is negative, not finite or longer than 15
// significant digits; "数量填写错误，或者此货品已经售出！" when the new quantity is not a whole
// number above 0 or would leave less than nothing on hand; on success "修改完毕！", jiu_danjia/jiu_shuliang
// take the new values and the list is refreshed. A call made while a modify is still running is
// ignored, so a second confirm never applies the change twice. The stock is read again under a row
// lock; a receipt that another seat changed or deleted since the pick is not modified (a store failure
// with "该记录已被其他电脑删除或修改，请刷新后重试。").
LedgerResult huopin_xiugai(const ReceiptEntry& entry, const QString& code, LedgerScreen& screen);

// Deletes the ticked receipts. `tickedPositions` are the record positions (first column) of the
// ticked rows of the goods-in list, in the list's row order; they are walked from the last row to
// the first, so higher positions go first. Each receipt goes through shanchu_panduan; refused ones
// stay and the walk goes on. Ends with "要求处理完毕！" (also when nothing was ticked) and a refresh.
// Busy lock held throughout. The articles and the receipts are locked first; a receipt that another
// seat deleted meanwhile fails the whole delete as a store failure, nothing taken out twice.
LedgerResult huopin_shanchu(const QList<int>& tickedPositions, LedgerScreen& screen);

// Delete check for one receipt: finds the summary row with the trimmed code and name and, when what
// is on hand covers the receipt's quantity, takes the receipt out of it (quantity and moving average
// cost) and returns kDeleteDone. Otherwise kDeleteRefused, after "此货品已经卖出，不能删除！" or
// "库存中无此货品，请检查改正！" (no message when the summary is empty). Writes through the
// shared record set: callers wrap it in their own Transaction.
QString shanchu_panduan(const QString& code, const QString& name, const QString& price, qint64 quantity);

}  // namespace tarvento
