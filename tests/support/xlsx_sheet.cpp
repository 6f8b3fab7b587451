/*
 * zipEntry reads one member of a zip file into memory through libzip, and returns empty bytes when
 * the archive or the entry cannot be opened. sheetCells passes the first worksheet's XML to a
 * stream reader and collects the cells under their r attribute.
 */
#include "support/xlsx_sheet.h"

#include <zip.h>

#include <QFile>
#include <QXmlStreamReader>

namespace tarvento::testing {

QByteArray zipEntry(const QString& zipPath, const QString& entry) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &error);
    if (!archive) return {};
    QByteArray out;
    const QByteArray name = entry.toUtf8();
    zip_stat_t st;
    // The buffer is sized from the uncompressed size reported by zip_stat, and a negative
    // zip_fread result leaves out empty.
    if (zip_stat(archive, name.constData(), 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(archive, name.constData(), 0)) {
            out.resize(static_cast<qsizetype>(st.size));
            const zip_int64_t got = zip_fread(f, out.data(), st.size);
            if (got < 0) out.clear();
            zip_fclose(f);
        }
    }
    zip_close(archive);
    return out;
}

QMap<QString, SheetCell> sheetCells(const QString& xlsxPath) {
    QMap<QString, SheetCell> cells;
    QXmlStreamReader xml(zipEntry(xlsxPath, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    SheetCell cell;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"c") {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            // Each opening c tag resets cell from its t and s attributes; a missing s reads as 0,
            // and a missing t leaves the type empty.
            cell = SheetCell{xml.attributes().value(QLatin1String("t")).toString(), QString(),
                             xml.attributes().value(QLatin1String("s")).toInt()};
        } else if (xml.isStartElement() && (xml.name() == u"v" || xml.name() == u"t")) {
            // Both v and inline-string t elements fill value, and a later one inside the same cell
            // overwrites an earlier one.
            cell.value = xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == u"c") {
            // The cell is stored at its closing tag, so the value read inside it is included.
            cells.insert(ref, cell);
        }
    }
    return cells;
}

}  // namespace tarvento::testing
