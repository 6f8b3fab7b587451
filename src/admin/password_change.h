#pragma once
// 修改密码 in the back office: the shared password changed by whoever knows the present one. Logic
// (no widgets).

#include <QString>

namespace tarvento {

// Checks the present password ("原密码错误！" when it does not match) and the new one typed twice
// (newPasswordProblem), then writes the new password's hash and logs the change ("修改密码", never
// the password) in one unit of work: a log that cannot take the entry leaves the password as it
// was. Returns "" when the password was changed, else the message to show; a refusal changes nothing.
QString changePassword(const QString& present, const QString& typed, const QString& again);

}  // namespace tarvento
