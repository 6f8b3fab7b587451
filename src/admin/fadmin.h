#pragma once
// The back-office screen: raw views of the three goods books, clear-all and the way to backups.

namespace tarvento {
void registerBackOfficeScreen();
}
