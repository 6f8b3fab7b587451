#pragma once
#include <QString>
#include <QWidget>

namespace tarvento {

// What main() does once the QApplication exists: the login screen's load with the store opened from
// programFolder/data. Returns the shown Flogin, or nullptr when the start-up failed (its message
// shown, exitProgram called). May be called again in the same process: it first drops every window
// and the store of the previous start.
QWidget* startProgram(const QString& programFolder);

// The program's normal end: a running automatic backup is given up cleanly (its half-made copy
// removed) and the folder's lock file removed, then exitProgram(code). No transaction is open between
// two events, so the books need no closing of their own.
void endProgram(int code);

}  // namespace tarvento
