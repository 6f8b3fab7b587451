#pragma once
// Checks of shop paper as it comes out: the page sizes a PDF declares, and that a laid-out page's
// texts fit their boxes and the page.

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

#include "paper/paper_page.h"

class QPaintDevice;

namespace tarvento::testing {

// Each page's size in millimetres, from the /MediaBox entries of a PDF file.
std::vector<QSizeF> pdfPageSizesMm(const QString& path);

// Texts of the page that do not fit their box in their font on the device, or whose box leaves
// the page (of pagePx); empty when every text shows whole.
QStringList clippedTexts(const PaperPage& page, const QSizeF& pagePx, const QPaintDevice* device);

// Saves an image where TARVENTO_SHOTS names a folder (beside the screenshots of the screens).
void saveImageShot(const class QImage& image, const QString& name);

}  // namespace tarvento::testing
