/*
 * Keeps one program-wide FrameState; resetting restores every field's default.
 */
#include "common/frame_state.h"

namespace tarvento {

FrameState& frameState() {
    static FrameState state;
    return state;
}

void resetFrameState() { frameState() = FrameState{}; }

}  // namespace tarvento
