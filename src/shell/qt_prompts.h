#pragma once
// The real dialogs behind the Prompts seam: message, Yes/No and input boxes.

namespace tarvento {
void installQtPrompts();
}
