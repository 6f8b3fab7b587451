/*
 * Merges the chosen rows into one article per trimmed code, summing copies, then fills each
 * article's name and fitment from the stock summary table with one query per code. Throws
 * StoreError when that table's connection is closed.
 */
#include "labels/label_articles.h"

#include <algorithm>

#include "store/schema.h"
#include "store/engine.h"
#include "store/store.h"

namespace tarvento {

std::vector<LabelArticle> labelArticles(const std::vector<ChosenRow>& rows) {
    std::vector<LabelArticle> articles;
    for (const ChosenRow& row : rows) {
        const QString code = row.code.trimmed();
        if (code.isEmpty()) continue;
        // A linear search keeps codes in the order they were first seen. A repeated code adds its
        // copies, capped at kMaxCopies: 600 and 600 give 999.
        auto same = std::find_if(articles.begin(), articles.end(),
                                 [&](const LabelArticle& a) { return a.code == code; });
        if (same != articles.end()) {
            same->copies = std::min(kMaxCopies, same->copies + row.copies);
            continue;
        }
        articles.push_back({code, row.name, QString(), std::clamp(row.copies, 0, kMaxCopies)});
    }
    // With no codes there is no query, so an empty choice never needs the store to be open.
    if (articles.empty()) return articles;
    Store& s = store();
    if (!s.connectionOpen(Table::Zonghui)) throw StoreError(QStringLiteral("库存数据文件没有打开"));
    const TableDef& def = tableDef(Table::Zonghui);
    const int name = rowColumnOf(def, QStringLiteral("名称")), fitment = rowColumnOf(def, QStringLiteral("车型"));
    for (LabelArticle& a : articles) {
        bool first = true;  // the article's first row in table order, as the stock list finds it
        // A code the summary no longer holds matches no row, so the article keeps the list's name
        // and an empty fitment.
        s.engine().selectRows(def, Query{QStringLiteral("\"编码\" = ?"), {a.code}, {}}, [&](const EngineRow& row) {
            if (!first) return;
            first = false;
            a.name = row.value(name).toString();
            a.fitment = row.value(fitment).toString();
        });
    }
    return articles;
}

}  // namespace tarvento
