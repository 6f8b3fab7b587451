/*
 * Checks the present password and the two typed copies of the new one. It then writes a log entry
 * and the new hash inside one store transaction, and returns a message for the user for each way
 * this can fail.
 */
#include "admin/password_change.h"

#include "oplog/operation_entries.h"
#include "shell/password.h"
#include "store/store.h"

namespace tarvento {

QString changePassword(const QString& present, const QString& typed, const QString& again) {
    if (!passwordMatches(present)) return QStringLiteral("原密码错误！");
    const QString problem = newPasswordProblem(typed, again);
    if (!problem.isEmpty()) return problem;
    try {
        Transaction tx(store());
        // The entry is logged before the hash is written, so a log that throws here lands in the
        // outer catch before setPassword runs.
        logPasswordChanged(administratorName());
        QString error;
        if (!setPassword(typed, &error)) return QStringLiteral("密码修改失败（%1）").arg(error);
        try {
            tx.commit();
        } catch (const StoreError& e) {
            // The file holds the new hash by now: say so rather than call the change failed.
            return QStringLiteral("密码已修改，但操作日志没有记下这次修改（%1）").arg(e.text());
        }
    } catch (const StoreError& e) {
        return QStringLiteral("密码修改失败，操作日志无法写入（%1）").arg(e.text());
    }
    return QString();
}

}  // namespace tarvento
