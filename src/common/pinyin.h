#pragma once
// Finding names by pinyin. A counter clerk types "scp" or "shache" for 刹车片 rather than the
// characters, so the name and fitment searches also match a text's pinyin keys:
//   - the initials key: the first letter of each character's reading ("scp" for 刹车片);
//   - the full key: the toneless syllables ("shachepian");
// Latin letters and digits stand for themselves, lower-cased, and other signs stay as they are
// (机油0W-20: "jy0w-20" and "jiyou0w-20"). A polyphone gives a key under each of its readings
// (长城: "cc" and "zc"). The readings come from Unicode's Unihan database (common/pinyin_readings.h).

#include <QString>
#include <memory>
#include <string_view>

namespace tarvento {

// True when the trimmed search text is typed the way pinyin is typed: only lower-case Latin letters
// and digits. Only such a text also matches by pinyin; anything else is searched as it stands.
bool isPinyinTyping(const QString& trimmedSearch);

// Whether `typed`, pinyin typing, lies anywhere in one of the pinyin keys of `text`; false when
// `typed` is not pinyin typing. The typed text made ready for one text is kept for the next while
// it stays the same (a search asks about every row in turn).
bool pinyinKeysContain(const QString& text, const QString& typed);
// The same over UTF-8 texts, as SQLite hands them to a function.
bool pinyinKeysContainUtf8(std::string_view text, std::string_view typed);

// The match of a name or fitment search box: the box's own contains-match (with its rule on case),
// widened by the pinyin keys when the search is pinyin typing.
class NameSearch {
public:
    enum Widening { AlsoPinyin, Exactly };  // Exactly: the contains-match alone, for code boxes
    explicit NameSearch(const QString& trimmedSearch, Qt::CaseSensitivity caseRule = Qt::CaseSensitive,
                        Widening widening = AlsoPinyin);
    bool matches(const QString& text) const;

private:
    QString search_;
    Qt::CaseSensitivity caseRule_;
    std::shared_ptr<const class PinyinQuery> pinyin_;  // null when the search is not pinyin typing
};

}  // namespace tarvento
