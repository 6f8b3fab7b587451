/*
 * Registers pinyin_contains with an SQLite handle so that a record set's filter can match pinyin
 * typing; the callback reads both arguments as UTF-8 and passes them to pinyinKeysContainUtf8.
 */
#include "store/pinyin_sql.h"

#include <sqlite3.h>

#include "common/pinyin.h"
#include "store/store_error.h"

namespace tarvento {

namespace {

std::string_view utf8Of(sqlite3_value* value) {
    // sqlite3_value_text converts the value to UTF-8 and may give null; sqlite3_value_bytes,
    // called after it, gives that UTF-8's length.
    const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return chars ? std::string_view(chars, static_cast<size_t>(sqlite3_value_bytes(value)))
                 : std::string_view();
}

void pinyinContains(sqlite3_context* context, int, sqlite3_value** args) {
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    sqlite3_result_int(context, pinyinKeysContainUtf8(utf8Of(args[0]), utf8Of(args[1])) ? 1 : 0);
}

}  // namespace

void registerPinyinFunction(sqlite3* db) {
    const int rc = sqlite3_create_function_v2(db, "pinyin_contains", 2,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                              pinyinContains, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw StoreError(QStringLiteral("pinyin_contains: ") + QString::fromUtf8(sqlite3_errstr(rc)));
}

}  // namespace tarvento
