#include "shell/register_screens.h"

#include "inventory/fzmain.h"
#include "suppliers/fdanwei.h"
#include "shell/fhelp.h"

// Each screen's file offers a registerXxx() function; one include and one call per screen here.

namespace tarvento {

void registerAllScreens() {
    registerGoodsIntakeScreen();
    registerSupplierScreen();
    registerHelpPage();
}

}  // namespace tarvento
