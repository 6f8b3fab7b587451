#pragma once
// The expense screen: enter today's expenses, list them, query a date range with its total, delete.

namespace tarvento {
void registerExpenseScreen();
}
