#pragma once
// The backup screen: today's backup, the list of backups, restore and delete of the selected one.

namespace tarvento {
void registerBackupScreen();
}
