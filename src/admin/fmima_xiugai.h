#pragma once
// 修改密码: the back office's screen that changes the shared password.

namespace tarvento {
void registerPasswordChangeScreen();
}
