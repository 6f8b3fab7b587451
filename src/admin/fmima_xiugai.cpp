/*
 * Registers the 修改密码 form, whose three typed fields go to changePassword when the user confirms.
 */
#include "admin/fmima_xiugai.h"

#include "admin/password_change.h"
#include "common/seams.h"
#include "shell/password_form.h"

namespace tarvento {

namespace {

class Fmima_xiugai : public PasswordForm {
public:
    explicit Fmima_xiugai(QWidget* opener)
        : PasswordForm(opener, QStringLiteral("Fmima_xiugai"), QStringLiteral("修改密码"),
                       QStringLiteral("新密码至少6位。登录、查看报表、进入后台和删除销售商都用这个密码。"),
                       {{"t_mima_jiu", QStringLiteral("原密码")},
                        {"t_mima_xin", QStringLiteral("新密码")},
                        {"t_mima_queren", QStringLiteral("再输入一次")}},
                       true) {}

protected:
    // changePassword returns an empty string on success. Otherwise its text is shown and the form
    // stays open so the user can try again; on success a message is shown and accept closes the
    // form.
    void confirm() override {
        const QString refused =
            changePassword(typed("t_mima_jiu"), typed("t_mima_xin"), typed("t_mima_queren"));
        if (!refused.isEmpty()) {
            prompts().message(refused, QString());
            return;
        }
        prompts().message(QStringLiteral("密码修改成功！"), QString());
        accept();
    }
};

}  // namespace

void registerPasswordChangeScreen() {
    registerDialog(QStringLiteral("Fmima_xiugai"), [](QWidget* opener) { return new Fmima_xiugai(opener); });
}

}  // namespace tarvento
