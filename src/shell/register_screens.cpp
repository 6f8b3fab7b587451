#include "shell/register_screens.h"

#include "shell/fhelp.h"

// Each screen's file offers a registerXxx() function; one include and one call per screen here.

namespace tarvento {

void registerAllScreens() {
    registerHelpPage();
}

}  // namespace tarvento
