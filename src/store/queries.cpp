/*
 * Builds each fixed Query from two helpers: ordered makes a lone column order with no filter, and
 * where makes a condition with bound parameters. The ordered form, a double-quoted column and then
 * asc or desc, is the one RecordSet::sortInPlace recognizes, so those orders can be applied to the
 * rows already held.
 */
#include "store/queries.h"

namespace tarvento::queries {
namespace {

const QString kUnpaid = QStringLiteral("未付款");

Query ordered(const char* column, bool ascending) {
    // Example: ordered("销售量", false) gives the orderBy "销售量" desc.
    return Query{QString(),
                 {},
                 u'"' + QString::fromUtf8(column) + u'"' +
                     (ascending ? QStringLiteral(" asc") : QStringLiteral(" desc"))};
}

Query where(const char* condition, QVariantList params, const char* order = "") {
    return Query{QString::fromUtf8(condition), std::move(params), QString::fromUtf8(order)};
}

}  // namespace

Query zonghuiByCode() {
    return ordered("编码", true);
}
Query zonghuiByName() {
    return ordered("名称", true);
}
Query zonghuiBySoldDesc() {
    return ordered("销售量", false);
}
Query zonghuiByStockAsc() {
    return ordered("库存量", true);
}
Query zonghuiModelLike(const QString& keyword) {
    // The keyword is wrapped in % on both sides, so abc binds as %abc%.
    return where("\"车型\" like ?", {QStringLiteral("%") + keyword + QStringLiteral("%")});
}
Query zonghuiModelLikeOrPinyin(const QString& keyword) {
    // There are two placeholders, bound in this order: the like pattern, then the bare keyword for
    // pinyin_contains.
    return where("(\"车型\" like ? or pinyin_contains(\"车型\", ?))",
                 {QStringLiteral("%") + keyword + QStringLiteral("%"), keyword});
}
Query zonghuiCodeIs(const QString& code) {
    return where("\"编码\" = ?", {code});
}

Query danweiByUnit() {
    return ordered("单位", true);
}

Query rukuUnpaid() {
    return where("\"货款\" = ?", {kUnpaid});
}
Query chukuUnpaid() {
    return where("\"货款\" = ?", {kUnpaid});
}
Query chukuUnpaidOfDealerByPriceDesc(const QString& dealer) {
    // This query has a filter, so sortInPlace declines it and the set is loaded from the store.
    return where("\"货款\" = ? and \"销售商\" = ?", {kUnpaid, dealer}, "\"销售价\" desc");
}
Query chukuBySaleDate() {
    return ordered("销售日期", true);
}

Query xssByUnpaidDesc() {
    return ordered("货款未付金额", false);
}
Query xssBySoldDesc() {
    return ordered("销售数量", false);
}
Query xssByProfitDesc() {
    return ordered("销售利润", false);
}
Query xssNameIs(const QString& name) {
    return where("\"销售商\" = ?", {name});
}

Query yunfeiFrom(const QString& date) {
    return where("\"日期\" >= ?", {date});
}

}  // namespace tarvento::queries
