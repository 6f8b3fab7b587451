#include "app/register_screens.h"

#include "inventory/fzmain.h"
#include "suppliers/fdanwei.h"
#include "mainscreen/fzhujiemian.h"
#include "memos/fbeiwang.h"
#include "shell/fhelp.h"
#include "reports/fbaobiao.h"
#include "dealers/fxssguanli.h"
#include "returns/fshouhou.h"
#include "admin/fadmin.h"
#include "admin/fbeifen.h"
#include "expenses/fkaizhi.h"
#include "oplog/frizhi.h"
#include "sales/fmaichu.h"
#include "imports/fdaoru.h"

// Each screen's file offers a registerXxx() function; one include and one call per screen here.

namespace tarvento {

void registerAllScreens() {
    registerGoodsIntakeScreen();
    registerSupplierScreen();
    registerHelpPage();
    registerMainScreenPage();
    registerMemoScreen();
    registerReportsScreen();
    registerDealerScreen();
    registerReturnsScreen();
    registerBackOfficeScreen();
    registerBackupScreen();
    registerExpenseScreen();
    registerSalesScreen();
    registerImportScreen();
    registerOperationsLogScreen();
}

}  // namespace tarvento
