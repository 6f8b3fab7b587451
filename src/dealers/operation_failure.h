#pragma once
// How an operation that writes tells the user it could not be saved. Its writes have been rolled
// back by then, so the message says that nothing of it was kept.

#include "store/store_error.h"

namespace tarvento {

void tellOperationFailed(const StoreError& error);

}  // namespace tarvento
