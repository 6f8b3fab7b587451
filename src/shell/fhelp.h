#pragma once
// The help page: what the software is for.

namespace tarvento {
void registerHelpPage();
}
