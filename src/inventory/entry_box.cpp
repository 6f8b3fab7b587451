/*
 * Gives entry boxes their grey base and set text colour, and loads a mode's picture from the
 * program folder's pic subfolder into a label that then takes the picture's size.
 */
#include "inventory/entry_box.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include "shell/frame.h"
#include "store/store.h"

namespace tarvento {

QLineEdit* styleEntryBox(QLineEdit* box) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(200, 200, 200));
    p.setColor(QPalette::Text, bgrColour(0x00800000));
    box->setPalette(p);
    return box;
}

void showModePicture(QLabel* box, const QString& mode, int designWidth, int designHeight) {
    // Without an open store the folder is empty, so the path is taken relative to the working
    // directory.
    const QString folder = hasStore() ? store().programFolder() : QString();
    const QPixmap picture(QDir(folder).filePath(QStringLiteral("pic/") + mode + QStringLiteral(".jpg")));
    if (picture.isNull()) {
        box->clear();
        box->resize(designWidth, designHeight);
        return;
    }
    box->setPixmap(picture);
    box->resize(picture.size());
}

}  // namespace tarvento
