#include "common/pinyin.h"

#include <QHash>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/pinyin_readings.h"

namespace tarvento {

namespace {

using Letters = std::uint64_t;  // one bit for each of a-z and 0-9

Letters letterBit(char c) {
    return Letters{1} << (c >= 'a' ? c - 'a' : 26 + (c - '0'));
}

Letters lettersOf(std::string_view s) {
    Letters bits = 0;
    for (char c : s) bits |= letterBit(c);
    return bits;
}

bool isTypedChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// A text broken into what its keys are made of: per character either a reading set of pinyin
// syllables, or the one character it stands for in the keys.
struct Broken {
    // A value below kSetBase is a character of the keys: a lower-case letter or digit, or 0 for any
    // other sign (no typed text holds one, so it only ever ends a match). From kSetBase on, the
    // reading set (value - kSetBase).
    std::vector<int> units;
    Letters letters = 0;  // every letter and digit in any of the text's keys
};
constexpr int kSetBase = 128;

Broken breakUp(const QString& text) {
    Broken b;
    b.units.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
            ++i;
        }
        if (c < 0x80) {
            char ascii = static_cast<char>(c);
            if (ascii >= 'A' && ascii <= 'Z') ascii = static_cast<char>(ascii - 'A' + 'a');
            if (!isTypedChar(static_cast<char16_t>(ascii))) ascii = 0;
            if (ascii) b.letters |= letterBit(ascii);
            b.units.push_back(ascii);
            continue;
        }
        const int set = pinyin::readingSetOf(c);
        if (set < 0) {
            b.units.push_back(0);
            continue;
        }
        for (std::string_view syllable : pinyin::readingSet(set).syllables) b.letters |= lettersOf(syllable);
        b.units.push_back(kSetBase + set);
    }
    return b;
}

// The broken-up texts seen so far. Names repeat across a book (200 000 receipts hold some 50 000
// names), so each is broken up once; the store is emptied if it ever grows past a bound.
const Broken& brokenUp(const QString& text) {
    static QHash<QString, Broken> seen;
    auto it = seen.constFind(text);
    if (it != seen.cend()) return *it;
    if (seen.size() >= 1'000'000) seen.clear();
    return *seen.insert(text, breakUp(text));
}

// Positions of the typed text reached so far, without repeats.
class Reached {
public:
    explicit Reached(size_t length) : marks_(length + 1, 0) {}
    void add(size_t p) {
        if (marks_[p] != round_) {
            marks_[p] = round_;
            next_.push_back(p);
        }
    }
    // Ends a character: the positions added become the ones to go on from.
    void turn() {
        now_.swap(next_);
        next_.clear();
        if (++round_ == 0) {
            std::fill(marks_.begin(), marks_.end(), 0);
            round_ = 1;
        }
    }
    const std::vector<size_t>& now() const { return now_; }

private:
    std::vector<unsigned> marks_;
    unsigned round_ = 1;
    std::vector<size_t> now_, next_;
};

// Whether `typed` lies in the initials key (initials true) or the full key of the text under some
// choice of readings. A walk over the characters keeps every position of the typed text that the
// key read so far can have reached; a match may start at any character and, in the full key, inside
// a syllable.
bool keyContains(const Broken& b, std::string_view typed, bool initials) {
    const size_t n = typed.size();
    Reached reached(n);
    // One piece of the key (a syllable, an initial or a plain character) at the current character.
    auto step = [&](std::string_view piece) {
        auto from = [&](size_t p) {  // the piece read from position p of the typed text
            const std::string_view rest = typed.substr(p);
            if (piece.size() >= rest.size()) return piece.substr(0, rest.size()) == rest;
            if (typed.substr(p, piece.size()) == piece) reached.add(p + piece.size());
            return false;
        };
        if (from(0)) return true;
        for (size_t p : reached.now())
            if (from(p)) return true;
        for (size_t start = 1; !initials && start < piece.size(); ++start) {  // from inside a syllable
            const std::string_view tail = piece.substr(start);
            if (tail.size() >= n) {
                if (tail.substr(0, n) == typed) return true;
            } else if (typed.substr(0, tail.size()) == tail) {
                reached.add(tail.size());
            }
        }
        return false;
    };
    for (int unit : b.units) {
        if (unit < kSetBase) {
            if (unit != 0) {
                const char c = static_cast<char>(unit);
                if (step(std::string_view(&c, 1))) return true;
            }
        } else {
            const pinyin::ReadingSet& set = pinyin::readingSet(unit - kSetBase);
            if (initials) {
                for (size_t i = 0; i < set.initials.size(); ++i)
                    if (step(set.initials.substr(i, 1))) return true;
            } else {
                for (std::string_view syllable : set.syllables)
                    if (step(syllable)) return true;
            }
        }
        reached.turn();
    }
    return false;
}

bool keysContain(const QString& text, std::string_view typed) {
    if (typed.empty()) return false;
    const Broken& b = brokenUp(text);
    if ((lettersOf(typed) & ~b.letters) != 0) return false;  // a letter no key of the text holds
    return keyContains(b, typed, true) || keyContains(b, typed, false);
}

}  // namespace

bool isPinyinTyping(const QString& trimmedSearch) {
    if (trimmedSearch.isEmpty()) return false;
    for (QChar c : trimmedSearch)
        if (!isTypedChar(c.unicode())) return false;
    return true;
}

bool pinyinKeysContain(const QString& text, const QString& typed) {
    return isPinyinTyping(typed) && keysContain(text, typed.toStdString());
}

NameSearch::NameSearch(const QString& trimmedSearch, Qt::CaseSensitivity caseRule, Widening widening)
    : search_(trimmedSearch),
      caseRule_(caseRule),
      pinyin_(widening == AlsoPinyin && isPinyinTyping(trimmedSearch)) {
    if (pinyin_) typed_ = trimmedSearch.toStdString();
}

bool NameSearch::matches(const QString& text) const {
    return text.contains(search_, caseRule_) || (pinyin_ && keysContain(text, typed_));
}

}  // namespace tarvento
