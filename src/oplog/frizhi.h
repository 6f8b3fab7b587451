#pragma once
// The operations-log screen Frizhi ("操作日志"), opened from the back office: the entries newest
// first, narrowed by a date range from the date panel and by a text filter.

namespace tarvento {
void registerOperationsLogScreen();
}
