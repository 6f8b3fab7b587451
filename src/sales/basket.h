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

// Why a line was not added.
enum class LineRefusal {
    None,               // added
    Incomplete,         // "数据未写完整！"
    NoArticle,          // "库存中无货品！"
    BasketFull,         // "购物篮子中不能超过10项目！"
    ShortOfStock,       // the stock left for the article does not cover the quantity
    NewDealerDeclined,  // "销售商“X”尚未登记，作为新销售商添加吗？" answered No
    StoreFailed,        // the store failed; its error was told
};

struct BasketAdd {
    QStringList row;  // the basket list's row (code, name, price, quantity, dealer) when added
    LineRefusal refused = LineRefusal::None;
    bool added() const { return refused == LineRefusal::None; }
    explicit operator bool() const { return added(); }
};

// The add-line steps: checks the entry ("数据未写完整！"), the shown article ("库存中无货品！"), the
// basket's room ("购物篮子中不能超过10项目！"), the stock left for the article (its 库存量 less what
// the basket's lines already take; lineStockRefusal's text) and, for a dealer that is neither in the
// dealer table nor on an earlier line, asks whether to take the new dealer. Then writes the line into
// basket row lanzi_weizhi in one Transaction and advances lanzi_weizhi. The user has been told of every
// refusal; nothing is written unless the line was added.
BasketAdd addBasketLine(const BasketEntry& entry, const ShownArticle& shown, int& lanzi_weizhi);

// Takes the line at basket position (1-based, below lanzi_weizhi) out of the basket: the lines
// below move up one row, the row they leave becomes free, lanzi_weizhi goes back by one, all in one
// Transaction. False when the store failed (told; nothing changed).
bool removeBasketLine(int position, int& lanzi_weizhi);

// "合计：N件  M元" over the used basket rows: the quantities, and quantity x price of each line
// rounded to the cent, summed in whole cents.
QString basketTotalText();

// Whether a basket row (its 编码 text) holds no line.
bool isFreeBasketCode(const QString& code);

}  // namespace tarvento
