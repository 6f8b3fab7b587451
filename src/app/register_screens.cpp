/*
 * Registers every screen in one call: registerAllScreens runs each screen file's registration
 * function in turn. screen_list_install.cpp hands it to setScreenList when the program loads,
 * rather than any start-up code calling it by name.
 */
#include "app/register_screens.h"

#include "admin/fadmin.h"
#include "admin/fbeifen.h"
#include "admin/fmima_xiugai.h"
#include "dealers/fxssguanli.h"
#include "expenses/fkaizhi.h"
#include "imports/fdaoru.h"
#include "inventory/fzmain.h"
#include "mainscreen/fzhujiemian.h"
#include "memos/fbeiwang.h"
#include "oplog/frizhi.h"
#include "reports/fbaobiao.h"
#include "returns/fshouhou.h"
#include "sales/fmaichu.h"
#include "settings/fshezhi.h"
#include "shell/fhelp.h"
#include "suppliers/fdanwei.h"
#include "trend/fqushi.h"

// Each screen's file offers a registerXxx() function; one include and one call per screen here.

namespace tarvento {

// Each call hands one screen to the frame's factories; the screens are registered in the order of
// these calls.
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
    registerPasswordChangeScreen();
    registerExpenseScreen();
    registerSalesScreen();
    registerImportScreen();
    registerOperationsLogScreen();
    registerTrendScreen();
    registerShopSettingsScreen();
}

}  // namespace tarvento
