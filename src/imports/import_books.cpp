#include "imports/import_books.h"

#include <optional>

#include "admin/safety_copy.h"
#include "admin/safety_texts.h"
#include "common/pump.h"
#include "common/seams.h"
#include "common/store_failure.h"
#include "imports/earlier_imports.h"
#include "inventory/article_index.h"
#include "inventory/ledger.h"
#include "oplog/operations_log.h"
#include "store/book_locks.h"
#include "store/columns.h"
#include "store/store.h"
#include "suppliers/supplier_book.h"

namespace tarvento {

namespace {

// Thrown out of the unit of work when the user cancels, so the transaction rolls back.
struct Cancelled {};

class GoodsWriter {
public:
    // The import's articles locked at the start of its unit of work, in the order every operation
    // locks, so that no seat changes their stock while the import adds to it, and two seats importing
    // the same new article make one.
    void lockArticlesOf(const ImportPlan& plan) {
        QStringList codes;
        for (const PlannedRow& row : plan.rows)
            if (row.verdict == RowVerdict::Import) codes << row.values[goods::Code].trimmed();
        const ArticleIndex held(store().rs_zonghui());
        lockArticles(codes, [&](const QString& code) { return held.firstRowOfCode(code); });
        index_.reset();  // the locks may have brought in rows and values since
    }

    // False when the add refused the row (its code or name turned out to belong to another article).
    bool write(const PlannedRow& row) {
        RecordSet& zonghui = store().rs_zonghui();
        // Something else re-opened the summary (a screen's refresh while the loop pumped): look again.
        if (!index_ || !index_->mirrors(zonghui)) index_.emplace(zonghui);
        const QStringList& v = row.values;
        ReceiptEntry entry;
        entry.code = v[goods::Code];
        entry.name = v[goods::Name];
        entry.unitPrice = v[goods::Price];
        entry.quantity = v[goods::Quantity];
        entry.supplier = v[goods::Supplier];
        entry.applicability = v[goods::Model];
        entry.paid = v[goods::Payment] == paymentStateText(true);
        switch (addReceiptQuietly(entry, v[goods::Date], &*index_)) {
            case ReceiptAdd::Added:
                return true;
            case ReceiptAdd::Clash:
                return false;
            case ReceiptAdd::RowMissing:
                break;
        }
        // The receipt went in without its summary row: nothing of the import may be kept.
        throw StoreError(QStringLiteral("货品总汇中找不到 %1 %2 的记录").arg(entry.code, entry.name));
    }

private:
    std::optional<ArticleIndex> index_;
};

// The import's own entry, first in its unit of work: the receipts after it are the import's.
void logImportStart(const ImportPlan& plan) {
    LogEntry e;
    e.action = kImportLogAction;
    e.quantity = plan.toImport;
    e.note = importKindText(plan.kind) + QStringLiteral("，文件 ") + plan.source;
    logOperation(e);
}

void writeSupplier(const PlannedRow& row) {
    const QStringList& v = row.values;
    appendSupplier({v[suppliers::Code], v[suppliers::Name], v[suppliers::Address], v[suppliers::Phone]});
}

// The import's new dealers locked at the start of its unit of work, so that a dealer another seat
// adds at the same moment is one dealer, not two (its sales would be split between them).
void lockDealersOf(const ImportPlan& plan) {
    QStringList names;
    for (const PlannedRow& row : plan.rows)
        if (row.verdict == RowVerdict::Import) names << row.values[dealers::Name];
    lockArticlesAndDealers({}, names);
}

// False when the books hold the dealer by now (another seat added it since the file was checked).
bool writeDealer(const PlannedRow& row) {
    RecordSet& rs = store().rs_xss();
    if (rs.findText(xss::dealer, row.values[dealers::Name]) >= 0) return false;
    // A new dealer starts with every total at 0, as the record set writes unset number columns.
    rs.addNew();
    rs.setValue(QStringLiteral("销售商"), row.values[dealers::Name]);
    rs.setValue(QStringLiteral("销售商基本资料"), row.values[dealers::Details]);
    rs.update();
    return true;
}

}  // namespace

QString importDoneText(int imported, int refused, int skipped) {
    return QStringLiteral("导入完成：导入 %1 行，拒绝 %2 行，跳过 %3 行。")
        .arg(imported)
        .arg(refused)
        .arg(skipped);
}

ImportOutcome runImport(ImportPlan* plan, const ImportProgress& progress) {
    ImportOutcome outcome;
    const QStringList missing = missingFields(plan->kind, plan->columnFields);
    if (!missing.isEmpty()) {
        outcome.status = ImportOutcome::MissingColumns;
        outcome.why = missing.join(QStringLiteral("、"));
        return outcome;
    }
    outcome.refused = plan->refused;
    outcome.skipped = plan->skipped;
    if (plan->toImport == 0) return outcome;  // nothing to write, nothing to make safe

    QString why;
    // A verified copy of the books first, so a wrong file can be undone by restoring it.
    if (!makeSafetyCopy(store(), safety_texts::beforeImportSuffix(), &why)) {
        outcome.status = ImportOutcome::SafetyCopyFailed;
        outcome.why = why;
        return outcome;
    }

    const int total = plan->toImport;
    int done = 0;
    int refusedByAdd = 0;
    std::vector<PlannedRow*> refusedRows, knownByNowRows;
    try {
        retryingConflicts([&] {
            done = 0;
            refusedRows.clear();
            knownByNowRows.clear();
            Transaction tx(store());
            GoodsWriter goodsWriter;
            if (plan->kind == ImportKind::Goods) goodsWriter.lockArticlesOf(*plan);
            if (plan->kind == ImportKind::Dealers) lockDealersOf(*plan);
            logImportStart(*plan);
            for (PlannedRow& row : plan->rows) {
                if (row.verdict != RowVerdict::Import) continue;
                switch (plan->kind) {
                    case ImportKind::Goods:
                        if (!goodsWriter.write(row)) refusedRows.push_back(&row);
                        break;
                    case ImportKind::Suppliers:
                        writeSupplier(row);
                        break;
                    case ImportKind::Dealers:
                        if (!writeDealer(row)) knownByNowRows.push_back(&row);
                        break;
                }
                ++done;
                if (progress && !progress(done, total)) throw Cancelled();
                pump();
            }
            tx.commit();
        });
    } catch (const Cancelled&) {
        outcome.status = ImportOutcome::Cancelled;
        return outcome;
    } catch (const StoreError& e) {
        outcome.status = ImportOutcome::StoreFailed;
        outcome.why = e.text();
        return outcome;
    }
    for (PlannedRow& row : plan->rows)
        if (row.verdict == RowVerdict::Import) row.verdict = RowVerdict::Imported;
    for (PlannedRow* row : refusedRows) {
        row->verdict = RowVerdict::Refuse;
        row->reason = QStringLiteral("编码或者名称已经存在，请检查改正");
        ++refusedByAdd;
    }
    for (PlannedRow* row : knownByNowRows) {
        row->verdict = RowVerdict::Skip;
        row->reason = alreadyInTheBooksText(plan->kind);
    }
    const int skippedByAdd = int(knownByNowRows.size());
    plan->toImport -= refusedByAdd + skippedByAdd;
    plan->refused += refusedByAdd;
    plan->skipped += skippedByAdd;
    outcome.imported = total - refusedByAdd - skippedByAdd;
    outcome.refused += refusedByAdd;
    outcome.skipped += skippedByAdd;
    return outcome;
}

void tellImportOutcome(const ImportOutcome& outcome) {
    switch (outcome.status) {
        case ImportOutcome::Done:
            prompts().message(importDoneText(outcome.imported, outcome.refused, outcome.skipped), QString());
            return;
        case ImportOutcome::Cancelled:
            prompts().message(QStringLiteral("导入已取消，数据没有任何改动。"), QString());
            return;
        case ImportOutcome::StoreFailed:
            prompts().message(storeFailureText(outcome.why), kStoreFailureTitle);
            return;
        case ImportOutcome::SafetyCopyFailed:
            prompts().message(safety_texts::importStoppedBySafetyCopy(outcome.why), QString());
            return;
        case ImportOutcome::MissingColumns:
            prompts().message(QStringLiteral("缺少必需的列：") + outcome.why +
                                  QStringLiteral("。请在列标题的下拉框中选择对应的列。"),
                              QString());
            return;
    }
}

}  // namespace tarvento
