/*
 * Turns the generated reading tables into per-set syllable lists and initials, and tells which
 * reading set a character has. Characters from U+3400 up to U+9FFF are found through a dense
 * array. All other characters are found by binary search over the ascending character table.
 * Everything is built once, on first use.
 */
#include "common/pinyin_readings.h"

#include <algorithm>
#include <string>

#include "common/pinyin_readings_data.h"

namespace tarvento::pinyin {

namespace {

// The common ideographs (U+3400 to U+9FFF) looked up by index, the rest by binary search.
constexpr char32_t kDenseFirst = 0x3400;
constexpr char32_t kDenseEnd = 0xA000;

struct Tables {
    std::vector<unsigned short> dense;  // reading set + 1 of each character of the dense range, 0 for none
    std::vector<ReadingSet> sets;
    std::vector<std::string> initials;

    // Each set's initials string is owned here and never resized after construction, so the
    // string_view in ReadingSet stays valid.
    Tables() : dense(kDenseEnd - kDenseFirst, 0), sets(data::kSetCount), initials(data::kSetCount) {
        for (int s = 0; s < data::kSetCount; ++s) {
            for (unsigned i = data::kSetStart[s]; i < data::kSetStart[s + 1]; ++i) {
                const std::string_view syllable = data::kSyllables[data::kSetSyllables[i]];
                sets[s].syllableIds.push_back(data::kSetSyllables[i]);
                sets[s].syllables.push_back(syllable);
                // Each first letter is kept once, in order of first appearance: syllables "chang"
                // then "zhang" give initials "cz".
                if (initials[s].find(syllable.front()) == std::string::npos) initials[s] += syllable.front();
            }
            sets[s].initials = initials[s];
        }
        for (int i = 0; i < data::kCharacterCount; ++i) {
            const char32_t c = data::kCharacters[i];
            // Only characters inside the dense range are stored here; characters outside it are
            // left to the binary search in readingSetOf.
            if (c >= kDenseFirst && c < kDenseEnd)
                dense[c - kDenseFirst] = static_cast<unsigned short>(data::kCharacterSet[i] + 1);
        }
    }
};

// Built at the first search, not at start-up.
const Tables& tables() {
    // A function-local static is initialized once, on the first call, even when several threads
    // call at the same time.
    static const Tables t;
    return t;
}

}  // namespace

int readingSetOf(char32_t character) {
    if (character < 0x2E80) return -1;  // below the CJK blocks
    if (character >= kDenseFirst && character < kDenseEnd)
        return int(tables().dense[character - kDenseFirst]) - 1;
    const char32_t* end = data::kCharacters + data::kCharacterCount;
    // This relies on kCharacters being ascending. A character not in the table gives -1, as a
    // dense entry of 0 does.
    const char32_t* it = std::lower_bound(data::kCharacters, end, character);
    return it != end && *it == character ? data::kCharacterSet[it - data::kCharacters] : -1;
}

// The index must lie in 0 .. readingSetCount() - 1; it is not checked.
const ReadingSet& readingSet(int index) {
    return tables().sets[static_cast<size_t>(index)];
}

int readingSetCount() {
    return data::kSetCount;
}

int syllableCount() {
    return data::kSyllableCount;
}

std::string_view syllable(int id) {
    return data::kSyllables[id];
}

}  // namespace tarvento::pinyin
