#include "imports/xlsx_reader.h"

#include <zip.h>

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <cmath>
#include <memory>
#include <optional>

#include "common/numbers.h"
#include "common/pump.h"

namespace tarvento {

namespace {

constexpr int kMaxColumns = 16384;          // XFD, the widest sheet Excel makes
constexpr int kMaxRows = 1048576;           // the longest
constexpr qsizetype kMaxCellChars = 32767;  // what one Excel cell holds

QString notAWorkbook() {
    return QStringLiteral("这个文件不是有效的 Excel 表格（.xlsx），无法读取。");
}

// One zip archive, opened read-only; parts are read by name and never past the size limit.
class Archive {
public:
    explicit Archive(const QString& path) {
        int error = 0;
        zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    }
    ~Archive() {
        if (zip_) zip_discard(zip_);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    bool isOpen() const { return zip_ != nullptr; }

    std::optional<QByteArray> part(const QString& name) const {
        const zip_int64_t index = zip_name_locate(zip_, name.toUtf8().constData(), 0);
        if (index < 0) return std::nullopt;
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(zip_, zip_uint64_t(index), 0),
                                                               zip_fclose);
        if (!file) return std::nullopt;
        QByteArray bytes;
        char buffer[65536];
        zip_int64_t got = 0;
        while ((got = zip_fread(file.get(), buffer, sizeof buffer)) > 0) {
            // The stated size is not trusted: a part that inflates past the limit is refused.
            if (bytes.size() + got > kMaxSpreadsheetBytes) return std::nullopt;
            bytes.append(buffer, qsizetype(got));
        }
        if (got < 0) return std::nullopt;
        return bytes;
    }

private:
    zip_t* zip_ = nullptr;
};

// A relationship target as a part name inside the zip: relative to the folder of the part that
// names it, or absolute from the zip's root. Nothing outside the zip.
std::optional<QString> resolvePart(const QString& baseFolder, const QString& target) {
    QStringList parts = target.startsWith(u'/') ? QStringList() : baseFolder.split(u'/', Qt::SkipEmptyParts);
    for (const QString& step : target.split(u'/', Qt::SkipEmptyParts)) {
        if (step == QStringLiteral(".")) continue;
        if (step == QStringLiteral("..")) {
            if (parts.isEmpty()) return std::nullopt;
            parts.removeLast();
        } else {
            parts << step;
        }
    }
    if (parts.isEmpty()) return std::nullopt;
    return parts.join(u'/');
}

QString folderOf(const QString& partName) {
    const qsizetype slash = partName.lastIndexOf(u'/');
    return slash < 0 ? QString() : partName.left(slash);
}

QString relsOf(const QString& partName) {
    const QString folder = folderOf(partName);
    const QString file = partName.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + file +
           QStringLiteral(".rels");
}

struct Relationship {
    QString type;  // the last step of the type URI: "officeDocument", "worksheet", "sharedStrings"...
    QString target;
    bool external = false;
};

QHash<QString, Relationship> readRelationships(const QByteArray& xml) {
    QHash<QString, Relationship> rels;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"Relationship") {
            const auto a = r.attributes();
            const QString type = a.value(QLatin1StringView("Type")).toString();
            rels.insert(
                a.value(QLatin1StringView("Id")).toString(),
                {type.mid(type.lastIndexOf(u'/') + 1), a.value(QLatin1StringView("Target")).toString(),
                 a.value(QLatin1StringView("TargetMode")).compare(u"External", Qt::CaseInsensitive) == 0});
        }
    }
    return rels;
}

// The text of an <si> or <is> element: its <t> texts, leaving out phonetic runs (<rPh>).
QString stringItem(QXmlStreamReader& r) {
    const QString end = r.name().toString();
    QString text;
    int phonetic = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == u"rPh")
                ++phonetic;
            else if (r.name() == u"t" && phonetic == 0)
                text += r.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (r.isEndElement()) {
            if (r.name() == u"rPh")
                --phonetic;
            else if (r.name() == end)
                break;
        }
    }
    return text.left(kMaxCellChars + 1);
}

std::optional<QStringList> readSharedStrings(const QByteArray& xml) {
    QStringList strings;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si") strings << stringItem(r);
    }
    if (r.hasError()) return std::nullopt;
    return strings;
}

// Built-in number formats that show a date (the Chinese and Japanese ones included).
bool builtInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// A custom format shows a date when it has a day, month or year code outside quotes and brackets.
bool customDateFormat(const QString& code) {
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u'\\')
            ++i;
        else if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'[')
            ++bracket;
        else if (c == u']')
            --bracket;
        else if (bracket == 0 && QStringLiteral("ymdYMD").contains(c))
            return true;
    }
    return false;
}

// For each cell format (the s attribute of a cell), whether it shows a date.
std::vector<bool> readDateStyles(const QByteArray& xml) {
    QSet<int> dateFormats;
    std::vector<bool> styles;
    QXmlStreamReader r(xml);
    bool inCellXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == u"numFmt" &&
                customDateFormat(r.attributes().value(QLatin1StringView("formatCode")).toString()))
                dateFormats.insert(r.attributes().value(QLatin1StringView("numFmtId")).toInt());
            else if (r.name() == u"cellXfs")
                inCellXfs = true;
            else if (inCellXfs && r.name() == u"xf") {
                const int id = r.attributes().value(QLatin1StringView("numFmtId")).toInt();
                styles.push_back(builtInDateFormat(id) || dateFormats.contains(id));
            }
        } else if (r.isEndElement() && r.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    return styles;
}

// "B7" -> 1 (0-based column); -1 when it has no letters.
int columnOf(QStringView ref) {
    int column = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        column = column * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        if (column > kMaxColumns) return kMaxColumns;
    }
    return i == 0 ? -1 : column - 1;
}

struct WorkbookParts {
    QString sheet;
    QString sharedStrings;  // empty when the workbook has none
    QString styles;
    bool date1904 = false;
};

std::optional<WorkbookParts> findParts(const Archive& zip, QString* error) {
    QString workbook = QStringLiteral("xl/workbook.xml");
    if (const auto rootRels = zip.part(QStringLiteral("_rels/.rels"))) {
        for (const Relationship& rel : readRelationships(*rootRels))
            if (rel.type == u"officeDocument" && !rel.external)
                if (auto p = resolvePart(QString(), rel.target)) workbook = *p;
    }
    const auto workbookXml = zip.part(workbook);
    if (!workbookXml) {
        *error = notAWorkbook();
        return std::nullopt;
    }
    WorkbookParts parts;
    QString firstSheetId;
    QXmlStreamReader r(*workbookXml);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        if (r.name() == u"workbookPr") {
            const auto v = r.attributes().value(QLatin1StringView("date1904"));
            parts.date1904 = v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
        } else if (r.name() == u"sheet" && firstSheetId.isEmpty()) {
            for (const QXmlStreamAttribute& a : r.attributes())
                if (a.name() == u"id" && !a.namespaceUri().isEmpty()) firstSheetId = a.value().toString();
        }
    }
    const QHash<QString, Relationship> rels =
        readRelationships(zip.part(relsOf(workbook)).value_or(QByteArray()));
    const QString base = folderOf(workbook);
    for (const Relationship& rel : rels) {
        if (rel.external) continue;  // a link to another file is never followed
        if (rel.type == u"sharedStrings")
            parts.sharedStrings = resolvePart(base, rel.target).value_or(QString());
        if (rel.type == u"styles") parts.styles = resolvePart(base, rel.target).value_or(QString());
    }
    const Relationship sheet = rels.value(firstSheetId);
    if (firstSheetId.isEmpty() || sheet.type != u"worksheet" || sheet.external) {
        *error = sheet.external ? QStringLiteral("表格的第一个工作表链接到另一个文件，不会读取。")
                                : notAWorkbook();
        return std::nullopt;
    }
    const auto sheetPart = resolvePart(base, sheet.target);
    if (!sheetPart) {
        *error = notAWorkbook();
        return std::nullopt;
    }
    parts.sheet = *sheetPart;
    return parts;
}

struct CellContext {
    const QStringList& sharedStrings;
    const std::vector<bool>& dateStyles;
    bool date1904;
};

// One <c> element, read to its end.
QString readCell(QXmlStreamReader& r, const CellContext& context) {
    const QString type = r.attributes().value(QLatin1StringView("t")).toString();
    const qsizetype style = r.attributes().value(QLatin1StringView("s")).toInt();
    QString value;
    QString inlineText;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == u"v")
                value = r.readElementText();
            else if (r.name() == u"is")
                inlineText = stringItem(r);
            else
                r.skipCurrentElement();  // <f>: the formula itself is never looked at
        } else if (r.isEndElement() && r.name() == u"c") {
            break;
        }
    }
    if (type == u"inlineStr") return inlineText;
    if (type == u"s") {
        bool ok = false;
        const int index = value.toInt(&ok);
        return ok && index >= 0 && index < context.sharedStrings.size() ? context.sharedStrings.at(index)
                                                                        : QString();
    }
    if (type == u"str" || type == u"e") return value.left(kMaxCellChars + 1);
    if (type == u"b") return value.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (type == u"d") return value.left(10);
    if (value.isEmpty()) return QString();
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok) return value.left(kMaxCellChars + 1);
    if (style >= 0 && style < qsizetype(context.dateStyles.size()) && context.dateStyles[size_t(style)]) {
        const QString date = serialDateText(number, context.date1904);
        if (!date.isEmpty()) return date;
    }
    return numberText(number);
}

bool blank(const QStringList& cells) {
    for (const QString& c : cells)
        if (!c.trimmed().isEmpty()) return false;
    return true;
}

void readSheet(const QByteArray& xml, const CellContext& context, SheetRead* read) {
    QXmlStreamReader r(xml);
    int rowNumber = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement() || r.name() != u"row") continue;
        const int stated = r.attributes().value(QLatin1StringView("r")).toInt();
        rowNumber = stated > rowNumber ? stated : rowNumber + 1;
        if (rowNumber > kMaxRows) break;
        QStringList cells;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isEndElement() && r.name() == u"row") break;
            if (!r.isStartElement() || r.name() != u"c") continue;
            const int statedColumn = columnOf(r.attributes().value(QLatin1StringView("r")));
            const int column = statedColumn >= 0 ? statedColumn : int(cells.size());
            const QString text = readCell(r, context);
            if (column >= kMaxColumns) continue;
            if (text.isEmpty()) continue;
            while (cells.size() < column) cells << QString();
            if (cells.size() == column)
                cells << text;
            else
                cells[column] = text;
        }
        if (!blank(cells)) read->rows.push_back({rowNumber, cells});
        pump();
    }
    if (r.hasError()) {
        read->rows.clear();
        read->error = notAWorkbook();
    }
}

}  // namespace

QString serialDateText(double serial, bool date1904) {
    if (!std::isfinite(serial) || serial < 1 || serial >= 2958466) return QString();  // up to 9999-12-31
    const qint64 day = qint64(std::floor(serial));
    QDate date;
    if (date1904)
        date = QDate(1904, 1, 1).addDays(day);
    else if (day < 60)
        date = QDate(1899, 12, 31).addDays(day);
    else if (day == 60)
        return QString();  // Excel's 1900-02-29, a day that never was
    else
        date = QDate(1899, 12, 30).addDays(day);
    return dateText(date);
}

SheetRead readXlsxFirstSheet(const QString& path) {
    SheetRead read;
    Archive zip(path);
    if (!zip.isOpen()) {
        read.error = notAWorkbook();
        return read;
    }
    const std::optional<WorkbookParts> parts = findParts(zip, &read.error);
    if (!parts) return read;
    QStringList sharedStrings;
    if (!parts->sharedStrings.isEmpty()) {
        const auto xml = zip.part(parts->sharedStrings);
        std::optional<QStringList> strings = xml ? readSharedStrings(*xml) : std::nullopt;
        if (!strings) {
            read.error = notAWorkbook();
            return read;
        }
        sharedStrings = std::move(*strings);
    }
    const std::vector<bool> dateStyles = parts->styles.isEmpty()
                                             ? std::vector<bool>()
                                             : readDateStyles(zip.part(parts->styles).value_or(QByteArray()));
    const auto sheetXml = zip.part(parts->sheet);
    if (!sheetXml) {
        read.error = notAWorkbook();
        return read;
    }
    readSheet(*sheetXml, {sharedStrings, dateStyles, parts->date1904}, &read);
    return read;
}

}  // namespace tarvento
