#include "shell/other_seats.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "common/frame_state.h"
#include "common/pump.h"
#include "common/store_failure.h"
#include "store/store.h"

namespace tarvento {

namespace {

constexpr int kFollowEveryMs = 500;

OtherSeatsHooks& hooks() {
    static OtherSeatsHooks h;
    return h;
}

}  // namespace

void setOtherSeatsHooks(const OtherSeatsHooks& h) {
    hooks() = h;
}

void followOtherSeatsNow() {
    if (!hasStore() || insidePump() || writingInProgress()) return;
    Store& s = store();
    if (s.inTransaction()) return;
    const bool mend = frameState().mang_biaozhi == 0 && !QApplication::activeModalWidget() &&
                      hooks().mainScreenIsCurrent && hooks().mainScreenIsCurrent();
    try {
        const std::vector<Table> mended = s.followOtherSeats(mend);
        // A refresh reads every list and figure again: a change the main screen does not show (an
        // expense, a supplier's or a dealer's details) is left alone.
        const bool shown = std::any_of(mended.begin(), mended.end(), [](Table t) {
            return hooks().mainScreenShows && hooks().mainScreenShows(t);
        });
        if (shown && hooks().refreshMainScreen) hooks().refreshMainScreen();
    } catch (const StoreError&) {
        // A server out of reach is told by the next operation that needs it.
    }
}

void startFollowingOtherSeats() {
    static QPointer<QTimer> timer;
    if (timer) return;
    timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] { followOtherSeatsNow(); });
    timer->start(kFollowEveryMs);
}

}  // namespace tarvento
