/*
 * Builds, for one import, what earlier imports left behind, then answers row by row whether a row
 * seems to have come in already. The constructor reads the operations log from kRepeatWindowDays
 * back and keeps, per code, quantity, price and supplier key, the days of receipts that directly
 * follow an import entry; for opening stock it also maps each code with stock above zero to its
 * latest receipt day. importedOn checks a row's key against those receipts first, using one up per
 * match, and only then the stocked codes.
 */
#include "imports/earlier_imports.h"

#include "common/numbers.h"
#include "common/seams.h"
#include "imports/import_fields.h"
#include "oplog/operations_log.h"
#include "store/store.h"

namespace tarvento {

namespace {

// The log screen's columns, as operationsLogRows gives them.
enum LogColumn { Time = 0, Action = 1, Code = 2, Supplier = 4, Quantity = 5, Note = 9 };
const QString kReceiptAction = QStringLiteral("入库登记");
const QString kPricePrefix = QStringLiteral("进货价 ");

// Numbers compared as the books store them ("12.50" and "12.5" are one price).
QString numberKey(const QString& text) {
    return numberText(leadingNumber(text));
}

// The four parts are joined with the unit separator character, so two different rows give one key
// only if a part itself holds that character.
QString matchKey(const QString& code, const QString& quantity, const QString& price,
                 const QString& supplier) {
    return QStringList{code.trimmed(), numberKey(quantity), numberKey(price), supplier.trimmed()}.join(
        u'\x1f');
}

// "进货价 12.5，已付款" -> "12.5"
QString priceInNote(const QString& note) {
    const qsizetype at = note.indexOf(kPricePrefix);
    if (at < 0) return QString();
    // Takes everything after the prefix up to the first full-width comma; a note with no such
    // comma gives the rest of the note.
    return note.mid(at + kPricePrefix.size()).section(u'，', 0, 0);
}

}  // namespace

QString suspectedRepeatText(const QString& day) {
    return QStringLiteral("疑似重复（已于 %1 导入）").arg(day);
}

bool isOpeningStockHeader(const QString& header) {
    // Inner spaces are dropped too, so a header written as "期初 库存" still counts.
    const QString h = header.simplified().remove(u' ');
    return h == u"库存" || h == u"库存量" || h == u"期初数量" || h == u"期初库存";
}

EarlierImports::EarlierImports(bool openingStock) {
    std::vector<QStringList> entries;
    try {
        // On a StoreError, entries stays empty and no row is suspected from the log.
        entries = operationsLogRows(dateText(today().addDays(-kRepeatWindowDays)), QString(), QString());
    } catch (const StoreError&) {
    }
    // Newest first: walked from the oldest, each import's entry opens the run of its receipts.
    bool inImport = false;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const QStringList& e = *it;
        if (e[Action] == kImportLogAction) {
            inImport = true;
        } else if (inImport && e[Action] == kReceiptAction) {
            // The day is the first ten characters of the entry's time; since entries are walked
            // oldest first, each list ends with its newest day.
            receipts_[matchKey(e[Code], e[Quantity], priceInNote(e[Note]), e[Supplier])].push_back(
                e[Time].left(10));
        } else {
            // Any other action ends the run, so a receipt that follows something other than an
            // import or one of its receipts is not counted.
            inImport = false;
        }
    }
    if (!openingStock) return;
    const RecordSet& zonghui = store().rs_zonghui();
    const int code = zonghui.columnIndex(QStringLiteral("编码"));
    const int stock = zonghui.columnIndex(QStringLiteral("库存量"));
    // A code with stock starts with an empty day; if no receipt is found for it, importedOn
    // reports it as today.
    for (int i = 0; i < zonghui.recordCount(); ++i)
        if (zonghui.numberAt(i, stock) > 0)
            stockedCodes_.insert(zonghui.textAt(i, code).trimmed(), QString());
    const RecordSet& ruku = store().rs_ruku();
    const int receiptCode = ruku.columnIndex(QStringLiteral("编码"));
    const int day = ruku.columnIndex(QStringLiteral("进货日期"));
    for (int i = 0; i < ruku.recordCount(); ++i) {
        const auto found = stockedCodes_.find(ruku.textAt(i, receiptCode).trimmed());
        // std::max on the day texts keeps the greatest of the code's receipt days.
        if (found != stockedCodes_.end()) *found = std::max(*found, ruku.textAt(i, day));
    }
}

QString EarlierImports::importedOn(const QStringList& values) {
    const auto found = receipts_.find(matchKey(values[goods::Code], values[goods::Quantity],
                                               values[goods::Price], values[goods::Supplier]));
    // back() is the newest matching receipt; popping it means two identical rows are both
    // suspected only when two such receipts were logged.
    if (found != receipts_.end() && !found->empty()) {
        const QString day = found->back();
        found->pop_back();
        return day;
    }
    const auto stocked = stockedCodes_.constFind(values[goods::Code].trimmed());
    if (stocked != stockedCodes_.constEnd()) return stocked->isEmpty() ? todayText() : *stocked;
    return QString();
}

}  // namespace tarvento
