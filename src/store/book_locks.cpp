#include "store/book_locks.h"

#include <vector>

#include "store/columns.h"
#include "store/pg_error.h"
#include "store/store.h"

namespace tarvento {

namespace {

constexpr int kRetries = 3;

template <Table T>
void lockRowsOf(RecordSet& rs, Column<T> key, QStringList texts) {
    texts.sort();
    texts.removeDuplicates();
    std::vector<qint64> rowIds;
    for (const QString& text : texts) {
        const int found = rs.findText(key, text);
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

}  // namespace

void lockArticlesAndDealers(QStringList codes, QStringList dealers) {
    Store& s = store();
    if (!codes.isEmpty()) lockRowsOf(s.rs_zonghui(), zonghui::code, std::move(codes));
    if (!dealers.isEmpty()) lockRowsOf(s.rs_xss(), xss::dealer, std::move(dealers));
}

void retryingConflicts(const std::function<void()>& unitOfWork) {
    if (store().inTransaction()) {
        unitOfWork();
        return;
    }
    for (int attempt = 0;; ++attempt) {
        try {
            unitOfWork();
            return;
        } catch (const ServerError& e) {
            if (e.kind() != ServerError::Kind::Conflict) throw;
            if (attempt == kRetries)
                throw ServerError(ServerError::Kind::Conflict,
                                  QStringLiteral("其他电脑一直在同时修改同样的账目，已经重试了三次仍没有做成。"
                                                 "请稍等片刻再试一次。"));
        }
    }
}

}  // namespace tarvento
