#pragma once
// The query a record set is opened with. A record set always selects every column of its own table;
// a query adds at most a filter and an order. Run-time texts are bound parameters, never SQL text.

#include <QString>
#include <QVariantList>

namespace tarvento {

struct Query {
    QString where;        // SQL condition with ? placeholders, or empty
    QVariantList params;  // values for the placeholders
    QString orderBy;      // SQL order, or empty for table order; ties always fall back to table order
    bool operator==(const Query&) const = default;
};

}  // namespace tarvento
