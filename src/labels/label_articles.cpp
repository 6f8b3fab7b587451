#include "labels/label_articles.h"

#include <algorithm>

#include "store/schema.h"
#include "store/statement.h"
#include "store/store.h"

namespace tarvento {

std::vector<LabelArticle> labelArticles(const std::vector<ChosenRow>& rows) {
    std::vector<LabelArticle> articles;
    for (const ChosenRow& row : rows) {
        const QString code = row.code.trimmed();
        if (code.isEmpty()) continue;
        auto same = std::find_if(articles.begin(), articles.end(),
                                 [&](const LabelArticle& a) { return a.code == code; });
        if (same != articles.end()) {
            same->copies = std::min(kMaxCopies, same->copies + row.copies);
            continue;
        }
        articles.push_back({code, row.name, QString(), std::clamp(row.copies, 0, kMaxCopies)});
    }
    if (articles.empty()) return articles;
    Store& s = store();
    if (!s.connectionOpen(Table::Zonghui)) throw StoreError(QStringLiteral("库存数据文件没有打开"));
    const TableDef& def = tableDef(Table::Zonghui);
    Statement q(s.handle(), QStringLiteral("select 名称, 车型 from ") + quoted(def.schemaName) + u'.' +
                                quoted(def.tableName) +
                                QStringLiteral(" where 编码 = ?1 order by rowid limit 1"));
    for (LabelArticle& a : articles) {
        q.bind(1, a.code);
        if (q.step()) {
            a.name = q.column(0).toString();
            a.fitment = q.column(1).toString();
        }
        sqlite3_reset(q.raw());
    }
    return articles;
}

}  // namespace tarvento
