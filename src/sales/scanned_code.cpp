/*
 * Copies the text one character at a time, keeping only characters whose Unicode category is
 * neither control nor format.
 */
#include "sales/scanned_code.h"

namespace tarvento {

QString withoutScannerNoise(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        const QChar::Category category = c.category();
        if (category != QChar::Other_Control && category != QChar::Other_Format) kept += c;
    }
    return kept;
}

}  // namespace tarvento
