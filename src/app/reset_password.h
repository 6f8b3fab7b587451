#pragma once
// tarvento --folder DIR --reset-password: a forgotten password set anew by whoever holds the
// computer. It asks nothing of the old password; it asks for the new one twice on the terminal
// without echo (or reads two lines from a pipe), and is refused while a copy of the program runs on
// the folder, since that copy would go on with the old password.

#include <QString>

namespace tarvento {

// Returns the exit code: 0 when the new password's hash was written, 1 when it was refused or failed
// (told on standard error in Chinese; the password then stays as it was).
int resetPassword(const QString& programFolder);

}  // namespace tarvento
