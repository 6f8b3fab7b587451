#pragma once

namespace tarvento {

// Qt's own texts (OK / Yes / No, the calendar) in Chinese like the rest of the screens. Loaded once
// per run; needs the QApplication.
void loadChineseTexts();

}  // namespace tarvento
