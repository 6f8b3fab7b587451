#pragma once
#include <QString>
#include <QWidget>

namespace tarvento {

// What main() does once the QApplication exists: the login screen's load with the store opened from
// programFolder/data. Returns the shown Flogin, or nullptr when the start-up failed (its message
// shown, exitProgram called). May be called again in the same process: it first drops every window
// and the store of the previous start.
QWidget* startProgram(const QString& programFolder);

// The program's normal end: the folder's lock file removed, then exitProgram(code). No transaction is
// open between two events, so the books need no closing of their own. An automatic backup under way
// is given up without waiting for the check of its copy (which could take longer than a user waits
// for a closed program to go): its half-made copy is hidden and the next start removes it.
void endProgram(int code);

}  // namespace tarvento
