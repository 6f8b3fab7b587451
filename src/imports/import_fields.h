#pragma once
// What an import can fill, per kind of list, and how a sheet's header names find those fields.

#include <QString>
#include <QStringList>
#include <vector>

namespace tarvento {

enum class ImportKind { Goods, Suppliers, Dealers };

// "货品与期初库存", "供应商" or "销售商", as the import screen offers them.
QString importKindText(ImportKind kind);

// Fields of each kind, in the order importFields() lists them.
namespace goods {
enum Field { Code, Name, Quantity, Price, Supplier, Model, Date, Payment };
}
namespace suppliers {
enum Field { Code, Name, Address, Phone };
}
namespace dealers {
enum Field { Name, Details };
}

struct ImportField {
    QString name;          // as the preview's drop-downs show it
    QStringList synonyms;  // other header names that mean this field
    bool required = false;
};

const std::vector<ImportField>& importFields(ImportKind kind);

// A column that fills no field.
inline constexpr int kNoField = -1;

// The columns the import screen's list adds around a sheet's own columns. A sheet exported from that
// list carries them; they are never imported as data.
inline const QString kLineColumn = QStringLiteral("行号");
inline const QString kVerdictColumn = QStringLiteral("可否导入");
inline const QString kReasonColumn = QStringLiteral("原因");
bool isPreviewColumn(const QString& header);

// For each header, the field it fills or kNoField (always for the preview's own columns). A header that is a
// field's own name wins over one that is a synonym; each field takes the first column that names it.
std::vector<int> matchColumns(ImportKind kind, const QStringList& headers);

// The required fields that no column fills.
QStringList missingFields(ImportKind kind, const std::vector<int>& columnFields);

}  // namespace tarvento
