#pragma once
// The look the goods-intake and supplier screens give their entry boxes and mode pictures.

class QLabel;
class QLineEdit;
class QString;

namespace tarvento {

// Background &H80000000& (the system's scroll-bar grey, not black) and text colour &H00800000&.
QLineEdit* styleEntryBox(QLineEdit* box);

// Loads programFolder/pic/<mode>.jpg into a picture box that sizes itself to its picture. A missing
// or unreadable file leaves the box empty at its designed size; the screen stays usable.
void showModePicture(QLabel* box, const QString& mode, int designWidth, int designHeight);

}  // namespace tarvento
