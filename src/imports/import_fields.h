#pragma once
// What an import can fill, per kind of list, and how a sheet's header names find those fields.

#include <QString>
#include <QStringList>
#include <vector>

namespace tarvento {

enum class ImportKind { Goods, Suppliers, Dealers };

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

// For each header, the field it fills or kNoField. A header that is a field's own name wins over
// one that is a synonym; each field takes the first column that names it.
std::vector<int> matchColumns(ImportKind kind, const QStringList& headers);

// The required fields that no column fills.
QStringList missingFields(ImportKind kind, const std::vector<int>& columnFields);

}  // namespace tarvento
