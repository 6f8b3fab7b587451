#include "common/pinyin.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/pinyin_readings.h"

namespace tarvento {

namespace {

using Positions = std::uint64_t;   // a set of positions 0..63 of the typed text
constexpr size_t kLongTyped = 64;  // from this length on the general walk is used

int letterIndex(char c) {
    return c >= 'a' ? c - 'a' : 26 + (c - '0');
}

bool isTypedChar(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9');
}

// What a character of a text stands for in its keys: a reading set of pinyin syllables (>= 0), a
// lower-case letter or digit (kLetter + its index), or nothing a typed text can hold (kOther: it
// only ever ends a match).
constexpr int kOther = -1;
constexpr int kLetter = -100;
int keyUnit(char32_t c) {
    if (c < 0x80) {
        if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
        return isTypedChar(c) ? kLetter + letterIndex(static_cast<char>(c)) : kOther;
    }
    const int set = pinyin::readingSetOf(c);
    return set >= 0 ? set : kOther;
}

// Calls visit(code point) for each character of a text until it answers true.
template <class Visit>
bool eachCodePoint(const QString& text, Visit&& visit) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
            ++i;
        }
        if (visit(c)) return true;
    }
    return false;
}

template <class Visit>
bool eachCodePoint(std::string_view utf8, Visit&& visit) {
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        char32_t c = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        bool valid = extra >= 0 && i + size_t(extra) < utf8.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + size_t(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (visit(valid ? c : char32_t(0xFFFD))) return true;
        i += valid ? size_t(extra) + 1 : 1;
    }
    return false;
}

// Positions of the typed text reached so far, without repeats (the general walk).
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
        ++round_;
    }
    const std::vector<size_t>& now() const { return now_; }

private:
    std::vector<size_t> marks_;
    size_t round_ = 1;
    std::vector<size_t> now_, next_;
};

// The general walk, for a typed text of any length: whether it lies in the initials key (initials
// true) or the full key of the text's units under some choice of readings. It keeps every position
// of the typed text that the key read so far can have reached; a match may start at any character
// and, in the full key, inside a syllable.
bool keyContains(const std::vector<int>& units, std::string_view typed, bool initials) {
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
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int unit : units) {
        if (unit >= 0) {
            const pinyin::ReadingSet& set = pinyin::readingSet(unit);
            if (initials) {
                for (size_t i = 0; i < set.initials.size(); ++i)
                    if (step(set.initials.substr(i, 1))) return true;
            } else {
                for (std::string_view syllable : set.syllables)
                    if (step(syllable)) return true;
            }
        } else if (unit != kOther) {
            if (step(std::string_view(&kLetters[unit - kLetter], 1))) return true;
        }
        reached.turn();
    }
    return false;
}

}  // namespace

// A pinyin search made ready once for the many texts it meets. For each letter or digit and each
// reading set it knows beforehand where in the typed text that character's pieces of the keys can
// go on (cont), where they finish the typed text (ends), and, for syllables, which positions a match
// that starts inside one reaches (inside) or whether the typed text lies wholly inside one (within).
// Walking a text is then a table look-up and a few bit operations per character, for both keys at
// once. Nothing is kept per text: that walk costs less than looking a text up in a cache would
// (measured in bench/pinyin_bench.cpp).
class PinyinQuery {
public:
    explicit PinyinQuery(std::string_view typed) : typed_(typed) {
        if (typed_.size() >= kLongTyped) return;
        static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        for (int i = 0; i < 36; ++i) {
            const Piece p = piece(std::string_view(&kLetters[i], 1), false);
            letters_[static_cast<size_t>(i)] = {p.cont, p.ends};
        }
        std::vector<Piece> syllables;
        for (int id = 0; id < pinyin::syllableCount(); ++id)
            syllables.push_back(piece(pinyin::syllable(id), true));
        for (int s = 0;; ++s) {
            const pinyin::ReadingSet* set = s < pinyin::readingSetCount() ? &pinyin::readingSet(s) : nullptr;
            if (!set) break;
            SetStep step;
            for (char c : set->initials) {
                step.initialsCont |= letters_[static_cast<size_t>(letterIndex(c))].cont;
                step.initialsEnds |= letters_[static_cast<size_t>(letterIndex(c))].ends;
            }
            step.firstGoOn = static_cast<int>(goOns_.size());
            for (int id : set->syllableIds) {
                const Piece& p = syllables[static_cast<size_t>(id)];
                step.fullEnds |= p.ends;
                step.fullInside |= p.inside;
                step.fullWithin = step.fullWithin || p.within;
                if (p.cont) goOns_.push_back({p.cont, p.length});
            }
            step.endGoOn = static_cast<int>(goOns_.size());
            sets_.push_back(step);
        }
    }

    template <class Text>
    bool foundIn(const Text& text) const {
        if (typed_.size() >= kLongTyped) {
            std::vector<int> units;
            eachCodePoint(text, [&](char32_t c) {
                units.push_back(keyUnit(c));
                return false;
            });
            return keyContains(units, typed_, true) || keyContains(units, typed_, false);
        }
        Positions initials = 0, full = 0;  // where each key's match so far has reached
        return eachCodePoint(text, [&](char32_t c) {
            const Positions fromInitials = initials | 1, fromFull = full | 1;  // or a match starts here
            initials = full = 0;
            const int unit = keyUnit(c);
            if (unit >= 0) {
                const SetStep& s = sets_[static_cast<size_t>(unit)];
                if ((fromInitials & s.initialsEnds) || (fromFull & s.fullEnds) || s.fullWithin) return true;
                initials = (fromInitials & s.initialsCont) << 1;
                full = s.fullInside;
                for (int g = s.firstGoOn; g < s.endGoOn; ++g)
                    full |= (fromFull & goOns_[static_cast<size_t>(g)].cont)
                            << goOns_[static_cast<size_t>(g)].length;
            } else if (unit != kOther) {
                const LetterStep& l = letters_[static_cast<size_t>(unit - kLetter)];
                if ((fromInitials | fromFull) & l.ends) return true;
                initials = (fromInitials & l.cont) << 1;
                full = (fromFull & l.cont) << 1;
            }
            return false;
        });
    }

private:
    struct Piece {
        Positions cont = 0;    // positions p where the piece matches typed[p..] and the typed text goes on
        Positions ends = 0;    // positions p where the piece begins with the rest of the typed text
        Positions inside = 0;  // positions reached by a match that starts inside the piece
        bool within = false;   // the whole typed text lies inside the piece after its first letter
        int length = 0;
    };
    struct LetterStep {
        Positions cont = 0;
        Positions ends = 0;
    };
    struct GoOn {
        Positions cont;
        int length;
    };
    struct SetStep {
        Positions initialsCont = 0, initialsEnds = 0;
        Positions fullEnds = 0, fullInside = 0;
        bool fullWithin = false;
        int firstGoOn = 0, endGoOn = 0;  // the syllables that can go on: goOns_[firstGoOn, endGoOn)
    };

    Piece piece(std::string_view t, bool syllable) const {
        const std::string_view q = typed_;
        const size_t n = q.size();
        Piece p;
        p.length = static_cast<int>(t.size());
        for (size_t at = 0; at < n; ++at) {
            if (at + t.size() < n) {
                if (q.substr(at, t.size()) == t) p.cont |= Positions{1} << at;
            } else if (t.substr(0, n - at) == q.substr(at)) {
                p.ends |= Positions{1} << at;
            }
        }
        for (size_t start = 1; syllable && start < t.size(); ++start) {
            const std::string_view tail = t.substr(start);
            if (tail.size() >= n)
                p.within = p.within || tail.substr(0, n) == q;
            else if (q.substr(0, tail.size()) == tail)
                p.inside |= Positions{1} << tail.size();
        }
        return p;
    }

    std::string typed_;
    std::array<LetterStep, 36> letters_{};
    std::vector<SetStep> sets_;
    std::vector<GoOn> goOns_;
};

bool isPinyinTyping(const QString& trimmedSearch) {
    if (trimmedSearch.isEmpty()) return false;
    for (QChar c : trimmedSearch)
        if (!isTypedChar(c.unicode())) return false;
    return true;
}

namespace {

// The last typed text made ready: one search asks about every row in turn.
const PinyinQuery& readyFor(std::string_view typed) {
    static std::string lastTyped;
    static std::unique_ptr<const PinyinQuery> last;
    if (!last || typed != lastTyped) {
        last = std::make_unique<const PinyinQuery>(typed);
        lastTyped = typed;
    }
    return *last;
}

}  // namespace

bool pinyinKeysContain(const QString& text, const QString& typed) {
    return isPinyinTyping(typed) && readyFor(typed.toStdString()).foundIn(text);
}

bool pinyinKeysContainUtf8(std::string_view text, std::string_view typed) {
    if (typed.empty()) return false;
    for (char c : typed)
        if (!isTypedChar(static_cast<unsigned char>(c))) return false;
    return readyFor(typed).foundIn(text);
}

NameSearch::NameSearch(const QString& trimmedSearch, Qt::CaseSensitivity caseRule, Widening widening)
    : search_(trimmedSearch), caseRule_(caseRule) {
    if (widening == AlsoPinyin && isPinyinTyping(trimmedSearch))
        pinyin_ = std::make_shared<const PinyinQuery>(trimmedSearch.toStdString());
}

bool NameSearch::matches(const QString& text) const {
    return text.contains(search_, caseRule_) || (pinyin_ && pinyin_->foundIn(text));
}

}  // namespace tarvento
