/*
 * Tests for pinyin search. They check which typed texts count as pinyin typing and the reading
 * sets behind polyphonic characters. They match typed initials or full syllables against a name's
 * keys through both the QString and the UTF-8 entry points. They also cover NameSearch, which
 * keeps the plain contains-match and widens it with the pinyin match only for pinyin typing.
 */
#include "common/pinyin.h"

#include <gtest/gtest.h>

#include "common/pinyin_readings.h"

using namespace tarvento;

// Only a non-empty run of lower-case ASCII letters and digits counts as pinyin typing. Capitals,
// spaces, hyphens, underscores, percent signs, full-width letters and Chinese characters do not.
TEST(PinyinTyping, OnlyLowerCaseLatinLettersAndDigitsArePinyinTyping) {
    struct Case {
        const char* text;
        bool typing;
    } cases[] = {
        {"scp", true},   {"jy0w", true},  {"20", true},   {"", false},   {"Scp", false},    {"s cp", false},
        {"刹车", false}, {"sc片", false}, {"s-c", false}, {"s%", false}, {"ｓｃｐ", false}, {"s_", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isPinyinTyping(QString::fromUtf8(c.text)), c.typing) << c.text;
}

TEST(PinyinReadings, PolyphonesHaveEveryModernReading) {
    // readingSetOf gives a set index for one UTF-16 unit, negative when the character has none.
    // The syllables are collected in the order the set holds them, which is alphabetical in every
    // case below.
    auto readings = [](const char* character) {
        const QString c = QString::fromUtf8(character);
        const int set = pinyin::readingSetOf(c.at(0).unicode());
        std::vector<std::string> out;
        if (set >= 0)
            for (auto s : pinyin::readingSet(set).syllables) out.emplace_back(s);
        return out;
    };
    // ICU's Han-Latin gives one reading for each of these (zhǎng, zhòng, xíng, lè).
    using V = std::vector<std::string>;
    EXPECT_EQ(readings("长"), (V{"chang", "zhang"}));
    EXPECT_EQ(readings("重"), (V{"chong", "zhong"}));
    EXPECT_EQ(readings("行"), (V{"hang", "heng", "xing"}));
    EXPECT_EQ(readings("乐"), (V{"le", "yue"}));
    EXPECT_EQ(readings("滤"), (V{"lu", "lv"}));  // ü typed as v, or as u
    // A Latin letter and full-width punctuation have no reading set, so both give an empty list.
    EXPECT_EQ(readings("a"), V{});
    EXPECT_EQ(readings("，"), V{});
}

// A match is an unbroken run over consecutive characters, either of initials or of full syllables,
// and the run may start anywhere in the name. "hache" matches because a syllable run may begin
// with the tail of the first syllable. "spc" fails because the order is kept. A hyphen or a space
// stays in the key and breaks the run, so "jy0w20" and "jy0w" across a space both fail.
TEST(PinyinKeys, InitialsFullSyllablesAndLatinText) {
    struct Case {
        const char* text;
        const char* typed;
        bool found;
    } cases[] = {
        // initials, anywhere in the key
        {"刹车片", "scp", true},
        {"刹车片", "cp", true},
        {"前刹车片", "scp", true},
        {"机油滤清器", "jylq", true},
        {"捷达", "jd", true},
        {"刹车片", "spc", false},
        // full syllables, also from inside one
        {"刹车片", "shache", true},
        {"捷达", "jieda", true},
        {"刹车片", "chepian", true},
        {"刹车片", "hache", true},
        {"机油滤清器", "lvqing", true},
        {"机油滤清器", "luqing", true},
        {"捷达", "jiedaa", false},
        {"刹车片", "shacp", false},  // initials and syllables do not mix
        // Latin letters and digits stand for themselves, lower-cased; other signs stay
        {"机油0W-20", "jy0w", true},
        {"机油0W-20", "jiyou0w", true},
        {"机油0W-20", "20", true},
        {"机油0W-20", "jy0w20", false},
        {"机油 0W", "jy0w", false},
        // polyphones: every reading
        {"长城", "cc", true},
        {"长城", "zc", true},
        {"长城", "changcheng", true},
        {"长城", "zhangcheng", true},
        {"重型", "zx", true},
        {"重型", "cx", true},
        {"银行", "yh", true},
        {"行驶", "xs", true},
        {"乐", "yue", true},
        // no Chinese at all
        {"BOSCH", "bosch", true},
        {"Audi A6", "audi", true},
        {"Audi A6", "audia6", false},
        {"", "a", false},
        {"、。", "a", false},
        // characters outside the common block
        {"𠀋", "x", false},
    };
    // Both entry points must give the same answer for every case.
    for (const auto& c : cases) {
        EXPECT_EQ(pinyinKeysContain(QString::fromUtf8(c.text), QString::fromUtf8(c.typed)), c.found)
            << c.text << " / " << c.typed;
        EXPECT_EQ(pinyinKeysContainUtf8(c.text, c.typed), c.found) << "UTF-8: " << c.text << " / " << c.typed;
    }
    // A three-byte sequence cut after two bytes matches nothing. A stray 0xFF byte between two
    // whole characters does not end the text, so the first initial is still found, but no run can
    // cross it.
    EXPECT_FALSE(pinyinKeysContainUtf8("\xE5\x88", "a")) << "a cut-off character";
    EXPECT_TRUE(pinyinKeysContainUtf8("\xE5\x88\xB9\xFF\xE8\xBD\xA6", "s")) << "a stray byte ends no text";
    EXPECT_FALSE(pinyinKeysContainUtf8("\xE5\x88\xB9\xFF\xE8\xBD\xA6", "sc")) << "but breaks a match";
    EXPECT_FALSE(pinyinKeysContainUtf8("刹车", "SC"));
}

// The name is 30 copies of a three-character name plus two more characters, 92 in all. Initials
// repeated 30 times plus "zc" cover the whole name. 31 repetitions ask for more copies than exist.
// A run of full syllables may start inside the first syllable ("pian") and must end on a whole
// character's reading, which "shacx" does not.
TEST(PinyinKeys, LongTypedTextsAndLongNames) {
    const QString name = QStringLiteral("刹车片").repeated(30) + QStringLiteral("长城");
    const QString full = QStringLiteral("shachepian");
    EXPECT_TRUE(pinyinKeysContain(name, QStringLiteral("chepian") + full.repeated(6)));  // 67 letters
    EXPECT_TRUE(pinyinKeysContain(name, full.repeated(29) + QStringLiteral("zhangcheng")));
    EXPECT_FALSE(pinyinKeysContain(name, full.repeated(29) + QStringLiteral("zhangchengx")));
    EXPECT_TRUE(pinyinKeysContain(name, QStringLiteral("scp").repeated(30) + QStringLiteral("zc")));
    EXPECT_TRUE(pinyinKeysContain(name, QStringLiteral("scp").repeated(21) + QStringLiteral("sc")));
    EXPECT_FALSE(pinyinKeysContain(name, QStringLiteral("scp").repeated(31)));
    EXPECT_TRUE(
        pinyinKeysContain(name, QStringLiteral("pian") + full.repeated(5) + QStringLiteral("shache")));
    EXPECT_FALSE(
        pinyinKeysContain(name, QStringLiteral("pian") + full.repeated(5) + QStringLiteral("shacx")));
}

// An empty search matches anything. The plain match is case-sensitive unless Qt::CaseInsensitive
// is passed. The pinyin keys are tried only for pinyin typing, so "SCP" and "s cp" miss, while
// "abc" still matches as a plain substring.
TEST(NameSearch, PlainMatchStaysAndPinyinWidensOnlyPinyinTyping) {
    // The plain contains-match keeps its case rule.
    EXPECT_TRUE(NameSearch(QStringLiteral("刹车")).matches(QStringLiteral("前刹车片")));
    EXPECT_TRUE(NameSearch(QStringLiteral("BOS")).matches(QStringLiteral("BOSCH")));
    EXPECT_FALSE(NameSearch(QStringLiteral("Bos")).matches(QStringLiteral("BOSCH")));
    EXPECT_TRUE(NameSearch(QStringLiteral("Bos"), Qt::CaseInsensitive).matches(QStringLiteral("BOSCH")));
    EXPECT_TRUE(NameSearch(QString()).matches(QStringLiteral("任何")));
    // Pinyin typing also finds by the keys; anything else does not.
    EXPECT_TRUE(NameSearch(QStringLiteral("scp")).matches(QStringLiteral("前刹车片")));
    EXPECT_FALSE(NameSearch(QStringLiteral("SCP")).matches(QStringLiteral("前刹车片")));
    EXPECT_FALSE(NameSearch(QStringLiteral("s cp")).matches(QStringLiteral("前刹车片")));
    EXPECT_TRUE(NameSearch(QStringLiteral("abc")).matches(QStringLiteral("xabcx")));
}
