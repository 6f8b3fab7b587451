#pragma once
// Reads back what an exported workbook holds (a zip of XML parts), for the export tests.

#include <QMap>
#include <QString>

namespace tarvento::testing {

// One part of a zip file ("xl/worksheets/sheet1.xml"); empty when it is missing.
QByteArray zipEntry(const QString& zipPath, const QString& entry);

struct SheetCell {
    QString type;   // "n" for numbers (no t attribute), "inlineStr", "s", ...
    QString value;  // the number's text, or the string
    int style = 0;  // the s attribute
};

// The cells of the first sheet, by reference ("A1", "B12").
QMap<QString, SheetCell> sheetCells(const QString& xlsxPath);

}  // namespace tarvento::testing
