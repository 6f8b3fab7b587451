#pragma once
// One pool of distinct texts for the whole run. A book repeats the same codes, names, dealers, dates
// and payment states over hundreds of thousands of rows; the record sets and the lists keep a small
// id per cell instead of a string each, and every equal text is held once. Ids never change and never
// go away, so an id stays good across re-opens, rollbacks and copies into lists.
//
// Used from the one thread that owns the store and the screens.

#include <QString>
#include <QtGlobal>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvento {

using TextId = quint32;

class TextPool {
public:
    static constexpr TextId kEmpty = 0;  // the id of ""

    TextPool();
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;

    TextId intern(std::string_view utf8);
    TextId intern(const QString& text);
    std::optional<TextId> find(std::string_view utf8) const;  // without adding it
    // The text of an id, made from its bytes on first use (most pooled texts are never shown).
    const QString& text(TextId id) const;
    std::string_view utf8(TextId id) const;
    size_t size() const { return starts_.size(); }

private:
    std::optional<TextId> lookup(std::string_view utf8, quint32 hash) const;
    void grow();

    // A look-up touches one slot and the text's bytes: the slot holds the hash and where the text
    // starts, and the text's length sits just before its bytes.
    struct Slot {
        quint32 hash = 0;
        TextId id = 0;  // id + 1, or 0 for a free slot
        quint64 start = 0;
    };
    std::vector<char> bytes_;      // every text's UTF-8 after its 4-byte length, one after another
    std::vector<quint64> starts_;  // where each text's length stands in bytes_
    std::vector<quint32> hashes_;  // of each text, for growing the table
    std::vector<Slot> slots_;      // open addressing
    mutable std::vector<QString> texts_;
    mutable std::vector<bool> made_;
};

TextPool& textPool();

}  // namespace tarvento
