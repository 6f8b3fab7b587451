#pragma once
// The program's list of screens, as the start-up sees it. The shell knows no screen: the program
// (src/app) installs its list here when it is loaded, and every start registers it with the frame.

namespace tarvento {

using ScreenList = void (*)();

// Installs the list that registerScreenList() runs; nullptr removes it.
void setScreenList(ScreenList list);

// Registers every screen of the installed list with the frame's factories (none when none is
// installed). Called by the start-up.
void registerScreenList();

}  // namespace tarvento
