#pragma once
// The import screen (导入数据), opened from the back office.

namespace tarvento {
void registerImportScreen();
}
