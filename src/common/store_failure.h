#pragma once
// How an operation tells the user that the store failed under it. Its writes have been rolled back
// by then, so the messages say that nothing of it was kept.

#include <QString>

namespace tarvento {

class StoreError;

inline const QString kStoreFailureTitle = QStringLiteral("出错提示");

// "数据保存失败，本次操作没有保存：" + reason (reason = StoreError::text()).
QString storeFailureText(const QString& reason);
void tellStoreFailure(const StoreError& error);

// The dealer and returns operations word it as the whole operation undone:
// "数据没有保存成功，本次操作已全部撤销：" + reason.
QString operationUndoneText(const QString& reason);
void tellOperationUndone(const StoreError& error);

}  // namespace tarvento
