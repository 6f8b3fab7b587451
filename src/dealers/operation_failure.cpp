/*
 * Shows a StoreError's text with a message saying that the whole operation was undone.
 */
#include "dealers/operation_failure.h"

#include "common/seams.h"

namespace tarvento {

void tellOperationFailed(const StoreError& error) {
    prompts().message(QStringLiteral("数据没有保存成功，本次操作已全部撤销：") + error.text(),
                      QStringLiteral("出错提示"));
}

}  // namespace tarvento
