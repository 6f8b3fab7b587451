/*
 * Turns a read sheet into an ImportPlan and judges every row by the rules the books apply.
 * startPlan takes the first row as the header, maps it with matchColumns, copies the rest and
 * calls checkRows. checkRows can be run again later: it rebuilds each row's values from its cells
 * and the current columnFields, then runs the kind's check. For goods it also consults an
 * ArticleIndex of the stock summary and EarlierImports; for suppliers and dealers it consults a
 * KnownNames set. The index and the set grow as rows pass, so each row is judged against the books
 * plus the rows above it.
 */
#include "imports/import_plan.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

#include "common/numbers.h"
#include "common/pump.h"
#include "imports/earlier_imports.h"
#include "inventory/article_index.h"
#include "inventory/ledger.h"
#include "store/store.h"

namespace tarvento {

namespace {

// Numbers as the goods-intake screen's boxes take them: digits with at most one decimal point.
const QRegularExpression kDecimal(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
// decimal() refuses anything at or above this value, and any non-finite result.
constexpr double kLargestNumber = 1e12;  // no shop counts or prices beyond this

// The first column mapped to the field wins. A row too short to reach that column yields an empty
// text, and trimming makes a blanks-only cell count as empty.
QString cellFor(const PlannedRow& row, const std::vector<int>& columnFields, int field) {
    for (size_t c = 0; c < columnFields.size(); ++c)
        if (columnFields[c] == field)
            return c < size_t(row.cells.size()) ? row.cells[qsizetype(c)].trimmed() : QString();
    return QString();
}

// The pattern admits no sign, exponent, separator or blank. "12.50" gives 12.5, "5." and ".5"
// pass, but "-2", "1e3" and "1,000" give nullopt.
std::optional<double> decimal(const QString& text) {
    if (!kDecimal.match(text).hasMatch()) return std::nullopt;
    const double value = text.toDouble();
    if (!std::isfinite(value) || value >= kLargestNumber) return std::nullopt;
    return value;
}

// The day a date text names, in the forms a spreadsheet saves: 2024-03-05, 2024/3/5, 2024.3.5,
// 2024年3月5日 or 20240305, with any time of day after a blank dropped.
QString dateValue(const QString& text) {
    // Only the text before the first space is parsed, so "2024/3/5 0:00:00" keeps just "2024/3/5".
    const QString day = text.section(u' ', 0, 0);
    // Formats are tried in order, and the first valid date in or after 1900 is returned in
    // dateText's form. An empty result is turned into a refusal by the goods check.
    for (const char* format : {"yyyy-M-d", "yyyy/M/d", "yyyy.M.d", "yyyy年M月d日", "yyyyMMdd"}) {
        const QDate date = QDate::fromString(day, QString::fromUtf8(format));
        if (date.isValid() && date.year() >= 1900) return dateText(date);
    }
    return QString();
}

// Collects every failed rule instead of stopping at the first, so a refused row shows all its
// reasons at once.
struct Checks {
    QStringList reasons;
    void require(bool ok, const QString& reason) {
        if (!ok) reasons << reason;
    }
};

// The length is QString::size(), which counts UTF-16 units, against kMaxImportedTextLength. The
// reason names the field by its display name from importFields.
void checkLengths(const PlannedRow& row, ImportKind kind, std::initializer_list<int> textFields,
                  Checks* checks) {
    for (int f : textFields)
        checks->require(row.values[f].size() <= kMaxImportedTextLength,
                        importFields(kind)[size_t(f)].name +
                            QStringLiteral("超过 %1 个字符").arg(kMaxImportedTextLength));
}

// Validates and normalises the row's values in place, so on success they hold the forms that
// runImport writes. The price is only checked and is left as typed; 0 is accepted.
void checkGoods(PlannedRow* row, Checks* checks) {
    QStringList& v = row->values;
    checks->require(!v[goods::Code].isEmpty(), QStringLiteral("编码为空"));
    checks->require(!v[goods::Name].isEmpty(), QStringLiteral("名称为空"));
    const std::optional<double> quantity = decimal(v[goods::Quantity]);
    // Quantity must be whole and above zero: "3.0" passes and is rewritten through numberText,
    // while "2.5", "0" and "" are refused.
    const bool wholeAboveZero = quantity && *quantity > 0 && *quantity == std::floor(*quantity);
    checks->require(wholeAboveZero, QStringLiteral("数量不是大于 0 的整数"));
    if (wholeAboveZero) v[goods::Quantity] = numberText(*quantity);
    checks->require(decimal(v[goods::Price]).has_value(), QStringLiteral("进货价不是 0 或以上的数字"));
    if (v[goods::Supplier].isEmpty()) v[goods::Supplier] = QStringLiteral("散户买卖");
    if (v[goods::Model].isEmpty()) v[goods::Model] = QStringLiteral("通用");
    // An empty date becomes today. A filled one must parse, or the row is refused with its text
    // left as typed.
    if (v[goods::Date].isEmpty()) {
        v[goods::Date] = todayText();
    } else {
        const QString date = dateValue(v[goods::Date]);
        checks->require(!date.isEmpty(), QStringLiteral("进货日期不是日期"));
        if (!date.isEmpty()) v[goods::Date] = date;
    }
    const QString payment = v[goods::Payment];
    // An empty payment counts as paid. Only the listed words map to paymentStateText; any other
    // text refuses the row and stays unchanged.
    if (payment.isEmpty() || payment == u"已付款" || payment == u"已付" || payment == u"是")
        v[goods::Payment] = paymentStateText(true);
    else if (payment == u"未付款" || payment == u"未付" || payment == u"否")
        v[goods::Payment] = paymentStateText(false);
    else
        checks->require(false, QStringLiteral("货款只能是已付款或未付款"));
    // Lengths are checked after the defaults are filled in, so the defaults are measured too.
    checkLengths(*row, ImportKind::Goods, {goods::Code, goods::Name, goods::Supplier, goods::Model}, checks);
}

void checkSupplier(PlannedRow* row, Checks* checks) {
    checks->require(!row->values[suppliers::Name].isEmpty(), QStringLiteral("名称为空"));
    checkLengths(*row, ImportKind::Suppliers,
                 {suppliers::Code, suppliers::Name, suppliers::Address, suppliers::Phone}, checks);
}

void checkDealer(PlannedRow* row, Checks* checks) {
    checks->require(!row->values[dealers::Name].isEmpty(), QStringLiteral("销售商为空"));
    // The default details are filled in before the length check, like the goods defaults.
    if (row->values[dealers::Details].isEmpty()) row->values[dealers::Details] = QStringLiteral("未登记");
    checkLengths(*row, ImportKind::Dealers, {dealers::Name, dealers::Details}, checks);
}

}  // namespace

QString verdictText(RowVerdict verdict) {
    switch (verdict) {
        case RowVerdict::Import:
            return QStringLiteral("可以导入");
        case RowVerdict::Refuse:
            return QStringLiteral("拒绝");
        case RowVerdict::Imported:
            return QStringLiteral("已导入");
        case RowVerdict::Skip:
            break;
    }
    return QStringLiteral("跳过");
}

// Reads every record of the chosen table, trimming each name so it compares the way trimmed sheet
// cells do.
KnownNames::KnownNames(ImportKind kind) {
    RecordSet& rs = kind == ImportKind::Suppliers ? store().rs_danwei() : store().rs_xss();
    const int column =
        rs.columnIndex(kind == ImportKind::Suppliers ? QStringLiteral("单位") : QStringLiteral("销售商"));
    for (int i = 0; i < rs.recordCount(); ++i) names_.insert(rs.valueAt(i, column).toString().trimmed());
}

// The plan is reset first, so a false return leaves it empty apart from its kind. The sheet's
// first row is taken as the header, and false is also returned when no header cell names any
// field.
bool startPlan(ImportKind kind, const SheetRead& sheet, ImportPlan* plan) {
    *plan = ImportPlan();
    plan->kind = kind;
    if (sheet.rows.empty()) return false;
    const std::vector<int> columnFields = matchColumns(kind, sheet.rows.front().cells);
    if (std::all_of(columnFields.begin(), columnFields.end(), [](int f) { return f == kNoField; }))
        return false;
    plan->headers = sheet.rows.front().cells;
    plan->columnFields = columnFields;
    plan->rows.reserve(sheet.rows.size());
    // Data rows start after the header and keep the line number the sheet recorded, so reasons can
    // point back into the file.
    for (size_t i = 1; i < sheet.rows.size(); ++i) {
        PlannedRow row;
        row.line = sheet.rows[i].line;
        row.cells = sheet.rows[i].cells;
        plan->rows.push_back(std::move(row));
    }
    checkRows(plan);
    return true;
}

void checkRows(ImportPlan* plan) {
    const size_t fieldCount = importFields(plan->kind).size();
    // The counts are reset so that a re-run after a column change does not add to the previous
    // run's totals.
    plan->toImport = plan->refused = plan->skipped = plan->suspected = 0;
    std::optional<ArticleIndex> articles;
    int summaryRows = 0;
    std::optional<KnownNames> names;
    std::optional<EarlierImports> earlier;
    if (plan->kind == ImportKind::Goods) {
        articles.emplace(store().rs_zonghui());
        // Starts at the summary's record count and is advanced once per new article, giving each
        // new article the summary row it will hold once the rows above it have been added.
        summaryRows = store().rs_zonghui().recordCount();
        bool openingStock = false;
        // EarlierImports is told whether the quantity column's header marks opening stock. If
        // several columns are set to Quantity, the last one decides.
        for (size_t c = 0; c < plan->columnFields.size(); ++c)
            if (plan->columnFields[c] == goods::Quantity)
                openingStock = isOpeningStockHeader(plan->headers.value(qsizetype(c)));
        earlier.emplace(openingStock);
    } else {
        names.emplace(plan->kind);
    }
    for (PlannedRow& row : plan->rows) {
        row.values.clear();
        // Values are rebuilt from the cells on every run, one per field, so earlier defaults and
        // rewrites do not carry over into a re-check.
        for (size_t f = 0; f < fieldCount; ++f) row.values << cellFor(row, plan->columnFields, int(f));
        Checks checks;
        // The verdict starts again at Import on each run, while tickedIn carries over from the
        // user's choice.
        row.verdict = RowVerdict::Import;
        switch (plan->kind) {
            case ImportKind::Goods:
                checkGoods(&row, &checks);
                break;
            case ImportKind::Suppliers:
                checkSupplier(&row, &checks);
                break;
            case ImportKind::Dealers:
                checkDealer(&row, &checks);
                break;
        }
        // Only goods rows that passed every check are looked up among earlier imports.
        row.repeatOf = checks.reasons.isEmpty() && earlier ? earlier->importedOn(row.values) : QString();
        const bool leftOut = !row.repeatOf.isEmpty() && !row.tickedIn;
        // Refused and left-out rows never enter the index. A new article that does enter it makes
        // a later row with the same code but another name, or the reverse, clash.
        if (checks.reasons.isEmpty() && articles && !leftOut) {
            // As the add will find it once the rows before this one are in.
            const QString status = articles->status(row.values[goods::Code], row.values[goods::Name]);
            if (status == kArticleClash)
                checks.require(false, QStringLiteral("编码或者名称已经存在，请检查改正"));
            if (status == kArticleNew)
                articles->noteAppended(row.values[goods::Code], row.values[goods::Name], ++summaryRows);
        }
        row.reason = checks.reasons.join(QStringLiteral("；"));
        if (!checks.reasons.isEmpty()) {
            row.verdict = RowVerdict::Refuse;
        } else if (!row.repeatOf.isEmpty()) {
            row.reason = suspectedRepeatText(row.repeatOf);
            if (leftOut) {
                row.verdict = RowVerdict::Skip;
                ++plan->suspected;
            }
        } else if (names) {
            const QString name =
                row.values[plan->kind == ImportKind::Suppliers ? int(suppliers::Name) : int(dealers::Name)];
            // The name is added after the lookup, so with two rows naming "A" and the books
            // lacking it, the first is imported and the second skipped.
            if (names->contains(name)) {
                row.verdict = RowVerdict::Skip;
                row.reason = alreadyInTheBooksText(plan->kind);
            }
            names->add(name);
        }
        switch (row.verdict) {
            case RowVerdict::Import:
                ++plan->toImport;
                break;
            case RowVerdict::Refuse:
                ++plan->refused;
                break;
            case RowVerdict::Skip:
            case RowVerdict::Imported:
                ++plan->skipped;
                break;
        }
        pump();
    }
}

QString alreadyInTheBooksText(ImportKind kind) {
    return kind == ImportKind::Suppliers ? QStringLiteral("供应商已存在") : QStringLiteral("销售商已存在");
}

}  // namespace tarvento
