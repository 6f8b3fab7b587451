#pragma once
// The look shared by the password screens: a line that tells what to do, masked boxes one under the
// other with their captions, and 确定 (with 取消 where the screen can be left without a change). Each
// screen says what 确定 does.

#include <QString>
#include <vector>

#include "shell/frame.h"

class QLineEdit;

namespace tarvento {

struct PasswordRow {
    const char* boxName;  // "t_mima_xin"
    QString caption;      // "新密码"
};

class PasswordForm : public DialogFrame {
    Q_OBJECT
public:
    PasswordForm(QWidget* opener, const QString& formName, const QString& caption, const QString& intro,
                 const std::vector<PasswordRow>& rows, bool withCancel);

    // What is typed in a box, exactly (nothing trimmed).
    QString typed(const char* boxName) const;

protected:
    // 确定 pressed (also Enter in a box).
    virtual void confirm() = 0;
};

}  // namespace tarvento
