#pragma once
// 设置管理员密码: the owner's own password, asked once when the program lays out fresh books.

#include <QString>

namespace tarvento {

// Shows the modal screen Fmima_shezhi until the owner confirms a password that newPasswordProblem
// accepts (each refusal told, nothing kept). Returns that password, or "" when the screen was closed.
QString askOwnerPassword();

}  // namespace tarvento
