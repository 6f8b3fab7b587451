/*
 * Keeps one function pointer, installed by setScreenList and called by registerScreenList, which
 * does nothing while it is null.
 */
#include "shell/screen_list.h"

namespace tarvento {

namespace {
ScreenList& installedList() {
    static ScreenList list = nullptr;
    return list;
}
}  // namespace

void setScreenList(ScreenList list) {
    installedList() = list;
}

void registerScreenList() {
    if (ScreenList list = installedList()) list();
}

}  // namespace tarvento
