#pragma once
// Drawing the mode pictures of the goods-intake and supplier screens into a program folder's pic/.
// Used by tarvento-mkpics and by the program's first start in a new folder. Needs a QGuiApplication.

#include <QString>
#include <QStringList>

namespace tarvento {

// Draws pic/cha.jpg, jia.jpg, gai.jpg and shan.jpg where they are missing (pic/ is made when needed);
// a picture that exists is kept and its path added to *kept. False, with the reason in *error, when
// the folder or a picture cannot be written.
bool drawModePictures(const QString& programFolder, QStringList* kept, QString* error);

}  // namespace tarvento
