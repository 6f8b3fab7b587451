#pragma once
// The shop settings screen Fshezhi "店铺设置", opened from the back office: one row per setting of
// shopSettingRows(), "保存" and "返回".

namespace tarvento {

// Registers the screen with the frame's dialogs.
void registerShopSettingsScreen();

}  // namespace tarvento
