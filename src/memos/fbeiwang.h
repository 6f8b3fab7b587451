#pragma once
// The memo screen: lists every memo, adds one, deletes the ticked ones.

namespace tarvento {
void registerMemoScreen();
}
