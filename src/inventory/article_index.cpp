#include "inventory/article_index.h"

#include "inventory/ledger.h"
#include "store/recordset.h"

namespace tarvento {

namespace {
const QString kCode = QStringLiteral("编码");
const QString kName = QStringLiteral("名称");
}  // namespace

ArticleIndex::ArticleIndex(const RecordSet& zonghui)
    : query_(zonghui.lastQuery()), rows_(zonghui.recordCount()) {
    const int codeColumn = zonghui.columnIndex(kCode);
    const int nameColumn = zonghui.columnIndex(kName);
    firstByCode_.reserve(rows_);
    firstByName_.reserve(rows_);
    // From the last row to the first, so that the first row holding a code or name is what stays.
    for (int i = rows_ - 1; i >= 0; --i) {
        firstByCode_[zonghui.valueAt(i, codeColumn).toString()] = i + 1;
        firstByName_[zonghui.valueAt(i, nameColumn).toString()] = i + 1;
    }
}

QString ArticleIndex::status(const QString& code, const QString& name) const {
    const int byCode = firstByCode_.value(code.trimmed(), 0);
    const int byName = firstByName_.value(name.trimmed(), 0);
    if (byCode == 0 && byName == 0) return kArticleNew;
    // The earlier of the two rows decides; it holds both only when both are the same row.
    return byCode == byName ? kArticleKnown : kArticleClash;
}

int ArticleIndex::knownRow(const QString& code, const QString& name) const {
    const int byCode = firstByCode_.value(code.trimmed(), 0);
    return byCode != 0 && byCode == firstByName_.value(name.trimmed(), 0) ? byCode : 0;
}

void ArticleIndex::noteAppended(const QString& code, const QString& name, int position) {
    // A stored text may carry blanks the check trims away, so an earlier row can hold it already.
    if (!firstByCode_.contains(code)) firstByCode_.insert(code, position);
    if (!firstByName_.contains(name)) firstByName_.insert(name, position);
    rows_ = position;
}

bool ArticleIndex::mirrors(const RecordSet& zonghui) const {
    return zonghui.recordCount() == rows_ && zonghui.lastQuery() == query_;
}

}  // namespace tarvento
