#pragma once
// One pool of distinct texts for the whole run. A book repeats the same codes, names, dealers, dates
// and payment states over hundreds of thousands of rows; the record sets and the lists keep a small
// id per cell instead of a string each, and every equal text is held once. Ids never change and never
// go away, so an id stays good across re-opens, rollbacks and copies into lists.
//
// Used from the one thread that owns the store and the screens.

#include <QString>
#include <QtGlobal>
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
    // The text of an id, made from its bytes on first use (most pooled texts are never shown).
    const QString& text(TextId id) const;
    std::string_view utf8(TextId id) const;
    size_t size() const { return starts_.size() - 1; }

private:
    void grow();

    std::vector<char> bytes_;      // every text's UTF-8, one after another
    std::vector<quint64> starts_;  // text i is bytes_[starts_[i], starts_[i + 1])
    std::vector<quint32> hashes_;  // of each text, for the table and cheap mismatches
    std::vector<TextId> slots_;    // open addressing: id + 1, or 0 for a free slot
    mutable std::vector<QString> texts_;
    mutable std::vector<bool> made_;
};

TextPool& textPool();

}  // namespace tarvento
