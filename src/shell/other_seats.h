#pragma once
// Following the other seats' work on books kept on a server: every half second, at a turn of the
// event loop that is not inside an operation or a pass over the books, the store takes in what the
// other seats committed (Store::followOtherSeats). While the main screen is the one shown (no list
// screen holds picked record positions, no dialog is open) the record sets are mended in place and
// the main screen refreshes its lists and figures when one of the tables it shows was among them; an
// open list screen shows the change at its next refresh or query.

#include <functional>

#include "store/schema.h"

namespace tarvento {

struct OtherSeatsHooks {
    std::function<bool()> mainScreenIsCurrent;   // the main screen shown, idle, no dialog over it
    std::function<bool(Table)> mainScreenShows;  // its lists or figures are read from the table
    std::function<void()> refreshMainScreen;
};
void setOtherSeatsHooks(const OtherSeatsHooks& hooks);

// Starts following (once per run; the timer lives with the application).
void startFollowingOtherSeats();
// One turn of the follow, as the timer runs it (tests call it directly).
void followOtherSeatsNow();

}  // namespace tarvento
