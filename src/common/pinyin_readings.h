#pragma once
// A Chinese character's Mandarin readings, without tones, from Unicode's Unihan database (see
// common/pinyin_readings_data.h for where they come from). A polyphone has several: 长 reads
// "chang" and "zhang".

#include <string_view>
#include <vector>

namespace tarvento::pinyin {

// The reading set of a character: an index for readingSet(), or -1 when the character has no
// Mandarin reading (Latin letters, digits, signs, kana...).
int readingSetOf(char32_t character);

// The toneless syllables of a reading set (as syllable numbers and as text), and their first
// letters without repeats.
struct ReadingSet {
    std::vector<int> syllableIds;
    std::vector<std::string_view> syllables;
    std::string_view initials;
};
const ReadingSet& readingSet(int index);
int readingSetCount();

// Every toneless syllable, by number: 0 .. syllableCount() - 1.
int syllableCount();
std::string_view syllable(int id);

}  // namespace tarvento::pinyin
