#include "shell/register_screens.h"

// Each screen's file offers a registerXxx() function; one include and one call per screen here.

namespace tarvento {

void registerAllScreens() {
}

}  // namespace tarvento
