#pragma once
// Spreadsheet files for the import tests, written the ways shops' files come: by libxlsxwriter, in
// Excel's own layout (zip parts written by hand), and as CSV in UTF-8 or GB18030.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace tarvento::testing {

// A cell for writeXlsx: text, number, a date (shown with a date format) or a formula with the value
// Excel saved for it.
struct XlsxCell {
    enum Kind { Text, Number, Date, Formula } kind = Text;
    QString text;       // Text; Date as "yyyy-mm-dd"; Formula: the formula
    double number = 0;  // Number; Formula: its saved value
};
using XlsxRows = std::vector<std::vector<XlsxCell>>;

XlsxCell text(const QString& t);
XlsxCell number(double n);
XlsxCell date(const QString& yyyyMmDd);
XlsxCell formula(const QString& f, double saved);

void writeXlsx(const QString& path, const XlsxRows& rows);

// A zip of the given parts (name -> content), as Excel lays out a workbook.
void writeZip(const QString& path, const std::map<QString, QByteArray>& parts);

// The parts of a minimal workbook in Excel's layout around the given sheet XML, shared strings and
// styles (empty: that part is left out).
std::map<QString, QByteArray> excelParts(const QByteArray& sheetXml, const QByteArray& sharedStringsXml,
                                         const QByteArray& stylesXml);

QByteArray gb18030(const QString& text);
void writeBytes(const QString& path, const QByteArray& bytes);

}  // namespace tarvento::testing
