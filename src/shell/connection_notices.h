#pragma once
// The store's notes about its connection to the books' server (connected again after a drop), shown
// in the status bar of the main screens with the time they happened, for a minute.

namespace tarvento {

void showConnectionNoticesInStatusBar();

}  // namespace tarvento
