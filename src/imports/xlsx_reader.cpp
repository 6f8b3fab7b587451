#include "imports/xlsx_reader.h"

#include <zip.h>

#include <QDate>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "common/numbers.h"
#include "common/pump.h"
#include "imports/sheet_rows.h"

namespace tarvento {

namespace {

constexpr int kMaxColumns = 16384;          // XFD, the widest sheet Excel makes
constexpr int kMaxRows = 1048576;           // the longest
constexpr qsizetype kMaxCellChars = 32767;  // what one Excel cell holds
// The workbook's small parts (relationships, workbook, styles) hold a few kilobytes in any real file.
constexpr qint64 kMaxSmallPartBytes = 16 << 20;
// No run of text, attribute or tag in any part is longer: a cell holds at most 32767 characters.
constexpr qint64 kMaxRunWithoutTag = 4 << 20;

QString notAWorkbook() {
    return QStringLiteral("这个文件不是有效的 Excel 表格（.xlsx），无法读取。");
}

// One part of the zip as it inflates, read by QXmlStreamReader a buffer at a time, so a part is
// never held whole. The stated size is not trusted: past `cap` bytes the reading stops.
class PartDevice : public QIODevice {
public:
    PartDevice(zip_file_t* file, qint64 cap, qint64 statedSize)
        : file_(file, zip_fclose), cap_(cap), statedSize_(statedSize) {
        // Unbuffered: QIODevice's own buffer made QXmlStreamReader stop after its first refill.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return ended_; }
    qint64 bytesRead() const { return read_; }
    qint64 statedSize() const { return statedSize_; }
    // Why the reading stopped early: the cap, a damaged zip or an endless run; empty when it did not.
    void throwIfStopped() const {
        if (overCap_) throw ReadTooLarge{QStringLiteral("解压后超过 %1 MB").arg(cap_ >> 20)};
        if (longRun_) throw ReadTooLarge{QStringLiteral("一段文字超过 %1 MB").arg(kMaxRunWithoutTag >> 20)};
    }
    bool damaged() const { return damaged_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (ended_) return -1;
        const zip_int64_t got = zip_fread(file_.get(), data, zip_uint64_t(maxSize));
        if (got <= 0) {
            damaged_ = got < 0;  // a wrong checksum shows at the end of the part
            ended_ = true;
            return got < 0 ? -1 : 0;
        }
        read_ += got;
        for (zip_int64_t i = 0; i < got; ++i) run_ = data[i] == '<' ? 0 : run_ + 1;
        if (read_ > cap_ || run_ > kMaxRunWithoutTag) {
            overCap_ = read_ > cap_;
            longRun_ = !overCap_;
            ended_ = true;
            return -1;
        }
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file_;
    qint64 cap_;
    qint64 statedSize_;
    qint64 read_ = 0;
    qint64 run_ = 0;
    bool ended_ = false, overCap_ = false, longRun_ = false, damaged_ = false;
};

// One zip archive, opened read-only from a file or from bytes in memory.
class Archive {
public:
    explicit Archive(const QString& path) {
        int error = 0;
        zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    }
    explicit Archive(const QByteArray& bytes) {
        zip_error_t error;
        zip_error_init(&error);
        if (zip_source_t* source =
                zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error)) {
            zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
            if (!zip_) zip_source_free(source);
        }
        zip_error_fini(&error);
    }
    ~Archive() {
        if (zip_) zip_discard(zip_);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    bool isOpen() const { return zip_ != nullptr; }

    // The part as a stream of at most `cap` inflated bytes; nullptr when the zip has no such part.
    std::unique_ptr<PartDevice> open(const QString& name, qint64 cap) const {
        const zip_int64_t index = zip_name_locate(zip_, name.toUtf8().constData(), 0);
        if (index < 0) return nullptr;
        zip_stat_t stat;
        zip_stat_init(&stat);
        const qint64 stated =
            zip_stat_index(zip_, zip_uint64_t(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)
                ? qint64(std::min<zip_uint64_t>(stat.size, zip_uint64_t(cap)))
                : cap;
        zip_file_t* file = zip_fopen_index(zip_, zip_uint64_t(index), 0);
        if (!file) return nullptr;
        return std::make_unique<PartDevice>(file, cap, stated);
    }

private:
    zip_t* zip_ = nullptr;
};

enum class PartRead { Missing, Broken, Sound };

// Parses a part of the zip with `parse`: Broken when its XML or its checksum is wrong. Throws
// ReadTooLarge when the part passes its cap.
template <typename Parse>
PartRead parsePart(const Archive& zip, const QString& name, qint64 cap, Parse parse) {
    const std::unique_ptr<PartDevice> device = zip.open(name, cap);
    if (!device) return PartRead::Missing;
    QXmlStreamReader r(device.get());
    parse(r, *device);
    device->throwIfStopped();
    return r.hasError() || device->damaged() ? PartRead::Broken : PartRead::Sound;
}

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

QHash<QString, Relationship> readRelationships(const Archive& zip, const QString& name) {
    QHash<QString, Relationship> rels;
    parsePart(zip, name, kMaxSmallPartBytes, [&](QXmlStreamReader& r, PartDevice&) {
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == u"Relationship") {
                const auto a = r.attributes();
                const QString type = a.value(QLatin1StringView("Type")).toString();
                rels.insert(
                    a.value(QLatin1StringView("Id")).toString(),
                    {type.mid(type.lastIndexOf(u'/') + 1), a.value(QLatin1StringView("Target")).toString(),
                     a.value(QLatin1StringView("TargetMode")).compare(u"External", Qt::CaseInsensitive) ==
                         0});
            }
        }
    });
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

// Every item counts as a cell and its text as text kept, whether a cell uses it or not.
std::optional<QStringList> readSharedStrings(const Archive& zip, const QString& name, ReadBudget& budget) {
    QStringList strings;
    const PartRead read =
        parsePart(zip, name, budget.limits().partBytes, [&](QXmlStreamReader& r, PartDevice& device) {
            while (!r.atEnd()) {
                r.readNext();
                if (r.isStartElement() && r.name() == u"si") {
                    budget.countSharedString();
                    budget.tick(device.bytesRead(), device.statedSize());
                    strings << stringItem(r);
                    budget.countText(strings.back().size());
                }
            }
        });
    if (read != PartRead::Sound) return std::nullopt;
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
std::vector<bool> readDateStyles(const Archive& zip, const QString& name) {
    QSet<int> dateFormats;
    std::vector<bool> styles;
    parsePart(zip, name, kMaxSmallPartBytes, [&](QXmlStreamReader& r, PartDevice&) {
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
    });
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
    for (const Relationship& rel : readRelationships(zip, QStringLiteral("_rels/.rels")))
        if (rel.type == u"officeDocument" && !rel.external)
            if (auto p = resolvePart(QString(), rel.target)) workbook = *p;
    WorkbookParts parts;
    QString firstSheetId;
    const PartRead read = parsePart(zip, workbook, kMaxSmallPartBytes, [&](QXmlStreamReader& r, PartDevice&) {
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
    });
    if (read == PartRead::Missing) {
        *error = notAWorkbook();
        return std::nullopt;
    }
    const QHash<QString, Relationship> rels = readRelationships(zip, relsOf(workbook));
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

// Each <c> counts against the budget, kept or not; a cell is placed only within the header's width,
// so a row is padded at most to that width.
PartRead readSheet(const Archive& zip, const QString& name, const CellContext& context, ReadBudget& budget,
                   SheetRead* read) {
    SheetRows rows(budget, read);
    return parsePart(zip, name, budget.limits().partBytes, [&](QXmlStreamReader& r, PartDevice& device) {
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
                budget.countCell();
                budget.tick(device.bytesRead(), device.statedSize());
                const int statedColumn = columnOf(r.attributes().value(QLatin1StringView("r")));
                const int column = statedColumn >= 0 ? statedColumn : int(cells.size());
                const QString text = readCell(r, context);
                if (text.isEmpty() || column >= kMaxColumns || !rows.keeps(column)) continue;
                if (cells.size() <= column) cells.resize(column + 1);
                cells[column] = text;
            }
            rows.add(rowNumber, std::move(cells));
            pump();
        }
    });
}

SheetRead readWorkbook(const Archive& zip, ReadBudget& budget) {
    SheetRead read;
    if (!zip.isOpen()) {
        read.error = notAWorkbook();
        return read;
    }
    const std::optional<WorkbookParts> parts = findParts(zip, &read.error);
    if (!parts) return read;
    QStringList sharedStrings;
    if (!parts->sharedStrings.isEmpty()) {
        std::optional<QStringList> strings = readSharedStrings(zip, parts->sharedStrings, budget);
        if (!strings) {
            read.error = notAWorkbook();
            return read;
        }
        sharedStrings = std::move(*strings);
    }
    const std::vector<bool> dateStyles =
        parts->styles.isEmpty() ? std::vector<bool>() : readDateStyles(zip, parts->styles);
    if (readSheet(zip, parts->sheet, {sharedStrings, dateStyles, parts->date1904}, budget, &read) !=
        PartRead::Sound) {
        read.rows.clear();
        read.error = notAWorkbook();
    }
    return read;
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

SheetRead readXlsxFile(const QString& path, ReadBudget& budget) {
    return readWorkbook(Archive(path), budget);
}

SheetRead readXlsxBytes(const QByteArray& bytes, ReadBudget& budget) {
    return readWorkbook(Archive(bytes), budget);
}

}  // namespace tarvento
