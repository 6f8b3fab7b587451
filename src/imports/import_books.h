#pragma once
// The import itself: the planned rows written into the books as one unit of work.
//
// Goods rows become receipts through the goods-intake screen's own add (addReceiptQuietly), in file
// order, so moving average costs and summary rows come out exactly as if each had been typed; the
// per-receipt messages of the screen are not shown. Suppliers and dealers are appended; names the
// books already hold are skipped. Either every importable row lands or, on a store error or a
// cancel, none does. The operations log gets an entry for the import ahead of the rows' own.

#include <QString>
#include <functional>

#include "imports/import_plan.h"

namespace tarvento {

struct ImportOutcome {
    enum Status {
        Done,              // committed
        Cancelled,         // the user cancelled; nothing written
        StoreFailed,       // rolled back; `why` holds the store's reason
        SafetyCopyFailed,  // the copy of the books before the import failed; nothing written
        MissingColumns,    // a required field has no column; `why` names them
    } status = Done;
    int imported = 0;
    int refused = 0;
    int skipped = 0;
    QString why;
};

// Called as rows go in (done of total); returning false cancels. It is last called with
// done == total just before the commit, after which a cancel no longer applies.
using ImportProgress = std::function<bool(int done, int total)>;

// Runs the plan: its refused and skipped rows are counted, the rest written and marked imported. A
// row the add refuses after all (the books changed since the plan) is marked refused in the plan
// with its reason.
ImportOutcome runImport(ImportPlan* plan, const ImportProgress& progress);

// "导入完成：导入 4980 行，拒绝 20 行，跳过 0 行。"
QString importDoneText(int imported, int refused, int skipped);

// Tells the user how the import ended (one message box).
void tellImportOutcome(const ImportOutcome& outcome);

}  // namespace tarvento
