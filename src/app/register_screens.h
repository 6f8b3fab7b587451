#pragma once
namespace tarvento {
// Registers every screen with the frame's factories. Called by the start-up.
void registerAllScreens();
}  // namespace tarvento
