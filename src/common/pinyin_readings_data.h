#pragma once
// The Mandarin readings of Unicode's Unihan database, as tables generated at build time by
// tools/pinyin_readings from Debian's unicode-data (/usr/share/unicode/Unihan_Readings.txt.bz2).
// Read them through common/pinyin_readings.h.

namespace tarvento::pinyin::data {

extern const char* const kSyllables[];  // toneless syllables, "a" to "zuo"
extern const int kSyllableCount;
extern const unsigned short
    kSetSyllables[];                    // the syllables of reading set s: [kSetStart[s], kSetStart[s + 1])
extern const unsigned int kSetStart[];  // kSetCount + 1 entries
extern const int kSetCount;
extern const char32_t kCharacters[];          // every character with a reading, ascending
extern const unsigned short kCharacterSet[];  // its reading set
extern const int kCharacterCount;

}  // namespace tarvento::pinyin::data
