/*
 * Turns key texts into row ids of the stock-summary and dealer record sets and locks them in
 * sorted order, and repeats a unit of work the server rolled back as a conflict. lockRowsOf is the
 * shared path: it sorts and de-duplicates the texts, resolves each to a held row or to a row newly
 * taken in from the server, then locks all the ids in one call.
 */
#include "store/book_locks.h"

#include <vector>

#include "common/scoped_prompts.h"
#include "store/columns.h"
#include "store/pg_error.h"
#include "store/replayed_prompts.h"
#include "store/store.h"

namespace tarvento {

namespace {

constexpr int kRetries = 3;

// `indexOf` gives the held row (from 0; -1 for none) with a key text.
template <Table T>
void lockRowsOf(RecordSet& rs, Column<T> key, QStringList texts, const std::function<int(const QString&)>& indexOf) {
    // Sorting fixes one lock order for every seat, which keeps two seats from waiting on each
    // other in a circle.
    texts.sort();
    texts.removeDuplicates();
    std::vector<qint64> rowIds;
    for (const QString& text : texts) {
        const int found = indexOf(text);
        if (found >= 0) {
            rowIds.push_back(rs.rowIdAt(found));
            continue;
        }
        // Not held: another seat may be adding it, or have added it since this seat loaded.
        const qint64 added = rs.takeInNewKey(rs.def().columns[static_cast<size_t>(key.index)].name, text);
        if (added >= 0) rowIds.push_back(added);
    }
    rs.lockRows(rowIds);
}

template <Table T>
void lockRowsOf(RecordSet& rs, Column<T> key, QStringList texts) {
    lockRowsOf(rs, key, std::move(texts), [&](const QString& text) { return rs.findText(key, text); });
}

}  // namespace

void lockArticlesAndDealers(QStringList codes, QStringList dealers) {
    Store& s = store();
    if (!codes.isEmpty()) lockRowsOf(s.rs_zonghui(), zonghui::code, std::move(codes));
    if (!dealers.isEmpty()) lockRowsOf(s.rs_xss(), xss::dealer, std::move(dealers));
}

void lockArticles(QStringList codes, const std::function<int(const QString&)>& positionOf) {
    if (codes.isEmpty()) return;
    lockRowsOf(store().rs_zonghui(), zonghui::code, std::move(codes),
               [&](const QString& code) { return positionOf(code) - 1; });
}

void retryingConflicts(const std::function<void()>& unitOfWork) {
    if (store().inTransaction()) {
        unitOfWork();
        return;
    }
    ReplayedPrompts replayed(prompts());
    const ScopedPrompts inFront(replayed);
    // Attempt 0 is the first run; a conflict on attempts 0 to 2 loops again and one on attempt 3
    // throws the shop-owner text, so the work runs at most four times.
    for (int attempt = 0;; ++attempt) {
        try {
            if (attempt > 0) replayed.startAgain();
            unitOfWork();
            return;
        } catch (const ServerError& e) {
            // Any other server error leaves at once, as does any exception that is not a
            // ServerError.
            if (e.kind() != ServerError::Kind::Conflict) throw;
            if (attempt == kRetries)
                throw ServerError(ServerError::Kind::Conflict,
                                  QStringLiteral("其他电脑一直在同时修改同样的账目，已经重试了三次仍没有做成。"
                                                 "请稍等片刻再试一次。"));
        }
    }
}

}  // namespace tarvento
