#pragma once

namespace tarvento {

// Qt's own texts (OK / Yes / No, the file, print and colour dialogs, the calendar) in Chinese like
// the rest of the screens, whatever the system's locale. Loaded once per run; needs the QApplication.
// False when Qt's Chinese catalogue (package qt6-translations-l10n) is not installed: the screens then
// work with Qt's texts in English.
bool loadChineseTexts();

}  // namespace tarvento
