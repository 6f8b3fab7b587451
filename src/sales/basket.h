#pragma once
// The sales basket (篮子): ten fixed rows in lanzi.mdb, a line written into the next row as it is
// added. Logic over the shared record sets; the sales screen shows the results.

#include <QString>
#include <QStringList>
#include <optional>

namespace tarvento {

// Module 自定义函数: writes the free-row marker 3351888 into every column of every basket row.
// Callers that write more wrap it in their own Transaction.
void lanzi_qingkong();

// The boxes of the sales screen when "加入销货篮" is pressed, untrimmed.
struct BasketEntry {
    QString code;      // Tmaichu_bianhao
    QString price;     // Tmaichu_danjia
    QString quantity;  // Tmaichu_shuliang
    QString dealer;    // t_chuku_danwei
    bool paid = true;  // t_chuku_ok ("货款已收") chosen, else t_chuku_ng
};

// The stock line shown in lv_maichu_xinxi1 for the code box: code and name of that article, or an
// empty code when no article is shown.
struct ShownArticle {
    QString code;
    QString name;
};

// The add-line steps: checks the entry ("数据未写完整！"), the shown article ("库存中无货品！") and the
// basket's room ("购物篮子中不能超过10项目！"), then writes the line into basket row lanzi_weizhi in
// one Transaction and advances lanzi_weizhi. Returns the row for the basket list (code, name, price,
// quantity, dealer) when the line was added; nullopt when it was refused or the store failed (the
// user has been told either way, and nothing was written).
std::optional<QStringList> addBasketLine(const BasketEntry& entry, const ShownArticle& shown,
                                         int& lanzi_weizhi);

// Whether a basket row (its 编码 text) holds no line.
bool isFreeBasketCode(const QString& code);

}  // namespace tarvento
