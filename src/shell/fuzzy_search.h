#pragma once
// What the fuzzy goods search Fmohuchaxun reads: articles of the stock summary by a keyword in their
// applicability (车型). Logic (no widgets); rows are the texts of lv_chaxun's six columns.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tarvento {

using FuzzyRows = std::vector<QStringList>;  // position, 编码, 名称, 库存量, 库存均价, 车型

// The search on every change of the keyword box. An empty keyword (after trimming) gives nullopt
// and leaves rs_zonghui as it was. Otherwise rs_zonghui is re-opened on the articles whose 车型
// contains the keyword (Latin letters without regard to case; "%" and "_" act as wildcards), or,
// for a keyword typed as pinyin ("jd", "jieda"), whose 车型 has it in its pinyin keys
// (common/pinyin.h), in table order; their rows are returned, or the one row "", "无记录" x5 when
// none matches.
std::optional<FuzzyRows> mohuchaxun(const QString& keyword);

// "显示所有记录": rs_zonghui back on the whole table in table order, one row per article.
FuzzyRows mohuchaxun_all();

// Taking the article at a position of rs_zonghui: moves there and returns its 编码 and 名称;
// nullopt when the stock summary is empty or the position is not a row.
struct TakenArticle {
    QString code;
    QString name;
};
std::optional<TakenArticle> lv_chaxun_dianji(int position);

// "你选择的货品编码：" + code + "----" + "名称：" + name
QString takenArticleText(const TakenArticle& article);

// On closing the search: the stock summary back in table order with all its rows.
void restoreStockSummary();

}  // namespace tarvento
