#pragma once
// The pinyin match as an SQL function of the store's handle, for the searches that re-open a record
// set with a filter: pinyin_contains(text, typed) is 1 when `typed`, pinyin typing, lies in one of
// the pinyin keys of `text` (common/pinyin.h), else 0; NULL text gives 0.

struct sqlite3;

namespace tarvento {

// Throws StoreError when SQLite refuses the function.
void registerPinyinFunction(sqlite3* db);

}  // namespace tarvento
