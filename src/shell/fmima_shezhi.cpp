/*
 * Asks for the first administrator password on a modal PasswordForm with a new field and a repeat
 * field. confirm keeps the screen open on any problem newPasswordProblem reports, and keeps the
 * password and accepts only when the check passes.
 */
#include "shell/fmima_shezhi.h"

#include "common/seams.h"
#include "shell/password.h"
#include "shell/password_form.h"

namespace tarvento {

namespace {

class Fmima_shezhi : public PasswordForm {
public:
    Fmima_shezhi()
        : PasswordForm(
              nullptr, QStringLiteral("Fmima_shezhi"), QStringLiteral("设置管理员密码"),
              QStringLiteral("请为管理员设置密码（至少6位）。登录、查看报表、进入后台和删除"
                             "销售商都要用这个密码，请记好。"),
              {{"t_mima_xin", QStringLiteral("新密码")}, {"t_mima_queren", QStringLiteral("再输入一次")}},
              false) {}

    QString chosen;

protected:
    void confirm() override {
        const QString problem = newPasswordProblem(typed("t_mima_xin"), typed("t_mima_queren"));
        if (!problem.isEmpty()) {
            prompts().message(problem, QString());
            return;
        }
        chosen = typed("t_mima_xin");
        accept();
    }
};

}  // namespace

QString askOwnerPassword() {
    Fmima_shezhi screen;
    centreOver(&screen, nullptr);
    // Application-modal, so while exec runs no other window takes input until the screen is
    // confirmed or closed.
    screen.setWindowModality(Qt::ApplicationModal);
    if (screen.exec() != QDialog::Accepted) return QString();
    return screen.chosen;
}

}  // namespace tarvento
