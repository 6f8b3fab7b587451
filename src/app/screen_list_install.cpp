// Installs the program's screen list for the start-up as soon as the program is loaded.
//
// Nothing calls into this file by name, so a static link would leave it out: the screens' library
// asks the linker for tarvento_screen_list_installed (src/app/CMakeLists.txt), which brings this file,
// and with it every screen, into each program and test that links the screens.
#include "app/register_screens.h"
#include "shell/screen_list.h"

extern "C" {
extern const int tarvento_screen_list_installed;
const int tarvento_screen_list_installed = (tarvento::setScreenList(&tarvento::registerAllScreens), 1);
}
