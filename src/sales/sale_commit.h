#pragma once
// The commit of a sale ("确认售出货品"): the freight question, then the freight record and every
// basket line into the stock summary, the sold-goods book and the dealer table, in one Transaction.

#include <QString>
#include <functional>

namespace tarvento {

// What the commit asks of the sales screen, at the moments it needs them. Every hook is optional.
struct SaleScreenSteps {
    std::function<void(const QString&)> setFreightBox;  // T_yunfei
    std::function<void()> busyLockOn;                   // jinyong_anniu on the sales screen
    std::function<void()> busyLockOff;                  // qiyong_anniu
    std::function<void()> closeScreen;
    std::function<void()> refreshMainScreen;  // start the main screen's Timer_luru
    // After each line is in the books, still inside the commit's unit of work.
    std::function<void()> lineWritten;
};

enum class SaleOutcome {
    Declined,   // "本次运费为0，确认吗？" answered No: nothing written, nothing changed
    Committed,  // the sale is in the books, the basket emptied, the screen closed, the user told
    Failed,     // the store failed: nothing written, the error told, the screen and basket as they were
    Short,      // a basket line the stock cannot cover (or whose article is gone): nothing written, one
                // message listing every such line, the screen and basket as they were
    Refused,    // the freight or a basket line holds a number the books cannot take: "数据未写完整！",
                // nothing written, the screen and basket as they were
};

// The commit steps. freightBox is the text of T_yunfei. A freight that is not finite or has more
// than 15 significant digits, or a basket line whose price or quantity is negative, not finite or
// that long, refuses the whole commit before the question. A sale is all or nothing: when any line
// fails its stock check, nothing is written and one message lists every failing line; "信息录入成功！"
// follows only a commit that wrote every line. Freight is read by its leading number, so a text
// that is no number ("-") counts as 0 and asks the question.
SaleOutcome maichu_queren(const QString& freightBox, const SaleScreenSteps& screen);

// The writes of a commit alone, in one Transaction: the basket's articles and dealers are locked and
// read again from the books (store/book_locks.h), and every line is checked against that stock first;
// then the freight record when freight is not 0, the basket lines, the emptied basket. Returns the
// refusal texts of the lines the stock cannot cover, having written nothing, or an empty list once
// the sale is in the books. Throws StoreError after rolling everything back.
QStringList writeSale(const QString& freightText, const std::function<void()>& lineWritten = {});

}  // namespace tarvento
