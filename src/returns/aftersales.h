#pragma once
// After-sales (module 售后管理): the sold-goods book in sale-date order, taking a sold line back into
// stock and off its dealer, and correcting a sold line. Every procedure that addresses a sold line by
// its row number re-opens rs_chuku in sale-date order first and on its whole table when done.
//
// Other seats add and take back sold lines while a list is on the screen, so a row number may no
// longer be the line the list showed. A screen therefore also passes the row id of the line it showed
// (shouhou_rows gives them): the line is then found by that id wherever it is now, and a line that
// is gone is refused with kRowGoneElsewhere. A row id of 0 addresses the row number as it stands.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "common/text_rows.h"

namespace tarvento {

// The four edit boxes of the returns screen.
struct SoldLineBoxes {
    QString price;     // t_xsj
    QString quantity;  // t_xssl
    QString dealer;    // t_xss
    QString payment;   // t_xshk
};

// shouhou_all: each sold line in sale-date order as position + the eight listed columns; with rowIds,
// also each line's row id, in the same order.
TextRows shouhou_rows(std::vector<qint64>* rowIds = nullptr);
void shouhou_all(const std::function<void(int position, const QStringList& cells)>& sink);  // row by row

// shouhou_dianji: the sold line at a row as the edit boxes show it; false when there is none.
bool shouhou_dianji(int row, SoldLineBoxes* boxes, qint64 shownRowId = 0);

enum class ReturnOutcome { NothingPicked, NoLines, NoStockRecord, NoDealer, BadNumber, Returned, Failed };

// shouhou_tuihuo: stock back, dealer totals down, sold line deleted, as one transaction. A line whose
// code is not in stock or whose dealer is not in the dealer table changes nothing (and says so); so
// does a line whose price or quantity is negative, not finite or longer than 15 significant digits
// ("输入框有误，请检查！" titled "出错提示").
ReturnOutcome shouhou_tuihuo(int row, qint64 shownRowId = 0);

// "删除选中记录(客户退货)": "没有选择，请检查！" when no row is picked, else shouhou_tuihuo.
ReturnOutcome returnPickedLine(int xuanzhong_weizhi, qint64 shownRowId = 0);

enum class CorrectionOutcome { NothingPicked, EmptyBox, BadNumber, Written, Failed };

// "修改选中记录": the checks (a price or quantity that is negative, not finite or longer than 15
// significant digits is refused like an empty box), then shouhou_xiugai as one transaction. Written means the
// boxes are to be emptied and the list filled again.
CorrectionOutcome correctPickedLine(int xuanzhong_weizhi, const SoldLineBoxes& boxes, qint64 shownRowId = 0);

// shouhou_xiugai: writes the boxes, as they stand, into the sold line at a row. Throws StoreError.
void shouhou_xiugai(int row, const SoldLineBoxes& boxes, qint64 shownRowId = 0);

}  // namespace tarvento
