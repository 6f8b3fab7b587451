/*
 * Builds the two store-failure texts by appending the store's reason to a fixed lead-in, and shows
 * each one with the shared title through whatever prompts() answers now.
 */
#include "common/store_failure.h"

#include "common/seams.h"
#include "store/store_error.h"

namespace tarvento {

QString storeFailureText(const QString& reason) {
    return QStringLiteral("数据保存失败，本次操作没有保存：") + reason;
}

void tellStoreFailure(const StoreError& error) {
    // Goes through prompts(), so a test's installed prompts receive the text and no dialog
    // appears.
    prompts().message(storeFailureText(error.text()), kStoreFailureTitle);
}

QString operationUndoneText(const QString& reason) {
    return QStringLiteral("数据没有保存成功，本次操作已全部撤销：") + reason;
}

void tellOperationUndone(const StoreError& error) {
    prompts().message(operationUndoneText(error.text()), kStoreFailureTitle);
}

}  // namespace tarvento
