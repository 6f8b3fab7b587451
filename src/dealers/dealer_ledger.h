#pragma once
// The dealer table as the dealer screen uses it (module 销售商详情管理): listing, reading a dealer
// into the edit boxes, writing the boxes back, deleting ticked dealers. Logic only.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace tarvento {

// The dealer screen's edit boxes, as texts.
struct DealerBoxes {
    QString name;     // t_xss_mingzi
    QString paid;     // t_xss_yifu
    QString unpaid;   // t_xss_weifu
    QString balance;  // t_xss_ys
    QString details;  // t_xss_ziliao
};

// xssguanli_all: re-opens rs_xss by unpaid amount, highest first (it stays in that order), and hands
// each dealer to the sink as position + the five listed columns.
void xssguanli_all(const std::function<void(int position, const QStringList& cells)>& sink);

// lv_xss_dianji: the dealer at a record position, as the edit boxes show it; nothing when the set
// is empty or the position is not a record.
bool lv_xss_dianji(int position, DealerBoxes* boxes);

// What "确认修改" refuses: an empty name, paid, unpaid or details box (each trimmed).
bool dealerBoxesComplete(const DealerBoxes& boxes);

// lv_xss_xiugai without its message: writes the boxes into the dealer at the position. False (and
// nothing written) when the set is empty or the position is 0 or less. Throws StoreError.
bool writeDealerBoxes(int position, const DealerBoxes& boxes);

enum class EditOutcome { Refused, NotWritten, Written, Failed };

// "确认修改": the check, then the write as one transaction, then "完成请求！".
// Written means the list is to be filled again.
EditOutcome confirmDealerEdit(int xss_weizhi, const DealerBoxes& boxes);

// xss_lv_shanchu: deletes the dealers at the ticked rows' positions (listed in row order), from the
// last row to the first, as one transaction. False when the store refused (told to the user; nothing
// deleted).
bool xss_lv_shanchu(const std::vector<int>& tickedPositions);

}  // namespace tarvento
