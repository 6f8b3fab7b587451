/*
 * Describes, for each import kind, the fields a sheet can fill, and maps a sheet's header row onto
 * them. importFields holds one static table per kind, in the order of the goods, suppliers and
 * dealers enums. matchColumns walks that table twice, exact names first and synonyms second. It
 * uses the same normalised comparison as isPreviewColumn. missingFields then checks the resulting
 * column map for required fields that no column fills.
 */
#include "imports/import_fields.h"

#include <algorithm>

namespace tarvento {

namespace {

// Header names are compared without blanks and, for Latin letters, without case.
QString normalised(const QString& header) {
    QString s;
    for (QChar c : header)
        if (!c.isSpace()) s += c.toLower();
    return s;
}

}  // namespace

// Dealers breaks out of the switch so that the final return serves it and every path returns a
// text.
QString importKindText(ImportKind kind) {
    switch (kind) {
        case ImportKind::Goods:
            return QStringLiteral("货品与期初库存");
        case ImportKind::Suppliers:
            return QStringLiteral("供应商");
        case ImportKind::Dealers:
            break;
    }
    return QStringLiteral("销售商");
}

// The preview columns are compared normalised too, so a header written "行 号" is still recognised
// and kept out of the data.
bool isPreviewColumn(const QString& header) {
    const QString h = normalised(header);
    return h == kLineColumn || h == kVerdictColumn || h == kReasonColumn;
}

// Each table is built once on the first call, and the returned reference stays valid from then on.
// The row checks index values by the goods, suppliers and dealers enum numbers, so each table's
// order must match its enum.
const std::vector<ImportField>& importFields(ImportKind kind) {
    static const std::vector<ImportField> goodsFields = {
        {QStringLiteral("编码"),
         {QStringLiteral("编号"), QStringLiteral("货号"), QStringLiteral("代码")},
         true},
        {QStringLiteral("名称"), {QStringLiteral("品名"), QStringLiteral("货品名称")}, true},
        {QStringLiteral("数量"),
         {QStringLiteral("库存"), QStringLiteral("库存量"), QStringLiteral("期初数量")},
         true},
        {QStringLiteral("进货价"),
         {QStringLiteral("单价"), QStringLiteral("成本"), QStringLiteral("成本价")},
         true},
        {QStringLiteral("单位"), {QStringLiteral("供应商")}, false},
        {QStringLiteral("车型"), {QStringLiteral("适用范围"), QStringLiteral("适用车型")}, false},
        {QStringLiteral("进货日期"), {QStringLiteral("日期")}, false},
        {QStringLiteral("货款"), {QStringLiteral("付款")}, false},
    };
    static const std::vector<ImportField> supplierFields = {
        {QStringLiteral("编号"), {QStringLiteral("编码")}, false},
        {QStringLiteral("名称"), {QStringLiteral("单位")}, true},
        {QStringLiteral("地址"), {}, false},
        {QStringLiteral("电话"), {QStringLiteral("联系电话")}, false},
    };
    static const std::vector<ImportField> dealerFields = {
        {QStringLiteral("销售商"), {QStringLiteral("名称"), QStringLiteral("客户")}, true},
        {QStringLiteral("销售商基本资料"), {QStringLiteral("备注"), QStringLiteral("资料")}, false},
    };
    switch (kind) {
        case ImportKind::Goods:
            return goodsFields;
        case ImportKind::Suppliers:
            return supplierFields;
        case ImportKind::Dealers:
            break;
    }
    return dealerFields;
}

// Example for goods with headers "编号" and "编码": the exact-name pass gives column 1 to Code. In the
// synonym pass Code is already taken, so column 0 stays kNoField even though "编号" is a Code
// synonym.
std::vector<int> matchColumns(ImportKind kind, const QStringList& headers) {
    const std::vector<ImportField>& fields = importFields(kind);
    std::vector<int> columnFields(size_t(headers.size()), kNoField);
    std::vector<bool> taken(fields.size(), false);
    // The names lambda lets one loop serve both passes. A column already given to a field is never
    // reassigned, a taken field is never matched again, and break stops a field at its first
    // matching column.
    auto assign = [&](auto names) {
        for (size_t f = 0; f < fields.size(); ++f) {
            if (taken[f]) continue;
            const QStringList wanted = names(fields[f]);
            for (qsizetype c = 0; c < headers.size(); ++c) {
                // Preview columns are skipped, so they are always left as kNoField.
                if (columnFields[size_t(c)] != kNoField || isPreviewColumn(headers[c])) continue;
                const QString header = normalised(headers[c]);
                if (std::any_of(wanted.begin(), wanted.end(),
                                [&](const QString& w) { return normalised(w) == header; })) {
                    columnFields[size_t(c)] = int(f);
                    taken[f] = true;
                    break;
                }
            }
        }
    };
    assign([](const ImportField& f) { return QStringList{f.name}; });
    assign([](const ImportField& f) { return f.synonyms; });
    return columnFields;
}

// A field counts as filled if any column carries its index. Optional fields are never reported, so
// an empty list means every required field has a column.
QStringList missingFields(ImportKind kind, const std::vector<int>& columnFields) {
    QStringList missing;
    const std::vector<ImportField>& fields = importFields(kind);
    for (size_t f = 0; f < fields.size(); ++f)
        if (fields[f].required &&
            std::find(columnFields.begin(), columnFields.end(), int(f)) == columnFields.end())
            missing << fields[f].name;
    return missing;
}

}  // namespace tarvento
