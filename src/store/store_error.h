#pragma once
#include <QString>
#include <stdexcept>

namespace tarvento {

// A failure of the data files (missing, corrupt, read-only, full disk, ...). Operations that write
// catch it at their edge, roll back and tell the user.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& what) : std::runtime_error(what.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

}  // namespace tarvento
