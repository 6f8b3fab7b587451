#pragma once
// The stock summary's codes and names in a hash, for callers that add many receipts in one go.
//
// The existence check walks rs_zonghui from its first row, and the first row whose code or name
// matches decides. Walking once per receipt costs rows x receipts; this index answers the same
// question in constant time: for each code and each name it keeps the position of the first row
// that holds it, in the record set's current order. It stays true while rows are only appended
// (noteAppended) and no code or name changes, which holds for a run of receipt adds; a caller checks
// mirrors() before trusting it and builds it again when something else re-opened the set.

#include <QHash>
#include <QString>

#include "store/query.h"

namespace tarvento {

class RecordSet;

class ArticleIndex {
public:
    explicit ArticleIndex(const RecordSet& zonghui);

    // kArticleNew, kArticleClash or kArticleKnown, as the walk of huopin_jiancha would give them
    // for the trimmed code and name.
    QString status(const QString& code, const QString& name) const;
    // The position of the first row holding the trimmed code, or 0.
    int firstRowOfCode(const QString& code) const { return firstByCode_.value(code.trimmed(), 0); }
    // The position of the row holding both the trimmed code and name, or 0.
    int knownRow(const QString& code, const QString& name) const;
    // A summary row with this code and name joined the end of the set at `position`.
    void noteAppended(const QString& code, const QString& name, int position);
    // Still describes the set: same query, same number of rows.
    bool mirrors(const RecordSet& zonghui) const;

private:
    QHash<QString, int> firstByCode_;
    QHash<QString, int> firstByName_;
    Query query_;
    int rows_ = 0;
};

}  // namespace tarvento
