#pragma once
// Every row of the nine data files, read through a connection of its own, so a test can prove an
// operation left the books exactly as they were.

#include <QString>
#include <QStringList>

namespace tarvento::testing {

// One text per row: "<table>|<rowid>|<type>:<value>|..." for all nine tables, in table order.
QStringList snapshotBooks(const QString& programFolder);

}  // namespace tarvento::testing
